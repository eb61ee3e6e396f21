/*
 * Checks the list of frames that belongs to one graphic: how frames get in, how they are found and
 * what is refused. A new rectangle is first clipped to the graphic, then wrapped in a frame and
 * appended, and a name, if there is one, leads to it later. Names are unique within a collection,
 * so adding a known name answers the stored frame unless replacing is asked for. Pooled rectangles
 * and points change owner on some of these calls, and the tests fix which ones. Warnings are
 * captured throughout, because refusals are reported there rather than thrown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameCollectionType.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameCollectionType;
using quorvane::graphics::frames::QvFramesCollection;
using quorvane::graphics::frames::QvFrameType;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;

// Members are built in the order they are declared: the collection's initialiser reads the
// graphic, so the graphic has to stand first.
class QvFramesCollectionTest : public qvtest::GraphicsTest {
protected:
    static std::array<double, 4> rect(const QvRect* r) { return {r->x, r->y, r->width, r->height}; }

    std::shared_ptr<quorvane::graphics::QvGraphic> parent = graphic(32, 16, "sheet");
    std::shared_ptr<QvFramesCollection> frames =
        QvFramesCollection::make(parent.get(), QvFrameCollectionType::USER("test"));
    qvtest::LogCapture warnings{QvG::log->styles->warning};
};

TEST(QvFrameCollectionType, EqualByKindAndName) {
    EXPECT_EQ(QvFrameCollectionType::USER("a"), QvFrameCollectionType::USER("a"));
    EXPECT_NE(QvFrameCollectionType::USER("a"), QvFrameCollectionType::USER("b"));
    EXPECT_NE(QvFrameCollectionType::IMAGE, QvFrameCollectionType::TILES);
    // Equal types must hash alike, or a collection stored under one USER value would not be found
    // with another of the same name.
    QvFrameCollectionType::Hash hash;
    EXPECT_EQ(hash(QvFrameCollectionType::USER("a")), hash(QvFrameCollectionType::USER("a")));
    EXPECT_EQ(QvFrameCollectionType::USER("glyphs").toString(), "USER(glyphs)");
    EXPECT_EQ(QvFrameCollectionType::FILTER.toString(), "FILTER");
    EXPECT_EQ(QvFrameCollectionType::FILTER.index(), 5);
}

// Edges are clamped to the graphic; a NaN edge counts as 0, so such a frame is empty and warned of.
TEST_F(QvFramesCollectionTest, CheckFrameClipsToTheGraphic) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::array<double, 4> in;
        std::array<double, 4> out;
        // The far edges are clamped first and the size is taken from them. From -4 a width of 40
        // ends at 36, cut to 32; from 10 a height of 10 ends at 20, cut to 16, which leaves 6. A
        // NaN width makes the right edge 0, so with x = 2 the width becomes 0 - 2 = -2, which is
        // warned of like an empty one.
        bool warns;
    } cases[] = {
        {"inside", {4, 4, 8, 8}, {4, 4, 8, 8}, false},
        {"sticking out", {-4, 10, 40, 10}, {0, 10, 32, 6}, false},
        {"outside", {40, 0, 8, 8}, {32, 0, 0, 8}, true},
        {"NaN x", {nan, 0, 8, 8}, {0, 0, 0, 8}, true},
        {"NaN width", {2, 2, nan, 8}, {2, 2, -2, 8}, true},
    };
    for (const Case& c : cases) {
        warnings.messages.clear();
        QvRect* r = QvRect::get(c.in[0], c.in[1], c.in[2], c.in[3]);
        frames->checkFrame(r);
        EXPECT_EQ(rect(r), c.out) << c.name;
        EXPECT_EQ(!warnings.messages.empty(), c.warns) << c.name;
        r->put();
    }
    // Each pass clears the list first, so this is the warning of the last case alone. The name
    // reads null because none was passed.
    EXPECT_EQ(warnings.messages,
              std::vector<std::string>{
                  "The frame null has incorrect data and results in an image with the size of (0, 0)"});
}

TEST_F(QvFramesCollectionTest, AddingFrames) {
    auto clipped = frames->addSpriteSheetFrame(QvRect::weak(24, 8, 16, 16));
    // Only 32 - 24 = 8 columns and 16 - 8 = 8 rows lie on the graphic, and the source size follows
    // the clipped region.
    EXPECT_EQ(rect(clipped->frame), (std::array<double, 4>{24, 8, 8, 8}));
    EXPECT_EQ(clipped->sourceSize->x, 8);
    EXPECT_EQ(frames->get_numFrames(), 1);

    QvPoint* size = QvPoint::get(10, 10);
    QvPoint* offset = QvPoint::get(1, 1);
    QvRect* r = QvRect::get(0, 0, 8, 8);
    auto named = frames->addAtlasFrame(r, size, offset, std::string("walk1"), 90);
    // The frame takes over the rectangle itself, while the size and offset are copied and returned
    // to the pool. The caller must not put any of the three back afterwards.
    EXPECT_EQ(named->frame, r);
    EXPECT_TRUE(size->_inPool);
    EXPECT_TRUE(offset->_inPool);
    EXPECT_EQ(named->angle, 90);
    EXPECT_EQ(named->offset->x, 1);

    // A name already present answers the stored frame and leaves the arguments to the caller.
    QvPoint* size2 = QvPoint::get(4, 4);
    QvPoint* offset2 = QvPoint::get();
    QvRect* r2 = QvRect::get(0, 0, 4, 4);
    EXPECT_EQ(frames->addAtlasFrame(r2, size2, offset2, std::string("walk1")), named);
    EXPECT_FALSE(size2->_inPool);
    EXPECT_EQ(rect(r2), (std::array<double, 4>{0, 0, 4, 4}));
    // Nothing was taken over in the refused call, so here returning the points and the rectangle
    // is up to the caller.
    for (QvPoint* p : {size2, offset2}) p->put();
    r2->put();

    QvRect* emptySize = QvRect::get(0, 0, 5, 6);
    auto empty = frames->addEmptyFrame(emptySize);
    emptySize->put();
    EXPECT_EQ(empty->type, QvFrameType::EMPTY_FRAME);
    EXPECT_EQ(frames->get_numFrames(), 3);
    // Third in the list, after the clipped frame at 0 and the named one at 1. Indexes outside 0 to
    // 2 answer null.
    EXPECT_EQ(frames->getFrameIndex(empty.get()), 2);
    EXPECT_EQ(frames->getByIndex(-1), nullptr);
    EXPECT_EQ(frames->getByIndex(3), nullptr);
    // Index 0 holds the clipped frame, which was added without a name.
    EXPECT_EQ(frames->getIndexByName(std::nullopt), 0);

    auto twin = std::make_shared<QvFrame>(parent.get());
    twin->name = "walk1";
    // The name is taken, so the stored frame comes back and the twin is dropped. With the second
    // argument true the twin replaces it in the same slot, so the index stays 1.
    EXPECT_EQ(frames->pushFrame(twin), named);
    EXPECT_EQ(frames->pushFrame(twin, true), twin);
    EXPECT_EQ(frames->getByName("walk1"), twin);
    EXPECT_EQ(frames->getIndexByName(std::string("walk1")), 1);
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(QvFramesCollectionTest, PrefixesAndOffsets) {
    for (const char* name : {"run1", "run2", "idle"}) {
        QvRect* r = QvRect::get(0, 0, 4, 4);
        // The points are not put back here, because the collection does that when it accepts the
        // frame.
        frames->addAtlasFrame(r, QvPoint::get(4, 4), QvPoint::get(), std::string(name));
    }
    frames->addSpriteSheetFrame(QvRect::weak(0, 0, 2, 2));

    int visited = 0;
    frames->forEachByPrefix("", [&](const auto&) { ++visited; });
    // The empty prefix fits every name, but the sprite-sheet frame has none and is skipped: 3
    // visits for 4 frames.
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(frames->getAllByPrefix("run").size(), 2u);
    frames->addFramesOffsetByPrefix("run", 2, 3);
    frames->addFrameOffset("run1", 1, 0);
    // Adding is cumulative: 2 from the prefix call plus 1 from the call by name.
    EXPECT_EQ(frames->getByName("run1")->offset->x, 3);
    EXPECT_EQ(frames->getByName("run2")->offset->y, 3);
    frames->setFrameDuration("idle", 0.25);
    EXPECT_EQ(frames->getByName("idle")->duration, 0.25);
    EXPECT_TRUE(warnings.messages.empty());

    // Three searches without a match give two warnings: the default text, the caller's own text,
    // and silence where the flag is false.
    frames->forEachByPrefix("jump", [](const auto&) {});
    frames->forEachByPrefix(
        "jump", [](const auto&) {}, true, std::string("no jumps"));
    frames->forEachByPrefix(
        "jump", [](const auto&) {}, false);
    frames->setFrameOffset("fly", 0, 0);
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"no frames found with the prefix \"jump\"",
                                                           "no jumps", "No frame called fly"}));
}

TEST_F(QvFramesCollectionTest, TextFormBorderAndDestroy) {
    auto f = std::make_shared<QvFrame>(parent.get());
    f->name = "a";
    frames->pushFrame(f);
    EXPECT_EQ(frames->toString(), "(frames: [(name: a)] | type: USER(test))");
    QvPoint* border = QvPoint::get(1, 1);
    try {
        // The base collection has no border handling of its own and throws; reaching the next line
        // is the failure.
        frames->addBorder(border);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "To be overriden in subclasses");
    }
    border->put();

    // Creating the collection also registered it with its graphic, filed by type.
    EXPECT_EQ(parent->getFramesCollections(QvFrameCollectionType::USER("test"))->front(), frames);
    frames->destroy();
    // A second destroy must find nothing left to release. The frames are destroyed along with the
    // list, so the one still held here has lost its rectangle.
    frames->destroy();
    EXPECT_TRUE(frames->frames.empty());
    EXPECT_EQ(frames->border, nullptr);
    EXPECT_EQ(f->frame, nullptr);
}

}  // namespace
