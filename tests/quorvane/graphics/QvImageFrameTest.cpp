/*
 * Checks how single-frame collections are found, shared or newly made for a graphic. A maker first
 * looks among the collections the graphic already lists, by rectangle, by size or by border, and
 * makes a new one if none fits. Results are therefore compared by pointer: the same pointer means
 * the lookup hit. Points and rectangles taken with get() and kept by the test go back with put()
 * once the last check has used them.
 */
#include <gtest/gtest.h>

#include <array>

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameType;
using quorvane::graphics::frames::QvImageFrame;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

class QvImageFrameTest : public qvtest::GraphicsTest {
protected:
    // Copies the four values into an array, so that one EXPECT_EQ compares them together.
    static std::array<double, 4> rect(const QvRect* r) { return {r->x, r->y, r->width, r->height}; }
};

TEST_F(QvImageFrameTest, FromGraphicSharesEqualCollections) {
    auto g = graphic(20, 10, "sheet");
    auto whole = QvImageFrame::fromGraphic(g);
    EXPECT_EQ(QvImageFrame::fromGraphic(g), whole);
    EXPECT_EQ(QvImageFrame::fromGraphic(g, QvRect::weak(0, 0, 20, 10)), whole);
    EXPECT_EQ(g->get_imageFrame(), whole);

    struct Case {
        const char* name;
        double delta;
        bool same;
    } cases[] = {{"1e-7 counts as equal", 1e-7, true}, {"2e-7 does not", 2e-7, false}};
    // Moves the rectangle by delta along x and looks it up. A lookup that finds nothing also
    // compares unequal to whole, which is what the second case expects.
    for (const Case& c : cases) {
        QvRect* r = QvRect::get(c.delta, 0, 20, 10);
        EXPECT_EQ(QvImageFrame::findFrame(g.get(), r) == whole, c.same) << c.name;
        r->put();
    }

    // A width or height of 0 is widened in place and always makes a new collection.
    QvRect* region = QvRect::get(5, 2, 0, 0);
    auto first = QvImageFrame::fromGraphic(g, region);
    // The zeros are filled up to the picture's far edges: 20 - 5 = 15 and 10 - 2 = 8.
    EXPECT_EQ(rect(region), (std::array<double, 4>{5, 2, 15, 8}));
    // The call above left 5, 2, 15, 8 in the region, which would now match first by lookup, so the
    // zeros are put back.
    region->set(5, 2, 0, 0);
    EXPECT_NE(QvImageFrame::fromGraphic(g, region), first);
    region->put();
    EXPECT_EQ(rect(first->get_frame()->frame), (std::array<double, 4>{5, 2, 15, 8}));

    EXPECT_EQ(QvImageFrame::fromGraphic(nullptr), nullptr);
}

TEST_F(QvImageFrameTest, EmptyFramesMatchByExactSize) {
    auto g = graphic(20, 10, "sheet");
    QvRect* a = QvRect::get(5, 5, 16, 16);
    QvRect* b = QvRect::get(0, 0, 16, 16);
    // Off by 1e-7, a difference the lookup by rectangle accepts but the size match of empty frames
    // does not. The position plays no part: b lies elsewhere than a and still matches.
    QvRect* near = QvRect::get(0, 0, 16, 16.0000001);
    auto empty = QvImageFrame::fromEmptyFrame(g, a);
    EXPECT_EQ(empty->get_frame()->type, QvFrameType::EMPTY_FRAME);
    EXPECT_EQ(QvImageFrame::fromEmptyFrame(g, b), empty);
    EXPECT_NE(QvImageFrame::fromEmptyFrame(g, near), empty);
    // An empty frame never answers a lookup by rectangle, even an equal one.
    QvRect* zero = QvRect::get(0, 0, 0, 0);
    EXPECT_EQ(QvImageFrame::findFrame(g.get(), zero), nullptr);
    for (QvRect* r : {a, b, near, zero}) r->put();
}

TEST_F(QvImageFrameTest, FromFrameKeepsOnlyTheRectangle) {
    auto g = graphic(32, 32, "sheet");
    // Angle, flip, name and offset are all set to something other than their defaults, so that the
    // checks below can tell they were dropped.
    auto turned = std::make_shared<QvFrame>(g.get(), 90, true);
    turned->name = "t";
    turned->set_frame(QvRect::get(4, 4, 8, 6));
    turned->offset->set(1, 1);
    auto image = QvImageFrame::fromFrame(turned);
    auto f = image->get_frame();
    EXPECT_EQ(rect(f->frame), (std::array<double, 4>{4, 4, 8, 6}));
    EXPECT_EQ(f->angle, 0);
    EXPECT_FALSE(f->flipX);
    EXPECT_FALSE(f->name.has_value());
    EXPECT_EQ(f->offset->x, 0);
    EXPECT_EQ(f->sourceSize->x, 8);
    EXPECT_EQ(QvImageFrame::fromFrame(turned), image);
}

TEST_F(QvImageFrameTest, BordersRepeatTheEdge) {
    auto g = graphic(32, 32, "tile");
    QvPoint* border = QvPoint::get(2, 2);
    auto bordered = QvImageFrame::fromBitmapAddSpacesAndBorders(g, border);
    ASSERT_NE(bordered, nullptr);
    // Two pixels are added on both sides: 32 + 2 × 2 = 36, and the frame starts inside the ring at
    // (2, 2).
    EXPECT_EQ(bordered->parent->width, 36);
    EXPECT_EQ(*bordered->parent->key, "tile_Border:2_2");
    EXPECT_EQ(rect(bordered->get_frame()->frame), (std::array<double, 4>{2, 2, 32, 32}));
    EXPECT_EQ(bordered->border->x, 2);
    EXPECT_EQ(bordered->parent->bitmap->getPixel32(0, 0), g->bitmap->getPixel32(0, 0));

    // Counted before the second call, which reuses the bordered graphic but lists one more
    // collection on it.
    const auto before =
        bordered->parent->getFramesCollections(quorvane::graphics::frames::QvFrameCollectionType::IMAGE)
            ->size();
    auto again = QvImageFrame::fromBitmapAddSpacesAndBorders(g, border);
    EXPECT_EQ(again->parent, bordered->parent);
    EXPECT_EQ(bordered->parent->getFramesCollections(quorvane::graphics::frames::QvFrameCollectionType::IMAGE)
                  ->size(),
              before + 1);
    border->put();

    auto whole = QvImageFrame::fromGraphic(g);
    QvPoint* one = QvPoint::get(1, 1);
    // Here the border is taken out of the frame instead of added around it: 32 - 2 × 1 = 30. A
    // border of zero hands back the collection itself.
    auto inset = std::dynamic_pointer_cast<QvImageFrame>(whole->addBorder(one));
    EXPECT_EQ(inset->border->x, 1);
    EXPECT_EQ(rect(inset->get_frame()->frame), (std::array<double, 4>{1, 1, 30, 30}));
    QvPoint* none = QvPoint::get(0, 0);
    EXPECT_EQ(whole->addBorder(none), whole);
    one->put();
    none->put();
}

TEST_F(QvImageFrameTest, AFrameOfNoCollectionIsNull) {
    auto g = graphic(4, 4, "plain");
    // Made directly, without a maker that adds a frame, so equals() has no rectangle to compare
    // and must answer false.
    auto bare = QvImageFrame::make(g.get());
    EXPECT_EQ(bare->get_frame(), nullptr);
    QvRect* r = QvRect::get(0, 0, 4, 4);
    QvPoint* p = QvPoint::get();
    EXPECT_FALSE(bare->equals(r, p));
    r->put();
    p->put();
}

}  // namespace
