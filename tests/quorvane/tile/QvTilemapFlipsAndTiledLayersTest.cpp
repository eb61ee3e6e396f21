/*
 * Checks how tile maps draw flipped cells and how they load from plain arrays and from Tiled
 * layers. The flip tests put one four-coloured tile through the eight flip codes and read the
 * result back either as pixels of the map's buffer, in blit mode, or as matrices of the quads
 * queued on the camera. The array tests compare grid sizes with list lengths. The Tiled tests
 * write maps and sheets as temporary assets, mount them, parse the map, load one layer with one
 * tile set and draw it. In each drawing test the order is load, set the cameras, draw, then read.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "tests/quorvane/addons/editors/tiled/TiledTestUtil.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvCameraList;
using quorvane::addons::editors::tiled::TiledMap;
using quorvane::addons::editors::tiled::TiledTileLayer;
using tiled_test::errorOf;
using Cells = std::vector<int>;

// Opaque colours as alpha, red, green, blue from the top byte down; CLEAR has zero alpha, which is
// what an undrawn pixel reads as.
constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, CLEAR = 0;

// Builds a row of eight cells that differ only in their flip code, so a wrong orientation points
// straight at the code that caused it.
class QvTilemapFlipsTest : public qvtile::TileFixture {
protected:
    // One 8 × 8 tile whose quarters are red, green (top), blue, white (bottom).
    static std::shared_ptr<kit::display::BitmapData> quarters() {
        // Four different quarters make the eight orientations distinguishable: a tile with any
        // symmetry would look the same under two codes.
        auto bitmap = std::make_shared<kit::display::BitmapData>(8, 8, true, 0);
        bitmap->fillRect(kit::geom::Rectangle(0, 0, 4, 4), R);
        bitmap->fillRect(kit::geom::Rectangle(4, 0, 4, 4), G);
        bitmap->fillRect(kit::geom::Rectangle(0, 4, 4, 4), B);
        bitmap->fillRect(kit::geom::Rectangle(4, 4, 4, 4), W);
        return bitmap;
    }
    // A row of the one tile with cell i flipped by the bits i.
    std::shared_ptr<qvtile::QvTilemap> flippedRow(int padding) {
        auto m = map();
        // The padding is set ahead of the load that brings in the tile picture, and the flips
        // after it, since a load from an array empties _cellFlips.
        m->framePadding = padding;
        m->loadMapFromArray(Cells(8, 1), 8, 1, quarters(), 8, 8, std::nullopt, 1);
        m->_cellFlips = {0, 1, 2, 3, 4, 5, 6, 7};
        // Eight cells of 8 pixels fill the camera's 64 × 8 exactly, so cell i starts at pixel 8 *
        // i of the drawing.
        camera = make(0, 0, 64, 8);
        m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
        return m;
    }
    // Kept by the fixture so that a test can look at the draw stack after the draw; it is null
    // until flippedRow() has run.
    std::shared_ptr<quorvane::QvCamera> camera;
};

// Quarters of the drawn tile (top left, top right, bottom left, bottom right) for the flip bits
// horizontal 1, vertical 2, diagonal 4: the diagonal flip swaps x and y, then the others mirror.
const std::array<std::array<std::uint32_t, 4>, 8> expectedQuarters = {{
    {R, G, B, W},  // none
    {G, R, W, B},  // horizontal
    {B, W, R, G},  // vertical
    {W, B, G, R},  // both: a half turn
    {R, B, G, W},  // diagonal
    {B, R, W, G},  // diagonal and horizontal: a quarter turn clockwise
    {G, W, R, B},  // diagonal and vertical: a quarter turn back
    {W, G, B, R},  // all three
}};

TEST_F(QvTilemapFlipsTest, BlitPaintsEveryFlip) {
    setBlit(true);
    // Runs with and without frame padding, because the same pixels must come out whether or not
    // the tiles are spaced apart in the sheet.
    for (int padding : {0, 2}) {
        auto m = flippedRow(padding);
        m->draw();
        const auto& pixels = m->_buffers.at(0)->pixels;
        ASSERT_NE(pixels, nullptr);
        for (int i = 0; i < 8; ++i) {
            const auto& q = expectedQuarters[static_cast<std::size_t>(i)];
            // Takes one pixel well inside each quarter, in the order of expectedQuarters. Cell 1
            // is read at (9, 1), (14, 1), (9, 6) and (14, 6) and must give green, red, white,
            // blue.
            const std::array<std::uint32_t, 4> drawn = {
                pixels->getPixel32(i * 8 + 1, 1), pixels->getPixel32(i * 8 + 6, 1),
                pixels->getPixel32(i * 8 + 1, 6), pixels->getPixel32(i * 8 + 6, 6)};
            EXPECT_EQ(drawn, q) << "flips " << i << " padding " << padding;
        }
    }
}

TEST_F(QvTilemapFlipsTest, TileModeTurnsEveryQuad) {
    auto m = flippedRow(0);
    m->draw();
    // Without blitting the map queues quads on the camera instead of filling a buffer, so the head
    // of the draw stack is the batch to examine.
    auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera->_headOfDrawStack);
    ASSERT_NE(batch, nullptr);
    // Six matrix entries for each of the eight quads, all in one batch: flips must not split the
    // batch.
    ASSERT_EQ(batch->transforms->size(), 8u * 6);
    // a, b, c, d, tx, ty of each quad, tx taken from its cell's left edge.
    const double expected[8][6] = {
        {1, 0, 0, 1, 0, 0},  {-1, 0, 0, 1, 8, 0}, {1, 0, 0, -1, 0, 8},  {-1, 0, 0, -1, 8, 8},
        {0, 1, 1, 0, 0, 0},  {0, 1, -1, 0, 8, 0}, {0, -1, 1, 0, 0, 8},  {0, -1, -1, 0, 8, 8},
    };
    // A point (u, v) of the tile lands at (a * u + c * v + tx, b * u + d * v + ty). For flips 5
    // that is (8 - v, u), so the red corner at (1, 1) goes to (7, 1), the top right, as in the
    // table of quarters. Subtracting 8 * i from tx takes out the cell's place in the row.
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& t = *batch->transforms;
        const double got[6] = {t[6 * i], t[6 * i + 1], t[6 * i + 2], t[6 * i + 3], t[6 * i + 4] - 8.0 * i,
                               t[6 * i + 5]};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], expected[i][k]) << "flips " << i << " entry " << k;
    }
    // The flips are only in the picture: the cells hold the plain index.
    EXPECT_EQ(m->getTile(5, 0), 1);
}

TEST_F(QvTilemapFlipsTest, OtherLoadsDropTheFlips) {
    auto m = flippedRow(0);
    // Loads the same data into the same map again. Flips left over from the earlier load would
    // turn cells of a map that never asked for it.
    m->loadMapFromArray(Cells(8, 1), 8, 1, quarters(), 8, 8);
    EXPECT_TRUE(m->_cellFlips.empty());
}

TEST_F(QvTilemapFlipsTest, ArraySizesMustFitTheCells) {
    // A null error marks a load that must be accepted. The limit is on the product of the sides:
    // 46341 × 46340 is 2147441940 and still fits a signed 32-bit int, while 46341 × 46341 is
    // 2147488281 and does not. The product therefore has to be checked without overflowing, and
    // negative sides refused whatever their product.
    struct Case {
        int width, height;
        std::size_t cells;
        const char* error;
    } cases[] = {
        {3, 2, 7, nullptr},  // more cells than the grid is allowed
        {3, 2, 6, nullptr},
        {0, 0, 0, nullptr},
        {3, 2, 5, nullptr},  // and fewer
        {10, 10, 0, nullptr},
        {46341, 46340, 1, nullptr},
        {46341, 46341, 1, "loadMapFromArray: a map of 46341 × 46341 tiles has more than 2147483647 cells"},
        {100000, 100000, 3,
         "loadMapFromArray: a map of 100000 × 100000 tiles has more than 2147483647 cells"},
        {-1, 2, 4, "loadMapFromArray: a map of -1 × 2 tiles has a negative side"},
        {INT_MIN, 1, 1, "loadMapFromArray: a map of -2147483648 × 1 tiles has a negative side"},
        {2, -3, 1, "loadMapFromArray: a map of 2 × -3 tiles has a negative side"},
    };
    for (const auto& c : cases) {
        // A new map for each case, so that the width of 0 checked after a refusal is the width of
        // a map that was never loaded.
        auto m = map();
        const std::string message =
            errorOf([&] { m->loadMapFromArray(Cells(c.cells, 1), c.width, c.height, sheet(2), 8, 8); });
        EXPECT_EQ(message, c.error ? c.error : "no error") << c.width << " × " << c.height;
        if (c.error) {
            EXPECT_EQ(m->widthInTiles, 0) << "a refused load changes nothing";
        }
    }
}

// A list shorter than its grid: the cells past its end read as none, and drawing, overlaps, rays,
// writes and auto-tiling stay inside the list.
TEST_F(QvTilemapFlipsTest, AShortListLeavesTheRestOfTheGridEmpty) {
    setBlit(true);
    // Auto-tiling looks at neighbouring cells, which here may lie past the end of the list, so the
    // whole walk is done with it off and on.
    for (const auto tiling :
         {quorvane::tile::QvTilemapAutoTiling::OFF, quorvane::tile::QvTilemapAutoTiling::AUTO}) {
        auto m = map();
        m->loadMapFromArray(Cells{1, 1, 1, 1, 1}, 10, 10, sheet(16), 8, 8, tiling, 1);
        // The total follows the five values given, not the 100 cells of the grid, so width times
        // height must not be used as the length of the data.
        EXPECT_EQ(m->totalTiles, 5);
        EXPECT_EQ(m->widthInTiles, 10);
        EXPECT_EQ(m->heightInTiles, 10);
        // Auto-tiling may replace the value 1 by another index, so only the presence of a cell is
        // checked. Cell 4 is the last one in the list.
        EXPECT_NE(m->getTile(4, 0), -1);
        EXPECT_EQ(m->getTile(5, 0), -1);
        EXPECT_EQ(m->getTile(9, 9), -1);
        // A write past the list is refused rather than making the list longer.
        EXPECT_FALSE(m->setTile(9, 9, 1));
        // Empties cell 0, which is why the drawn pixel checked below belongs to cell 1.
        EXPECT_TRUE(m->setTile(0, 0, 0));
        camera = make(0, 0, 80, 80);
        m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
        m->draw();
        ASSERT_TRUE(m->_buffers.at(0)->pixels);
        const auto& pixels = *m->_buffers.at(0)->pixels;
        EXPECT_NE(pixels.getPixel32(12, 4), 0u);  // cell 1 is drawn
        EXPECT_EQ(pixels.getPixel32(44, 4), 0u);  // cell 5 is past the list
        EXPECT_EQ(pixels.getPixel32(76, 76), 0u);
        auto box = quorvane::QvObject::make(0, 0, 80, 80);
        // The box first covers the whole grid and so meets the remaining cells of row 0. Moved
        // down to y 40 it covers only rows from 5 on, where the list has nothing to hit.
        EXPECT_TRUE(m->overlaps(box.get()));
        box->set_x(0);
        box->set_y(40);
        EXPECT_FALSE(m->overlaps(box.get()));
        auto* from = quorvane::math::QvPoint::get(76, 76);
        auto* to = quorvane::math::QvPoint::get(76, 1);
        EXPECT_TRUE(m->ray(from, to));  // column 9 holds no cell of the list
        // Points taken with get() are handed back with put() once the ray no longer needs them.
        from->put();
        to->put();
    }
}

// Loads layers of Tiled maps from files made on the spot and reads the outcome from the blit
// buffer. A test writes its files, mounts them and only then constructs the TiledMap that reads
// them.
class QvTilemapTiledLayerTest : public qvtile::TileFixture {
protected:
    void SetUp() override {
        TileFixture::SetUp();
        setBlit(true);
    }
    // Draws the map through a camera of its size and answers the buffer.
    kit::display::BitmapData& drawn(qvtile::QvTilemap& m) {
        // The camera is sized from the map, so the map must be loaded first. The returned
        // reference points into the map's own buffer and must not outlive it.
        m.set_cameras(std::make_shared<QvCameraList>(
            QvCameraList{make(0, 0, m.widthInTiles * m.tileWidth, m.heightInTiles * m.tileHeight)}));
        m.draw();
        return *m._buffers.at(0)->pixels;
    }
    // The cast is unchecked: layer i has to be a tile layer, as the one layer in each of these
    // maps is.
    static TiledTileLayer& layer(TiledMap& map, std::size_t i = 0) {
        return static_cast<TiledTileLayer&>(*map.layers.at(i));
    }
    tiled_test::TempAssets files;
};

TEST_F(QvTilemapTiledLayerTest, CutsTheSheetWithMarginSpacingAndColourKey) {
    // Two 4 × 4 tiles with a margin of 1 and a spacing of 2 on magenta, the colour key; tile 0 is
    // red with one magenta pixel.
    kit::display::BitmapData sheetPicture(12, 6, true, 0xFFFF00FF);
    sheetPicture.fillRect(kit::geom::Rectangle(1, 1, 4, 4), R);
    sheetPicture.setPixel32(2, 2, 0xFFFF00FF);
    // The second tile starts at margin 1 + tile 4 + spacing 2 = 7. Leaving out the margin or the
    // spacing would bring magenta into the cut tile.
    sheetPicture.fillRect(kit::geom::Rectangle(7, 1, 4, 4), G);
    files.picture("maps/art/sheet.png", sheetPicture);
    // The image is named relative to the tile set's own folder, maps/art, while the map one folder
    // up names the set as art/sheet.tsx.
    files.write("maps/art/sheet.tsx",
                "<tileset name=\"sheet\" tilewidth=\"4\" tileheight=\"4\" margin=\"1\" spacing=\"2\">"
                "<image source=\"sheet.png\" trans=\"ff00ff\"/></tileset>");
    // Of the three cells, 2 is local id 1 of the first set, 2147483649 is gid 1 with the top bit
    // set, Tiled's horizontal flip, and 5 belongs to the second set, whose ids start there.
    files.write("maps/town.tmx",
                "<map width=\"3\" height=\"1\" tilewidth=\"4\" tileheight=\"4\">"
                "<tileset firstgid=\"1\" source=\"art/sheet.tsx\"/>"
                "<tileset firstgid=\"5\" name=\"other\" tilewidth=\"4\" tileheight=\"4\"><image source=\"o.png\" "
                "width=\"4\" height=\"4\"/></tileset>"
                "<layer name=\"ground\" width=\"3\" height=\"1\" opacity=\"0.5\" offsetx=\"3\">"
                "<data encoding=\"csv\">2,2147483649,5</data></layer></map>");
    files.mount();
    TiledMap tiled("maps/town.tmx");
    auto m = map();
    m->loadMapFromTiledLayer(layer(tiled), *tiled.getTileSet("sheet"));
    EXPECT_EQ(m->getData(), (Cells{2, 1, 0}));  // local id + 1; the other set's cell is empty
    EXPECT_EQ(m->_cellFlips, (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(m->alpha, 0.5);
    EXPECT_EQ(m->x, 3);
    // The layer's half opacity is undone so that the colours are compared at full strength. The
    // map still stands at x 3, yet the buffer's pixels count from the map's left edge.
    m->set_alpha(1);
    auto& pixels = drawn(*m);
    EXPECT_EQ(pixels.getPixel32(0, 0), G);
    EXPECT_EQ(pixels.getPixel32(3, 3), G);
    // Tile 0 mirrored: its keyed pixel at (1, 1) lands at (2, 1) of the second cell.
    EXPECT_EQ(pixels.getPixel32(4 + 2, 1), CLEAR);
    EXPECT_EQ(pixels.getPixel32(4 + 1, 1), R);
    EXPECT_EQ(pixels.getPixel32(8 + 1, 1), CLEAR);
}

TEST_F(QvTilemapTiledLayerTest, ImageCollections) {
    files.picture("maps/blue.png", kit::display::BitmapData(4, 4, true, B));
    files.picture("maps/white.png", kit::display::BitmapData(4, 4, true, W));
    files.picture("maps/big.png", kit::display::BitmapData(8, 4, true, W));
    // The set has pictures for ids 0 and 2 only, so gid 2, which is id 1, falls in a gap. The
    // cells 3, 1, 2 thus ask for white, blue and nothing.
    files.write("maps/town.tmx",
                "<map width=\"3\" height=\"1\" tilewidth=\"4\" tileheight=\"4\">"
                "<tileset firstgid=\"1\" name=\"pics\" tilewidth=\"4\" tileheight=\"4\">"
                "<tile id=\"0\"><image source=\"blue.png\" width=\"4\" height=\"4\"/></tile>"
                "<tile id=\"2\"><image source=\"white.png\" width=\"4\" height=\"4\"/></tile></tileset>"
                "<tileset firstgid=\"4\" name=\"wide\" tilewidth=\"8\" tileheight=\"4\">"
                "<tile id=\"0\"><image source=\"big.png\" width=\"8\" height=\"4\"/></tile></tileset>"
                "<layer name=\"ground\" width=\"3\" height=\"1\"><data encoding=\"csv\">3,1,2</data></layer></map>");
    files.mount();
    TiledMap tiled("maps/town.tmx");
    EXPECT_EQ(layer(tiled).get_tileArray(), (Cells{3, 1, 2}));  // every gid of the collection resolves
    auto m = map();
    m->loadMapFromTiledLayer(layer(tiled), *tiled.getTileSet("pics"));
    auto& pixels = drawn(*m);
    EXPECT_EQ(pixels.getPixel32(1, 1), W);
    EXPECT_EQ(pixels.getPixel32(5, 1), B);
    EXPECT_EQ(pixels.getPixel32(9, 1), CLEAR);  // id 1 has no picture
    // The set is refused for its tile size alone, although its picture exists and no cell of the
    // layer uses it.
    EXPECT_EQ(errorOf([&] { map()->loadMapFromTiledLayer(layer(tiled), *tiled.getTileSet("wide")); }),
              "Tile set \"wide\" has 8 × 4 tiles, the map's cells are 4 × 4: a tilemap draws tiles the size of "
              "its cells");
}

TEST_F(QvTilemapTiledLayerTest, Refusals) {
    // Neither set's picture is written to the assets, so both lack one; they differ in tile size.
    files.write("maps/town.tmx",
                "<map width=\"1\" height=\"1\" tilewidth=\"4\" tileheight=\"4\">"
                "<tileset firstgid=\"1\" name=\"gone\" tilewidth=\"4\" tileheight=\"4\"><image source=\"gone.png\" "
                "width=\"4\" height=\"4\"/></tileset>"
                "<tileset firstgid=\"2\" name=\"big\" tilewidth=\"8\" tileheight=\"8\"><image source=\"gone.png\" "
                "width=\"8\" height=\"8\"/></tileset>"
                "<layer name=\"ground\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>");
    files.mount();
    TiledMap tiled("maps/town.tmx");
    EXPECT_EQ(errorOf([&] { map()->loadMapFromTiledLayer(layer(tiled), *tiled.getTileSet("gone")); }),
              "Tile set \"gone\" has no picture at maps/gone.png");
    // This set's picture is absent too, but the message is about the size: the tile size is
    // checked before the picture is looked for.
    EXPECT_EQ(errorOf([&] { map()->loadMapFromTiledLayer(layer(tiled), *tiled.getTileSet("big")); }),
              "Tile set \"big\" has 8 × 8 tiles, the map's cells are 4 × 4: a tilemap draws tiles the size of "
              "its cells");
}

}  // namespace
