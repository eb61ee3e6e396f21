/*
 * Checks the bitmap that a tile map paints its visible cells into, so that a draw can send a few
 * rectangles of it in place of one quad per cell. The first tests drive QvTilemapPicture directly:
 * they fill cells(), call show() or showAround(), then compare every pixel with the sheet and read
 * painted() and shifted() to see how much work was saved. The later ones draw real maps through a
 * camera and look at the quads on its draw stack. There the quads of the single cells are the
 * reference: the picture must look the same or step aside. The state held from one draw to the
 * next is what most steps exercise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "quorvane/tile/QvTilemapPicture.h"
#include "tests/quorvane/tile/TileFixture.h"
#include "tests/support/SwitchSetting.h"

namespace {

using quorvane::QvCamera;
using quorvane::QvCameraList;
using quorvane::tile::QvTilemapPicture;
using Cell = QvTilemapPicture::Cell;
using Cells = std::vector<int>;

// A sheet of 4 × 2 tiles of 4 × 4 pixels, every pixel of it different, some half transparent.
std::shared_ptr<kit::display::BitmapData> patterned() {
    // Red encodes x and green encodes y, so a pixel copied from the wrong place never matches.
    // Pixel (5, 2) is 0xFF504007. Where x + y divides by 3 the alpha is 0x80, which shows whether
    // cells are copied as they are or blended over what was there.
    auto sheet = std::make_shared<kit::display::BitmapData>(16, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            sheet->setPixel32(
                x, y, ((x + y) % 3 ? 0xFF000000u : 0x80000000u) | (x * 16u << 16) | (y * 32u << 8) | 7u);
    return sheet;
}

// The picture's pixels are the sheet's pixels of each cell's tile, transparent where none.
void expectShows(const QvTilemapPicture& picture, const kit::display::BitmapData& sheet,
                 const std::vector<Cell>& cells, int columns, int rows) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_NE(picture.graphic(), nullptr);
    const kit::display::BitmapData& shown = *picture.graphic()->bitmap;
    ASSERT_EQ(shown.get_width(), columns * 4);
    ASSERT_EQ(shown.get_height(), rows * 4);
    for (int y = 0; y < rows * 4; ++y)
        for (int x = 0; x < columns * 4; ++x) {
            // Cells run row by row. With 5 columns, pixel (13, 6) is in cell 1 * 5 + 3 = 8, at (1,
            // 2) within its tile.
            const Cell& c = cells[(y / 4) * columns + x / 4];
            // A negative x marks a cell without a tile, and its pixels must have been cleared, not
            // left from an earlier window.
            const std::uint32_t want = c.x < 0 ? 0 : sheet.getPixel32(c.x + x % 4, c.y + y % 4);
            ASSERT_EQ(shown.getPixel32(x, y), want) << "(" << x << ", " << y << ")";
        }
}

// A map of 12 × 8 cells whose tile at (column, row) is tileAt(column, row): the cells a window shows.
struct Grid {
    // Neighbouring cells get different tiles, so a window copied one cell off is noticed. Cell (1,
    // 1) holds (3 + 5) % 9 = 8 and cell (2, 1) holds 11 % 9 = 2.
    static int tileAt(int column, int row) { return (column * 3 + row * 5) % 9; }  // 0: none
    static Cell cellOf(int tile) {
        // Tiles count from 1, four to a row of the sheet: tile 8 is cut at ((7 % 4) * 4, (7 / 4) *
        // 4) = (12, 4).
        return tile == 0 ? Cell{} : Cell{((tile - 1) % 4) * 4, ((tile - 1) / 4) * 4};
    }
    // Nothing is clipped to the map: the values come from a formula, so a window may reach past
    // column 11, as one of 5 columns from column 8 does.
    static std::vector<Cell> window(int firstColumn, int firstRow, int columns, int rows) {
        std::vector<Cell> cells;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) cells.push_back(cellOf(tileAt(firstColumn + c, firstRow + r)));
        return cells;
    }
};

bool show(QvTilemapPicture& picture, const std::shared_ptr<kit::display::BitmapData>& sheet, int column,
          int row, int columns = 5, int rows = 4) {
    // The caller writes the wanted cells into the picture's own list before each call; show() then
    // compares them with what it painted last.
    picture.cells() = Grid::window(column, row, columns, rows);
    return picture.show(sheet, 4, 4, column, row, columns, rows);
}

// The switch QV_TILE_PICTURES: on unless it says 0.
TEST(QvTilemapPicture, TheSwitchIsReadFromItsRow) {
    for (const char* value : {"0", "1", ""}) {
        const qvtest::SwitchSetting set("QV_TILE_PICTURES", value);
        // The switch is asked anew for each value, so it may change between two draws of one
        // program.
        EXPECT_EQ(QvTilemapPicture::enabled(), *value != '0') << value;
    }
}

// Moves of the window: the cells both windows hold come across in one copy, the edge is painted.
TEST(QvTilemapPicture, AMoveByWholeCellsPaintsOnlyTheNewEdge) {
    // Windows are 5 × 4 and start from (3, 2). What must be painted is 20 less the cells both
    // windows share. For (5, 1) the window moves two columns and one row, shares 3 × 3 cells and
    // paints 11; for column 8 it shares none, so nothing is shifted and all 20 are painted.
    struct Case {
        const char* name;
        int column, row;
        bool shifted;
        int painted;
    } cases[] = {
        {"unmoved", 3, 2, false, 0},
        {"a column right", 4, 2, true, 4},
        {"a column left", 2, 2, true, 4},
        {"a row down", 3, 3, true, 5},
        {"a row up", 3, 1, true, 5},
        {"diagonally, two and one", 5, 1, true, 4 * 5 - 3 * 3},
        {"keeping one column", 7, 2, true, 4 * 4},
        {"past the whole window", 8, 2, false, 20},
    };
    const auto sheet = patterned();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picture for each case, so that every move starts from the same window and the
        // first show paints all its cells.
        QvTilemapPicture picture;
        ASSERT_TRUE(show(picture, sheet, 3, 2));
        EXPECT_EQ(picture.painted(), 20);
        ASSERT_TRUE(show(picture, sheet, c.column, c.row));
        EXPECT_EQ(picture.shifted(), c.shifted);
        EXPECT_EQ(picture.painted(), c.painted);
        // The counts alone would not notice cells copied in the wrong direction or overwritten
        // during the copy, so the pixels are compared as well.
        expectShows(picture, *sheet, Grid::window(c.column, c.row, 5, 4), 5, 4);
    }
}

TEST(QvTilemapPicture, ChangedCellsAndAChangedSheetArePaintedAgain) {
    const auto sheet = patterned();
    QvTilemapPicture picture;
    ASSERT_TRUE(show(picture, sheet, 0, 0));
    const auto* first = picture.graphic();
    // The bitmap's version goes up when its pixels change, so an equal version shows that nothing
    // was written, not even the same colours again.
    const auto version = first->bitmap->get_version();
    ASSERT_TRUE(show(picture, sheet, 0, 0));
    EXPECT_EQ(picture.graphic()->bitmap->get_version(), version)
        << "an unchanged window is not uploaded again";

    auto cells = Grid::window(0, 0, 5, 4);
    // Cell 6 is column 1, row 1, which already holds tile 8, so this assignment changes nothing.
    // Cell 7 held tile 2 and is now emptied. Clearing a cell counts as painting it, so the
    // expected total is 1.
    cells[6] = Grid::cellOf(8);
    cells[7] = Cell{};  // a tile hidden
    picture.cells() = cells;
    ASSERT_TRUE(picture.show(sheet, 4, 4, 0, 0, 5, 4));
    EXPECT_EQ(picture.painted(), (Grid::tileAt(1, 1) == 8 ? 0 : 1) + (Grid::tileAt(2, 1) == 0 ? 0 : 1));
    expectShows(picture, *sheet, cells, 5, 4);

    // The cells are the same as before, but the picture holds copies of the sheet's pixels. One
    // changed pixel makes it repaint the whole window, since it can't tell which tiles were
    // touched.
    sheet->setPixel32(0, 0, 0xFF123456);
    picture.cells() = cells;
    ASSERT_TRUE(picture.show(sheet, 4, 4, 0, 0, 5, 4));
    EXPECT_EQ(picture.painted(), 20) << "the sheet's pixels changed";
    expectShows(picture, *sheet, cells, 5, 4);

    const auto other = patterned();
    // The second sheet has the size of the first but one flat colour, so any pixel kept from the
    // old sheet shows.
    other->fillRect(kit::geom::Rectangle(0, 0, 16, 8), 0xFF00FF00);
    picture.cells() = cells;
    ASSERT_TRUE(picture.show(other, 4, 4, 0, 0, 5, 4));
    EXPECT_EQ(picture.painted(), 20) << "another sheet";
    expectShows(picture, *other, cells, 5, 4);
}

TEST(QvTilemapPicture, RefusesWhatItCannotPaint) {
    const auto sheet = patterned();
    // The sheet is 16 × 8 pixels. A tile cut at x 13 would end at 17, one cut at y 5 would end at
    // 9, and a 3 × 2 window needs 6 cells, not 5. Each of these must be refused before anything is
    // read or painted.
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        int tileWidth, tileHeight, columns, rows;
    } cases[] = {
        {"fewer cells than the window", std::vector<Cell>(5), 4, 4, 3, 2},
        {"a tile past the sheet's right edge", {Cell{13, 0}}, 4, 4, 1, 1},
        {"a tile past the sheet's bottom", {Cell{0, 5}}, 4, 4, 1, 1},
        {"a tile above the sheet", {Cell{0, -4}}, 4, 4, 1, 1},
        {"tiles of no width", {Cell{}}, 0, 4, 1, 1},
        {"no columns", {}, 4, 4, 0, 1},
        {"a window wider than any bitmap", std::vector<Cell>(4100), 4, 4, 4100, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        QvTilemapPicture picture;
        // Starts from a good picture so that the refusal has something to let go of.
        ASSERT_TRUE(show(picture, sheet, 0, 0));
        picture.cells() = c.cells;
        EXPECT_FALSE(picture.show(sheet, c.tileWidth, c.tileHeight, 0, 0, c.columns, c.rows));
        // After a refusal neither graphic nor frame remains, so a caller can't draw the window
        // from before by mistake.
        EXPECT_EQ(picture.graphic(), nullptr);
        EXPECT_EQ(picture.frame(), nullptr);
        // It recovers from the refusal with a whole new picture.
        ASSERT_TRUE(show(picture, sheet, 1, 1));
        // Nothing is reused after a refusal, though the windows at (0, 0) and (1, 1) overlap: all
        // 20 cells are painted again.
        EXPECT_EQ(picture.painted(), 20);
        expectShows(picture, *sheet, Grid::window(1, 1, 5, 4), 5, 4);
    }
    QvTilemapPicture none;
    // The one cell asks for no tile, and the missing sheet is still refused.
    none.cells() = {Cell{}};
    EXPECT_FALSE(none.show(nullptr, 4, 4, 0, 0, 1, 1));
    // Disposing comes last because every case above shares this sheet.
    sheet->dispose();
    none.cells() = {Cell{0, 0}};
    EXPECT_FALSE(none.show(sheet, 4, 4, 0, 0, 1, 1)) << "a disposed sheet has no tiles";
}

// The window's pixels, where the picture holds them: the sheet's pixels of each cell's tile.
void expectShowsWindow(const QvTilemapPicture& picture, const kit::display::BitmapData& sheet,
                       const std::vector<Cell>& cells, int firstColumn, int firstRow, int columns, int rows) {
    // Unlike expectShows, this allows the picture to hold more than the window, and so checks a
    // part of it.
    ASSERT_NE(picture.graphic(), nullptr);
    const kit::display::BitmapData& shown = *picture.graphic()->bitmap;
    // The window's offset within the picture, in pixels. With the window at column 5 and the
    // picture held from column 1, it starts at x 16. The checks below fail if any part of the
    // window lies outside the picture.
    const int left = (firstColumn - picture.heldColumn()) * 4, top = (firstRow - picture.heldRow()) * 4;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    ASSERT_LE(left + columns * 4, shown.get_width());
    ASSERT_LE(top + rows * 4, shown.get_height());
    for (int y = 0; y < rows * 4; ++y)
        for (int x = 0; x < columns * 4; ++x) {
            const Cell& c = cells[(y / 4) * columns + x / 4];
            const std::uint32_t want = c.x < 0 ? 0 : sheet.getPixel32(c.x + x % 4, c.y + y % 4);
            ASSERT_EQ(shown.getPixel32(left + x, top + y), want) << "(" << x << ", " << y << ")";
        }
}

// A 5 × 4 window over Grid's 12 × 8 map, with a margin of 2 cells held round it; tiles maps a
// cell to its tile, Grid's unless changed.
struct Around {
    // Replaceable during a test, so the map's content can change between two shows. A negative
    // result stands for a cell whose content the map can't tell.
    std::function<int(int, int)> tiles = Grid::tileAt;
    // Calls of the callback, added up over all shows: the window's own cells are handed over in
    // cells() and should not be asked for.
    int asked = 0;
    // Passes each tile straight to cellOf(), which has no meaning for a negative one; the tests
    // keep such cells outside the window.
    std::vector<Cell> window(int column, int row) const {
        std::vector<Cell> cells;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) cells.push_back(Grid::cellOf(tiles(column + c, row + r)));
        return cells;
    }
    // The window goes in through cells() while the margin is fetched through the callback, only
    // when the picture needs it. The numbers after the window are its size, the map's size in
    // cells and the margin.
    bool show(QvTilemapPicture& picture, const std::shared_ptr<kit::display::BitmapData>& sheet, int column,
              int row) {
        picture.cells() = window(column, row);
        return picture.showAround(sheet, 4, 4, column, row, 5, 4, 12, 8, 2, [&](int c, int r) {
            ++asked;
            const int tile = tiles(c, r);
            return tile < 0 ? QvTilemapPicture::UNKNOWN : Grid::cellOf(tile);
        });
    }
};

// Within the margin a scroll paints and uploads nothing; past it the picture centres on the
// window again, copying what both hold; at the map's edges it stays within the map.
TEST(QvTilemapPicture, AMarginRoundTheWindowIsPaintedOnlyWhenTheWindowLeavesIt) {
    const auto sheet = patterned();
    QvTilemapPicture picture;
    Around around;
    // The window starts at column 3, so with the margin of 2 the picture holds columns 1 to 9. The
    // rows would be 0 to 7, which is the whole height of the map, so the held row stays 0 from
    // here on.
    ASSERT_TRUE(around.show(picture, sheet, 3, 2));
    EXPECT_EQ(picture.graphic()->bitmap->get_width(), 9 * 4);
    EXPECT_EQ(picture.graphic()->bitmap->get_height(), 8 * 4) << "the map's 8 rows, less than 4 + 2 × 2";
    EXPECT_EQ(picture.heldColumn(), 1);
    EXPECT_EQ(picture.heldRow(), 0);
    EXPECT_EQ(picture.painted(), 9 * 8);
    EXPECT_EQ(around.asked, 9 * 8 - 5 * 4) << "only the margin's cells are asked for";
    const auto version = picture.graphic()->bitmap->get_version();
    // From column 1 the picture serves window columns 1 to 5. Column 6 needs column 10, so the
    // picture moves: centred it would start at 4, but 4 + 9 is past the map's 12 columns, so it
    // starts at 3. Going back to column 0 it would start at -2 and is held at 0.
    struct Step {
        int column, row, heldColumn;
        bool repainted;
    } steps[] = {
        {4, 2, 1, false}, {5, 3, 1, false}, {2, 4, 1, false}, {1, 0, 1, false},
        {6, 2, 3, true},  {7, 4, 3, false}, {0, 0, 0, true},  {0, 1, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.column) + ", " + std::to_string(s.row));
        // Taken anew at each step, because a repaint moves the version on for the steps that
        // follow.
        const auto before = picture.graphic()->bitmap->get_version();
        ASSERT_TRUE(around.show(picture, sheet, s.column, s.row));
        EXPECT_EQ(picture.heldColumn(), s.heldColumn);
        EXPECT_EQ(picture.heldRow(), 0);
        EXPECT_EQ(picture.shifted(), s.repainted);
        EXPECT_EQ(picture.graphic()->bitmap->get_version() != before, s.repainted);
        EXPECT_EQ(picture.painted() > 0, s.repainted);
        if (s.repainted) {
            // Going from held column 1 to 3, only columns 10 and 11 are new.
            EXPECT_LT(picture.painted(), 9 * 8) << "what both hold is copied across";
        }
        expectShowsWindow(picture, *sheet, around.window(s.column, s.row), s.column, s.row, 5, 4);
        // This step comes before the first repaint, so the version must still be that of the first
        // show.
        if (s.column == 5) {
            EXPECT_EQ(picture.graphic()->bitmap->get_version(), version);
        }
    }
}

// A cell of the margin that changed while out of the window, or that the map could not say, is
// painted once it is in the window; a margin cell past the sheet is held as unknown.
TEST(QvTilemapPicture, AMarginCellIsCheckedAgainOnceInTheWindow) {
    const auto sheet = patterned();
    QvTilemapPicture picture;
    Around around;
    // The window at (2, 2) covers columns 2 to 6 and the picture columns 0 to 8, so both odd cells
    // lie in the margin. Tile 99 is cut at y 96, far below the 8 pixel high sheet. In the margin
    // neither may make the show fail.
    around.tiles = [](int c, int r) {
        if (c == 0 && r == 2) return -1;  // what the map cannot say
        if (c == 1 && r == 3) return 99;  // past the sheet
        return Grid::tileAt(c, r);
    };
    ASSERT_TRUE(around.show(picture, sheet, 2, 2));
    EXPECT_EQ(picture.heldColumn(), 0);
    // The two odd cells become ordinary ones, and (8, 3), also in the margin, changes from tile 3
    // to tile 5.
    around.tiles = [](int c, int r) { return c == 8 && r == 3 ? 5 : Grid::tileAt(c, r); };
    ASSERT_TRUE(around.show(picture, sheet, 2, 2));
    EXPECT_EQ(picture.painted(), 0) << "the margin's cells are not compared";
    // All three windows fit in the columns already held. Column 1 brings (1, 3) into view, column
    // 0 brings (0, 2), and column 4 brings (8, 3), so each stale cell has to be found by
    // comparison and not by a repaint of the whole picture.
    for (int column : {1, 0, 4}) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(around.show(picture, sheet, column, 2));
        expectShowsWindow(picture, *sheet, around.window(column, 2), column, 2, 5, 4);
    }
    EXPECT_EQ(picture.heldColumn(), 0);
    // Grid gives (8, 3) tile 3, so replacing it by 5 paints exactly one cell in this last show.
    EXPECT_EQ(picture.painted(), Grid::tileAt(8, 3) == 5 ? 0 : 1) << "the margin's changed cell";
}

// Draws whole tile maps and reads what they queued on a camera: one quad for a filled window means
// that the picture was used, one quad for each cell means that it was not.
class QvTilemapPictureDraw : public qvtile::TileFixture {
protected:
    // Holds the switch on for the length of each test, whatever the surroundings say; a test that
    // wants it off sets it within a smaller scope.
    const qvtest::SwitchSetting pictures{"QV_TILE_PICTURES", "1"};
    // The quads the camera was given, batch by batch.
    static std::vector<int> quads(QvCamera& camera) {
        std::vector<int> counts;
        // A quad takes four numbers in rects: x, y, width and height. A batch without rects counts
        // as 0 quads and still gets an entry.
        for (auto* item = camera._headOfDrawStack; item; item = item->next)
            if (auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(item))
                counts.push_back(batch->rects ? static_cast<int>(batch->rects->size()) / 4 : 0);
        return counts;
    }
    std::vector<int> drawn(qvtile::QvTilemap& m, QvCamera& camera) {
        // Cleared first, since the batches of an earlier draw would otherwise be counted too.
        camera.clearDrawStack();
        m.draw();
        return quads(camera);
    }
};

// Where the picture could not draw what the cells' quads draw, the map draws the quads.
TEST_F(QvTilemapPictureDraw, OneQuadWhereThePictureStandsForTheCellsAndTheCellsElsewhere) {
    auto camera = make(0, 0, 40, 24);
    // Every cell holds the same drawn tile, so a window without gaps can go out as a single
    // rectangle.
    auto m = loaded(Cells(20 * 10, 2), 20, 10);
    m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera->_headOfDrawStack);
    ASSERT_NE(batch, nullptr);
    EXPECT_NE(batch->graphics.get(), m->graphic.get()) << "the picture's own graphic";
    // Each change makes the picture unfit on its own, and back undoes it before the next case.
    // Most would put the edges of cells between pixels or mix neighbouring colours; a flipped cell
    // can't be painted as a plain copy. Cell 21 is column 1, row 1, inside the window.
    struct Case {
        const char* name;
        std::function<void()> change, back;
    } cases[] = {
        {"scaled", [&] { m->scale->set(2, 2); }, [&] { m->scale->set(1, 1); }},
        {"smoothed", [&] { m->antialiasing = true; }, [&] { m->antialiasing = false; }},
        {"the camera smoothed", [&] { camera->antialiasing = true; }, [&] { camera->antialiasing = false; }},
        {"multiplied", [&] { m->blend = kit::display::BlendMode::MULTIPLY; }, [&] { m->blend.reset(); }},
        {"a shader of its own",
         [&] { m->shader = std::make_shared<quorvane::graphics::tile::QvGraphicsShader>(); },
         [&] { m->shader = nullptr; }},
        {"between pixels", [&] { camera->scroll->set(0.5, 0); }, [&] { camera->scroll->set(0, 0); }},
        {"the camera zoomed by a fraction", [&] { camera->set_zoom(1.5); }, [&] { camera->set_zoom(1); }},
        {"the camera turned", [&] { camera->set_angle(5); }, [&] { camera->set_angle(0); }},
        {"the camera shaken between pixels",
         [&] { camera->flashSprite->set_x(camera->flashSprite->get_x() + 0.25); },
         [&] { camera->flashSprite->set_x(camera->flashSprite->get_x() - 0.25); }},
        {"a flipped cell", [&] { m->_cellFlips.assign(20 * 10, 0), m->_cellFlips[21] = 1; },
         [&] { m->_cellFlips.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const auto counts = drawn(*m, *camera);
        // Falling back also frees the held picture, so a map that stays scaled or turned does not
        // keep a bitmap it never draws.
        EXPECT_FALSE(m->_buffers[0]->picture && m->_buffers[0]->picture->graphic()) << "nothing held";
        c.back();
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_GT(counts[0], 1);
        // Once the cause is gone the very next draw uses a picture again.
        EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    }
    camera->set_zoom(2);
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1}) << "a whole zoom keeps the cells on whole pixels";
    camera->set_zoom(1);
    // Switched off, the map draws its cells and keeps its picture for when the switch is back.
    {
        const qvtest::SwitchSetting off("QV_TILE_PICTURES", "0");
        // The 40 × 24 window shows 5 × 3 cells of 8 pixels and one more each way, so 6 × 4 quads.
        EXPECT_EQ(drawn(*m, *camera), std::vector<int>{6 * 4});
    }
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    // No cell was painted on coming back, so the picture outlived the time it was switched off,
    // unlike in the cases above.
    EXPECT_EQ(m->_buffers[0]->picture->painted(), 0);
}

// The window's shown cells go as rectangles of the picture, each where its cells' quads would be:
// empty cells are not drawn.
TEST_F(QvTilemapPictureDraw, TheShownCellsGoAsRectanglesOfThePicture) {
    auto camera = make(0, 0, 40, 24);  // 6 × 4 cells of the window
    Cells cells(20 * 10, 2);
    const char* rows[] = {"XX.XXX", "XX.XXX", "XXXX..", "......"};
    // Writes the pattern into the top left corner of the map, 20 cells to a row. Everything
    // outside it keeps tile 2, which matters once the camera scrolls.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) cells[r * 20 + c] = rows[r][c] == 'X' ? 2 : 0;
    auto m = loaded(cells, 20, 10);
    m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{3});
    auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera->_headOfDrawStack);
    ASSERT_NE(batch, nullptr);
    std::vector<std::vector<double>> quads;
    // Only the last two entries of the six in each matrix are kept, the place where the quad goes.
    // The others would say that it is turned or scaled.
    for (std::size_t q = 0; q < 3; ++q)
        quads.push_back({(*batch->rects)[q * 4], (*batch->rects)[q * 4 + 1], (*batch->rects)[q * 4 + 2],
                         (*batch->rects)[q * 4 + 3], (*batch->transforms)[q * 6 + 4],
                         (*batch->transforms)[q * 6 + 5]});
    // Runs of shown cells in a row are joined with equal runs in the row below. Columns 0 and 1 of
    // the first two rows give 16 × 16, columns 3 to 5 give 24 × 16 from x 24, and the third row's
    // four cells give 32 × 8. With no scroll and the picture held from the map's corner, source
    // and target are equal.
    const std::vector<std::vector<double>> want = {
        {0, 0, 16, 16, 0, 0}, {24, 0, 24, 16, 24, 0}, {0, 16, 32, 8, 0, 16}};
    EXPECT_EQ(quads, want) << "x, y, width, height in the picture; where it goes";

    camera->scroll->set(8, 0);  // a column on: the first column's rectangle loses a column
    // Column 6 comes into view and is filled in all four rows. The rectangles are now column 1 and
    // columns 3 to 6 over two rows, columns 1 to 3 of the third row, and column 6 over the last
    // two rows.
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{4});
}

// A map's picture goes with it, with a new load and with a new camera size, and an empty or hidden
// window draws nothing.
TEST_F(QvTilemapPictureDraw, LoadsResizesAndTheEndLetTheTilesGo) {
    auto camera = make(0, 0, 40, 24);
    auto m = loaded(Cells(20 * 10, 2), 20, 10);
    m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    // Used only until the next load, which may replace the object; afterwards the picture is
    // reached through the buffer again.
    const auto& picture = *m->_buffers[0]->picture;
    EXPECT_EQ(picture.graphic()->bitmap->get_width(), std::min(6 + 2 * QvTilemapPicture::MARGIN, 20) * 8)
        << "the window's 6 columns and a margin each side, within the map's 20";

    m->loadMapFromArray(Cells(3 * 2, 3), 3, 2, sheet(4), 8, 8);
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    ASSERT_NE(m->_buffers[0]->picture, nullptr);
    const auto& smaller = *m->_buffers[0]->picture->graphic()->bitmap;
    // The map is now narrower than the window, and the picture stops at the map's 3 columns.
    EXPECT_EQ(smaller.get_width(), 3 * 8);
    EXPECT_EQ(smaller.getPixel32(20, 12), 0xFF000004u) << "the sheet's fourth tile, the new map's 3";

    camera->setSize(16, 8);
    // The map is told of the new camera size before it draws again, so that its window is worked
    // out anew.
    m->onCameraChanged(camera.get());
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{1});
    EXPECT_EQ(m->_buffers[0]->picture->graphic()->bitmap->get_width(), 3 * 8);

    m->graphic->bitmap->dispose();
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{6})
        << "a disposed sheet: the cells' quads, which draw nothing";
    // The draw that falls back to quads also drops the picture cut from the disposed sheet, so its
    // old tiles can't be shown later.
    EXPECT_EQ(m->_buffers[0]->picture->graphic(), nullptr);

    m->loadMapFromArray(Cells(3 * 2, 0), 3, 2, sheet(4), 8, 8);
    // The batch is still there but has no quads in it, and the picture exists with every pixel
    // clear.
    EXPECT_EQ(drawn(*m, *camera), std::vector<int>{0}) << "an empty window draws nothing";
    EXPECT_EQ(m->_buffers[0]->picture->graphic()->bitmap->getPixel32(4, 4), 0u);

    // Destroying the map empties its buffers, and the pictures go with them.
    m->destroy();
    EXPECT_TRUE(m->_buffers.empty());
}

}  // namespace

namespace {

// What the camera's batches put where: each pixel of the camera's drawing space that a quad's
// texel lands on, by its centre, with the texel, later quads over earlier ones.
using Painted = std::map<std::pair<int, int>, std::uint32_t>;

// Plays the queued quads back in software, so that drawings cut into different quads can be
// compared pixel by pixel. Each texel is put at one pixel, which fits quads that are moved,
// mirrored or turned by quarters; a larger scale would leave holes.
Painted painted(QvCamera& camera) {
    Painted at;
    for (auto* item = camera._headOfDrawStack; item; item = item->next) {
        auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(item);
        if (!batch || !batch->rects || !batch->transforms || !batch->graphics) continue;
        const kit::display::BitmapData& bitmap = *batch->graphics->bitmap;
        const auto& rects = *batch->rects;
        const auto& t = *batch->transforms;
        for (std::size_t q = 0; q * 4 < rects.size(); ++q) {
            const double* m = &t[q * 6];
            for (int j = 0; j < int(rects[q * 4 + 3]); ++j)
                for (int i = 0; i < int(rects[q * 4 + 2]); ++i) {
                    // The centre of the texel is mapped, not its corner. With a = -1 and tx = 8
                    // the first texel lands at 7.5 and so in pixel 7, while its corner would land
                    // at 8, outside the cell.
                    const double u = i + 0.5, v = j + 0.5;
                    const int x = int(std::floor(m[0] * u + m[2] * v + m[4]));
                    const int y = int(std::floor(m[1] * u + m[3] * v + m[5]));
                    // Overwrites whatever an earlier quad put there, clear texels included;
                    // nothing is blended.
                    at[{x, y}] = bitmap.getPixel32(int(rects[q * 4]) + i, int(rects[q * 4 + 1]) + j);
                }
        }
    }
    return at;
}

// The first pixel two drawings put differently, or nothing.
std::string firstDifference(const Painted& got, const Painted& expected) {
    // Two passes, because the first can only find pixels that are missing or differ; those drawn
    // in addition turn up only when looking from the other side. An empty result means that the
    // drawings are equal.
    for (const auto& [at, colour] : expected) {
        const auto found = got.find(at);
        if (found == got.end() || found->second != colour)
            return "(" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
    }
    for (const auto& [at, colour] : got)
        if (!expected.count(at))
            return "(" + std::to_string(at.first) + ", " + std::to_string(at.second) + ") drawn too";
    return {};
}

}  // namespace

// Whatever is written between draws, straight into the map's fields or the tiles', the picture
// shows as the cells' quads show it, the cells it holds from the last draw among them.
TEST_F(QvTilemapPictureDraw, EveryChangeBetweenDrawsShowsAsTheCellsQuadsShowIt) {
    auto camera = make(0, 0, 40, 24);  // 6 × 4 cells of the window
    Cells cells(20 * 10, 2);
    // Mixes other tiles into the 2s so that a change to one tile reaches several cells: index 0
    // gets 1, index 3 gets 4 and index 6 gets 3.
    for (int i = 0; i < 20 * 10; i += 3) cells[i] = 1 + i % 4;
    auto m = loaded(cells, 20, 10, 6);
    m->set_cameras(std::make_shared<QvCameraList>(QvCameraList{camera}));
    auto drawnWith = [&](bool pictures) {
        // The switch holds until the lambda returns, so it covers the draw and the playback.
        const qvtest::SwitchSetting set("QV_TILE_PICTURES", pictures ? "1" : "0");
        camera->clearDrawStack();
        m->draw();
        return painted(*camera);
    };
    int pictured = 0;
    auto compare = [&] {
        // The quads of the cells are drawn first, as the reference. Since switching off keeps the
        // picture, the second draw still has to deal with what it held from the step before.
        const Painted quads = drawnWith(false);
        // Two empty drawings would compare as equal and prove nothing.
        EXPECT_FALSE(quads.empty());
        EXPECT_EQ(firstDifference(drawnWith(true), quads), "");
        // Counts the comparisons in which a picture was in use, so that a map that always falls
        // back to quads can't pass unnoticed.
        pictured += m->_buffers[0]->picture && m->_buffers[0]->picture->graphic();
    };
    compare();
    auto tile = [&](int index) { return m->_tileObjects[static_cast<std::size_t>(index)]; };
    // The changes are not undone, so each builds on those before it and their order matters. Tile
    // 2 is given the frame object of tile 4, so moving that frame affects both. Cell 6 lies just
    // right of the window at first and comes into view with the scroll by 8. The scroll by 9 is
    // off the cell grid but on whole pixels, so the picture still serves.
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a cell's tile written into the data", [&] { m->_data[21] = 3; }},
        {"a cell emptied in the data", [&] { m->_data[0] = 0; }},
        {"a cell past the window", [&] { m->_data[6] = 4; }},
        {"a tile hidden", [&] { tile(2)->visible = false; }},
        {"the tile shown again", [&] { tile(2)->visible = true; }},
        {"a tile given another's frame", [&] { tile(2)->frame = tile(4)->frame; }},
        {"a frame moved in the sheet", [&] { tile(4)->frame->frame->x = 40; }},
        {"a frame cut smaller", [&] { tile(3)->frame->frame->width = 4; }},
        {"the frame whole again", [&] { tile(3)->frame->frame->width = 8; }},
        {"the sheet's pixels",
         [&] { m->graphic->bitmap->fillRect(kit::geom::Rectangle(8, 0, 8, 8), 0xFF00FF00u); }},
        {"a cell flipped", [&] { m->_cellFlips.assign(20 * 10, 0), m->_cellFlips[22] = 1; }},
        {"the flips gone", [&] { m->_cellFlips.clear(); }},
        {"a column on", [&] { camera->scroll->set(8, 0); }},
        {"a pixel on", [&] { camera->scroll->set(9, 0); }},
        {"a row down", [&] { camera->scroll->set(9, 8); }},
        {"a tile set through the map", [&] { m->setTile(3, 2, 5); }},
        {"the map loaded again", [&] { m->loadMapFromArray(cells, 20, 10, sheet(6), 8, 8); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        compare();
        // With nothing changed the held picture is reused, which would show a cell that was noted
        // as painted but was not.
        compare();  // and again, unchanged
    }
    // One comparison at the start and two for each of the 17 changes make 35. The cut frame and
    // the flip each fall back to quads in both of theirs, which leaves 31.
    EXPECT_EQ(pictured, 1 + 2 * 17 - 4) << "the picture drew all but the frames of a cut frame or a flip";
}
