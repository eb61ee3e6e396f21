/*
 * Checks how sheets, atlas frames and lists of frames are cut into grids of equal tiles, and how
 * such grids are bordered, spaced, combined and found again. A maker looks for a matching grid on
 * the graphic first and cuts a new one if there is none, so equal pointers mean a cache hit. A new
 * grid takes over the size and spacing points it is given, while a cached one leaves them to the
 * caller, who then has to put() them back. Expected frames are written as x, y, width, height in
 * sheet pixels, row by row.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameCollectionType.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameCollectionType;
using quorvane::graphics::frames::QvFramesCollection;
using quorvane::graphics::frames::QvTileFrames;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using Rect = std::array<double, 4>;

class QvTileFramesTest : public qvtest::GraphicsTest {
protected:
    static Rect rect(const QvRect* r) { return {r->x, r->y, r->width, r->height}; }
    // Reads the rectangles in list order, so a comparison checks the order of the frames as well
    // as their places.
    static std::vector<Rect> rects(const QvFramesCollection& c) {
        std::vector<Rect> out;
        for (const auto& f : c.frames) out.push_back(rect(f->frame));
        return out;
    }
    // As a member it is built after the GraphicsTest base and before the test body, so it captures
    // warnings from the body's first line on.
    qvtest::LogCapture warnings{QvG::log->styles->warning};
};

TEST_F(QvTileFramesTest, FromGraphicCuts) {
    // In "spaced" the column step is 16 + 2 = 18, and 34 pixels hold exactly two tiles. In "region
    // widened" the zero sides become 32 - 8 = 24 and 16; one tile of 16 fits and the last 8 pixels
    // are left out. In "floored" the region becomes 0, 0, 31, 16 and the tile 15 wide, so two
    // tiles take 30 of the 31 pixels. A spacing of -16 makes the step 16 - 16 = 0, which yields no
    // columns.
    struct Case {
        const char* name;
        int w, h;
        Rect region;  // width -1: no region
        std::array<double, 2> spacing;
        std::array<double, 2> size;
        std::vector<Rect> frames;
        // Counted independently of each other: a tile too wide for the sheet gives 0 columns but
        // still 1 row, and no frames.
        int cols, rows;
        // The region as the grid keeps it, after widening and flooring; the whole picture if none
        // was given.
        Rect storedRegion;
    } cases[] = {
        {"plain",
         32,
         16,
         {0, 0, -1, 0},
         {0, 0},
         {16, 16},
         {{0, 0, 16, 16}, {16, 0, 16, 16}},
         2,
         1,
         {0, 0, 32, 16}},
        {"spaced",
         34,
         16,
         {0, 0, -1, 0},
         {2, 0},
         {16, 16},
         {{0, 0, 16, 16}, {18, 0, 16, 16}},
         2,
         1,
         {0, 0, 34, 16}},
        {"region widened", 32, 16, {8, 0, 0, 0}, {0, 0}, {16, 16}, {{8, 0, 16, 16}}, 1, 1, {8, 0, 24, 16}},
        {"tile too large", 32, 16, {0, 0, -1, 0}, {0, 0}, {40, 16}, {}, 0, 1, {0, 0, 32, 16}},
        {"spaced size 0 cuts nothing", 32, 16, {0, 0, -1, 0}, {-16, 0}, {16, 16}, {}, 0, 1, {0, 0, 32, 16}},
        {"floored",
         32,
         16,
         {0.5, 0, 31.9, 16},
         {0, 0},
         {15.7, 16},
         {{0, 0, 15, 16}, {15, 0, 15, 16}},
         2,
         1,
         {0, 0, 31, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A key of its own for each case, so no case finds a graphic or grid left by another.
        auto g = graphic(c.w, c.h, std::string("sheet-") + c.name);
        QvRect* region =
            c.region[2] < 0 ? nullptr : QvRect::get(c.region[0], c.region[1], c.region[2], c.region[3]);
        auto grid = QvTileFrames::fromGraphic(g, QvPoint::get(c.size[0], c.size[1]), region,
                                              QvPoint::get(c.spacing[0], c.spacing[1]));
        // A grid that cuts nothing is still a grid, not null.
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(rects(*grid), c.frames);
        EXPECT_EQ(grid->numCols, c.cols);
        EXPECT_EQ(grid->numRows, c.rows);
        EXPECT_EQ(rect(grid->region), c.storedRegion);
        EXPECT_EQ(grid->type, QvFrameCollectionType::TILES);
        EXPECT_EQ(g->getFramesCollections(QvFrameCollectionType::TILES)->size(), 1u);
    }
}

TEST_F(QvTileFramesTest, CachedGridKeepsNoneOfTheNewArguments) {
    auto g = graphic(32, 16, "sheet");
    auto first = QvTileFrames::fromGraphic(g, QvPoint::get(16, 16));
    // Kept in a variable because the cached grid does not take it over, so it has to be put back
    // below.
    QvPoint* size = QvPoint::get(16, 16);
    auto second = QvTileFrames::fromGraphic(g, size);
    EXPECT_EQ(first, second);
    EXPECT_NE(first->tileSize, size);
    size->put();

    // Stored floored, looked up unfloored: 15.7 is never found again.
    auto a = QvTileFrames::fromGraphic(g, QvPoint::get(15.7, 16));
    auto b = QvTileFrames::fromGraphic(g, QvPoint::get(15.7, 16));
    EXPECT_EQ(a->tileSize->x, 15);
    EXPECT_NE(a, b);
}

TEST_F(QvTileFramesTest, GetByTilePosition) {
    auto g = graphic(32, 32, "sheet");
    auto grid = QvTileFrames::fromGraphic(g, QvPoint::get(16, 16));
    // Frames are stored row by row, so the index is row × columns + column: 1 × 2 + 1 = 3, and 1 ×
    // 2 + 0 = 2 for the next check.
    EXPECT_EQ(grid->getByTilePosition(1, 1), grid->frames[3]);
    EXPECT_EQ(grid->getByTilePosition(0, 1), grid->frames[2]);
    EXPECT_EQ(grid->getByTilePosition(2, 1), nullptr);
    EXPECT_EQ(grid->getByTilePosition(-1, 0), nullptr);
    auto row = QvTileFrames::fromGraphic(graphic(32, 16, "row"), QvPoint::get(16, 16));
    EXPECT_EQ(row->getByTilePosition(2, 0), nullptr);
}

TEST_F(QvTileFramesTest, SpacedAndBorderedCopyIsFoundAgain) {
    auto g = graphic(32, 16, "sheet");
    auto grid = QvTileFrames::fromBitmapAddSpacesAndBorders(g, QvPoint::weak(16, 16), QvPoint::weak(2, 0),
                                                            QvPoint::weak(1, 1));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->parent, g.get());
    // Each tile grows by the border on both sides, 16 + 2 = 18, and the spacing lies between the
    // tiles: 18 + 2 + 18 = 38 wide and 18 high.
    EXPECT_EQ(grid->parent->width, 38);
    EXPECT_EQ(grid->parent->height, 18);
    EXPECT_EQ(grid->tileSize->x, 16);
    EXPECT_EQ(grid->tileSize->y, 16);
    EXPECT_EQ(grid->border->x, 1);
    EXPECT_EQ(grid->border->y, 1);
    EXPECT_EQ(grid->numCols, 2);
    EXPECT_EQ(grid->numRows, 1);
    // The second tile starts at 18 + 2 = 20, and its picture one border pixel further in, at 21.
    EXPECT_EQ(rects(*grid), (std::vector<Rect>{{1, 1, 16, 16}, {21, 1, 16, 16}}));
    // The copy lists two grids: first the cut into 18 × 18 tiles with their borders, then the
    // inset one that was returned, whose tiles are 16 × 16 again.
    auto spacedTiles = grid->parent->getFramesCollections(QvFrameCollectionType::TILES);
    ASSERT_EQ(spacedTiles->size(), 2u);
    auto cut = std::static_pointer_cast<QvTileFrames>(spacedTiles->front());
    EXPECT_EQ(rects(*cut), (std::vector<Rect>{{0, 0, 18, 18}, {20, 0, 18, 18}}));

    // An unchanged cache size shows that the second call made no further copy of the sheet.
    const auto cached = QvG::bitmap->_cache->size();
    auto again = QvTileFrames::fromBitmapAddSpacesAndBorders(g, QvPoint::weak(16, 16), QvPoint::weak(2, 0),
                                                             QvPoint::weak(1, 1));
    EXPECT_EQ(again, grid);
    EXPECT_EQ(QvG::bitmap->_cache->size(), cached);
    EXPECT_EQ(spacedTiles->size(), 2u);
}

TEST_F(QvTileFramesTest, FromFrameCutsSourceCoordinatesAndIsFoundAgain) {
    auto g = graphic(64, 32, "atlas");
    auto atlas = QvFramesCollection::make(g.get(), QvFrameCollectionType::ATLAS);
    // Trimmed: 20 × 16 of a 32 × 16 picture, placed at offset (8, 0).
    auto f = atlas->addAtlasFrame(QvRect::get(4, 4, 20, 16), QvPoint::get(32, 16), QvPoint::get(8, 0), "a");
    auto grid = QvTileFrames::fromFrame(f, QvPoint::get(16, 16));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->atlasFrame, f);
    EXPECT_EQ(rect(grid->region), (Rect{4, 4, 20, 16}));
    ASSERT_EQ(grid->frames.size(), 2u);
    // Columns come from the untrimmed width, 32 / 16 = 2; the 20 stored pixels alone would give
    // one.
    EXPECT_EQ(grid->numCols, 2);
    // The first tile covers source x 0 to 16, but the stored picture starts at 8. That leaves 8
    // pixels from sheet x 4, drawn at offset 8.
    EXPECT_EQ(rect(grid->frames[0]->frame), (Rect{4, 4, 8, 16}));
    EXPECT_EQ(grid->frames[0]->offset->x, 8);
    // The second tile covers source x 16 to 32, and the picture ends at 8 + 20 = 28, so 12 pixels
    // remain. They start 8 pixels into the stored part, at sheet x 4 + 8 = 12.
    EXPECT_EQ(rect(grid->frames[1]->frame), (Rect{12, 4, 12, 16}));
    // A cached grid adopts nothing: the size stays the caller's.
    QvPoint* size = QvPoint::get(16, 16);
    EXPECT_EQ(QvTileFrames::fromFrame(f, size), grid);
    EXPECT_NE(grid->tileSize, size);
    size->put();
}

TEST_F(QvTileFramesTest, AddBorderInsetsEveryFrame) {
    auto g = graphic(48, 32, "sheet");
    auto grid = QvTileFrames::fromGraphic(g, QvPoint::get(16, 16));
    ASSERT_EQ(grid->numCols, 3);
    // The border comes off both sides: 16 - 2 × 2 = 12 wide and 16 - 2 × 1 = 14 high. The step
    // between tiles stays 16, so the columns start at 2, 18 and 34.
    auto bordered = std::static_pointer_cast<QvTileFrames>(grid->addBorder(QvPoint::weak(2, 1)));
    EXPECT_EQ(bordered->numCols, 3);
    EXPECT_EQ(bordered->numRows, 2);
    EXPECT_EQ(bordered->tileSize->x, 12);
    EXPECT_EQ(bordered->tileSize->y, 14);
    EXPECT_EQ(rects(*bordered), (std::vector<Rect>{{2, 1, 12, 14},
                                                   {18, 1, 12, 14},
                                                   {34, 1, 12, 14},
                                                   {2, 17, 12, 14},
                                                   {18, 17, 12, 14},
                                                   {34, 17, 12, 14}}));
    QvPoint* border = QvPoint::get(2, 1);
    // An equal border finds the same grid again, and the point stays the caller's.
    EXPECT_EQ(grid->addBorder(border), bordered);
    border->put();
}

TEST_F(QvTileFramesTest, CombineTileFrames) {
    // Two sheets of two tiles make four, packed 2 × 2. Without a border the side is 2 × 16 = 32.
    // With a border of 1 each tile takes 18, so the side is 36 and the second column starts at 18
    // + 1 = 19.
    struct Case {
        const char* name;
        int border;
        int side;
        std::vector<Rect> frames;
    } cases[] = {
        {"plain", 0, 32, {{0, 0, 16, 16}, {16, 0, 16, 16}, {0, 16, 16, 16}, {16, 16, 16, 16}}},
        {"bordered", 1, 36, {{1, 1, 16, 16}, {19, 1, 16, 16}, {1, 19, 16, 16}, {19, 19, 16, 16}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = QvTileFrames::fromGraphic(quorvane::graphics::QvGraphic::fromBitmapData(
                                               bitmap(32, 16, 0xFFFF0000), false, std::string("a") + c.name),
                                           QvPoint::get(16, 16));
        auto b = QvTileFrames::fromGraphic(quorvane::graphics::QvGraphic::fromBitmapData(
                                               bitmap(32, 16, 0xFF00FF00), false, std::string("b") + c.name),
                                           QvPoint::get(16, 16));
        QvPoint* border = c.border ? QvPoint::get(c.border, c.border) : nullptr;
        auto combined = QvTileFrames::combineTileFrames({a, b}, nullptr, border);
        // Put back right after the call, before the results are read: the combined grid must not
        // depend on the caller's point.
        if (border) border->put();
        ASSERT_NE(combined, nullptr);
        EXPECT_EQ(combined->parent->width, c.side);
        EXPECT_EQ(combined->parent->height, c.side);
        EXPECT_EQ(rects(*combined), c.frames);
        EXPECT_EQ(combined->numCols, 2);
        EXPECT_EQ(combined->numRows, 2);
        const auto& bmd = *combined->parent->bitmap;
        // The first sheet is red and fills the upper row, the second is green and fills the lower
        // one. With a border of 1 the lower check reads y = 36 - 1 - 1 = 34, the last picture row
        // inside the ring.
        EXPECT_EQ(bmd.getPixel32(c.border, c.border), 0xFFFF0000u);
        EXPECT_EQ(bmd.getPixel32(c.border, c.side - 1 - c.border), 0xFF00FF00u);
        // The ring copies the edge pixels.
        EXPECT_EQ(bmd.getPixel32(0, 0), 0xFFFF0000u);
        EXPECT_EQ(bmd.getPixel32(c.side - 1, c.side - 1), 0xFF00FF00u);
    }
}

TEST_F(QvTileFramesTest, OpenCasesAnswerNull) {
    auto g = graphic(32, 16, "sheet");
    // Tiles larger than the sheet give a grid without frames, which makes the combination below
    // answer null even though the other grid has tiles.
    auto empty = QvTileFrames::fromGraphic(g, QvPoint::get(40, 40));
    auto grid = QvTileFrames::fromGraphic(g, QvPoint::get(16, 16));
    EXPECT_EQ(QvTileFrames::fromFrames({}), nullptr);
    EXPECT_EQ(QvTileFrames::combineTileFrames({}), nullptr);
    EXPECT_EQ(QvTileFrames::combineTileFrames({empty, grid}), nullptr);
    EXPECT_EQ(QvTileFrames::combineTileFrames({grid, nullptr}), nullptr);
    // One very wide, very low tile still gets a column.
    auto wide = QvTileFrames::fromGraphic(graphic(64, 1, "wide"), QvPoint::get(64, 1));
    auto combined = QvTileFrames::combineTileFrames({wide});
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->numCols, 1);
    EXPECT_EQ(combined->parent->width, 64);
    EXPECT_EQ(combined->parent->height, 1);

    // Borders past 32 bits: a 2^30 border is counted in full and refused; a NaN one (INT_MIN)
    // leaves no tile size.
    QvPoint* huge = QvPoint::get(1 << 30, 1 << 30);
    // Four tiles are packed 2 × 2, each 16 + 2 × 2^30 = 2147483664 wide, so a side is 4294967328.
    // That exact number in the message shows the sum did not wrap at 32 bits.
    try {
        QvTileFrames::combineTileFrames({grid, grid}, nullptr, huge);
        ADD_FAILURE() << "a 2^30 border was packed";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Combined tile sheet of 4294967328 x 4294967328 is too large");
    }
    // After the catch, so the point goes back to the pool when the call has thrown, too.
    huge->put();
    QvPoint* nan = QvPoint::get(std::nan(""), std::nan(""));
    EXPECT_EQ(QvTileFrames::combineTileFrames({grid}, nullptr, nan), nullptr);
    nan->put();
    // Spaced with a NaN border: twice INT_MIN wraps to 0, so the copy keeps the sheet's size and its
    // border ring is empty.
    auto spaced = QvTileFrames::fromBitmapAddSpacesAndBorders(g, QvPoint::weak(16, 16), QvPoint::weak(0, 0),
                                                              QvPoint::weak(std::nan(""), std::nan("")));
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->parent->width, 32);
    EXPECT_EQ(spaced->parent->height, 16);
}

TEST_F(QvTileFramesTest, FromFramesSharesWithoutOwning) {
    auto g = graphic(32, 16, "sheet");
    auto grid = QvTileFrames::fromGraphic(g, QvPoint::get(16, 16));
    auto other = QvTileFrames::fromGraphic(graphic(32, 16, "other"), QvPoint::get(16, 16));
    // Frames of two different graphics cannot share one grid, as a collection has a single parent.
    EXPECT_EQ(QvTileFrames::fromFrames({grid->frames[0], other->frames[0]}), nullptr);
    auto one = QvTileFrames::fromFrames({grid->frames[1]});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->numCols, 1);
    EXPECT_EQ(one->numRows, 1);
    QvPoint* size = QvPoint::get(16, 16);
    // The grid does not match by tile size although its one frame is 16 × 16, so it does not pass
    // for a grid cut from the sheet.
    EXPECT_FALSE(one->equals(size));
    size->put();
    // The frame belongs to grid, which still lists it, so destroying the borrowing collection must
    // leave its rectangle in place.
    one->destroy();
    ASSERT_NE(grid->frames[1]->frame, nullptr);
    EXPECT_EQ(rect(grid->frames[1]->frame), (Rect{16, 0, 16, 16}));
}

TEST_F(QvTileFramesTest, FromAtlasByPrefixOrdersByNumber) {
    auto g = graphic(48, 16, "atlas");
    auto atlas = QvFramesCollection::make(g.get(), QvFrameCollectionType::ATLAS);
    // Chosen so that the number order differs from both the order of adding and the text order,
    // which would put walk_10.png before walk_2.png. The run_1.png frame checks that the prefix
    // filters.
    const char* names[] = {"walk_2.png", "walk_10.png", "run_1.png", "walk_1.png"};
    double x = 0;
    for (const char* n : names) {
        atlas->addAtlasFrame(QvRect::get(x, 0, 12, 16), QvPoint::get(12, 16), QvPoint::get(), n);
        x += 12;
    }
    auto grid = QvTileFrames::fromAtlasByPrefix(*atlas, "walk_");
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> order;
    for (const auto& f : grid->frames) order.push_back(*f->name);
    EXPECT_EQ(order, (std::vector<std::string>{"walk_1.png", "walk_2.png", "walk_10.png"}));
    EXPECT_EQ(grid->numCols, 3);
    // A prefix without a match answers null and, as the next check shows, logs no warning.
    EXPECT_EQ(QvTileFrames::fromAtlasByPrefix(*atlas, "jump_"), nullptr);
    EXPECT_TRUE(warnings.messages.empty());
}

}  // namespace
