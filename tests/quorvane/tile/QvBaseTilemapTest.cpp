#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/tile/QvTile.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/quorvane/tile/TileFixture.h"

namespace {

using quorvane::QvG;
using quorvane::math::QvPoint;
using quorvane::tile::QvTilemapAutoTiling;
using Cells = std::vector<int>;

class QvBaseTilemapTest : public qvtile::TileFixture {};

TEST_F(QvBaseTilemapTest, ArrayLoadsClampNegativesAndKeepTheCallersList) {
    const Cells given{1, -3, 2};
    auto m = loaded(given, 3, 1);
    EXPECT_EQ(m->getData(), (Cells{1, 0, 2}));
    EXPECT_EQ(given[1], -3);
    auto seven = loaded({1, 1, 1, 1, 1, 1, 1}, 3, 2);
    EXPECT_EQ(seven->totalTiles, 7);
    auto rows = map();
    rows->loadMapFrom2DArray({}, sheet(4), 8, 8);
    EXPECT_EQ(rows->totalTiles, 0);
    EXPECT_EQ(rows->widthInTiles, 0);
}

TEST_F(QvBaseTilemapTest, CsvTexts) {
    struct Case {
        const char* name;
        std::string text;
        Cells cells;
        int width, height;
        const char* error;
    } cases[] = {
        {"example", "1,2,3,\n4,5,6\r\n\n  7,8,9 ", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3, nullptr},
        {"prefixes", " 4,0x1F,5a", {4, 31, 5}, 3, 1, nullptr},
        {"long row", "1,2\n3,4,5", {1, 2, 3, 4}, 2, 2, nullptr},
        {"empty", "", {}, 0, 0, nullptr},
        {"missing cell", "1,2\n3", {}, 0, 0, "String in row 1, column 1 is not a valid integer: \"null\""},
        {"empty cell", "1,,2", {}, 0, 0, "String in row 0, column 1 is not a valid integer: \"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = loaded({9, 9}, 2, 1);
        if (c.error) {
            try {
                m->loadMapFromCSV(c.text, sheet(4), 8, 8);
                ADD_FAILURE() << "no error";
            } catch (const runtime::Error& e) {
                EXPECT_EQ(e.message(), c.error);
            }
            // A bad cell leaves the loaded map as it was.
            EXPECT_EQ(m->getData(), (Cells{9, 9}));
            EXPECT_EQ(m->widthInTiles, 2);
            EXPECT_EQ(m->heightInTiles, 1);
            continue;
        }
        m->loadMapFromCSV(c.text, sheet(4), 8, 8);
        EXPECT_EQ(m->getData(), c.cells);
        EXPECT_EQ(m->widthInTiles, c.width);
        EXPECT_EQ(m->heightInTiles, c.height);
    }
}

TEST_F(QvBaseTilemapTest, IndicesOfTheLoadModes) {
    auto m = map();
    m->loadMapFromArray({0, 1}, 2, 1, sheet(4), 8, 8, QvTilemapAutoTiling::OFF, -5, 2, 3);
    EXPECT_EQ(m->_startingIndex, 0);
    EXPECT_EQ(m->_drawIndex, 2);
    EXPECT_EQ(m->_collideIndex, 3);
    m->loadMapFromArray({0, 1}, 2, 1, sheet(16), 8, 8, QvTilemapAutoTiling::AUTO, -5, 2, 3);
    EXPECT_EQ(m->_startingIndex, 1);
    EXPECT_EQ(m->_drawIndex, 1);
    EXPECT_EQ(m->_collideIndex, 1);
}

TEST_F(QvBaseTilemapTest, RemapAndRandomChoices) {
    auto m = map();
    m->setCustomTileMappings(Cells{0, 5, 6});
    m->loadMapFromArray({1, 2, 7}, 3, 1, sheet(8), 8, 8);
    EXPECT_EQ(m->getData(), (Cells{5, 6, 7}));
    for (auto [r, expected] : {std::pair{0.5, 11}, std::pair{0.25, 10}}) {
        m->setCustomTileMappings(std::nullopt, Cells{3}, std::vector<Cells>{{10, 11}}, [r = r] { return r; });
        m->loadMapFromArray({3, 1}, 2, 1, sheet(12), 8, 8);
        EXPECT_EQ(m->getData(), (Cells{expected, 1})) << r;
    }
    try {
        m->setCustomTileMappings(std::nullopt, Cells{3}, std::vector<Cells>{});
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(
            e.message(),
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
    }
    EXPECT_EQ(m->_randomIndices, Cells{3});
    // A listed index without its choices keeps its value.
    m->loadMapFromArray({3, 1}, 2, 1, sheet(12), 8, 8);
    EXPECT_EQ(m->getData(), (Cells{3, 1}));
}

TEST_F(QvBaseTilemapTest, AutoTiling) {
    using M = QvTilemapAutoTiling;
    struct Case {
        const char* name;
        M mode;
        int width;
        Cells cells, expected;
    } cases[] = {
        {"all auto", M::AUTO, 3, Cells(9, 1), Cells(9, 16)},
        {"all full", M::FULL, 3, Cells(9, 1), Cells(9, 47)},
        {"centre", M::ALT, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"centre full", M::FULL, 3, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"middle row", M::AUTO, 3, {0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 0, 0, 11, 11, 11, 0, 0, 0}},
        {"ring auto", M::AUTO, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, {16, 12, 16, 14, 0, 8, 16, 15, 16}},
        {"ring alt", M::ALT, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, {9, 12, 2, 14, 0, 8, 5, 15, 3}},
        {"ring full", M::FULL, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}, {45, 37, 42, 43, 0, 13, 46, 32, 34}},
        {"block full",
         M::FULL,
         4,
         {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0},
         {0, 0, 0, 0, 0, 11, 27, 0, 0, 13, 43, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = map();
        m->loadMapFromArray(c.cells, c.width, static_cast<int>(c.cells.size()) / c.width, sheet(48), 8, 8,
                            c.mode);
        EXPECT_EQ(m->getData(), c.expected);
    }
}

// Three cells (12 bytes) of a row INT_MAX tiles wide: the neighbour below and the right-hand
// diagonals lie past the largest int, and the row tiles as a row four wide whose last cell is empty.
TEST_F(QvBaseTilemapTest, AutoTilingARowAsWideAsAnInt) {
    for (const auto mode : {QvTilemapAutoTiling::AUTO, QvTilemapAutoTiling::ALT, QvTilemapAutoTiling::FULL}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto narrow = map();
        narrow->loadMapFromArray({1, 1, 1, 0}, 4, 1, sheet(48), 8, 8, mode);
        auto wide = map();
        wide->loadMapFromArray({1, 1, 1}, INT_MAX, 1, sheet(48), 8, 8, mode);
        ASSERT_EQ(wide->totalTiles, 3);
        EXPECT_EQ(wide->_data, Cells(narrow->_data.begin(), narrow->_data.begin() + 3));
        EXPECT_TRUE(wide->setTile(2, 0, 0));
        EXPECT_TRUE(narrow->setTile(2, 0, 0));
        EXPECT_EQ(wide->_data, Cells(narrow->_data.begin(), narrow->_data.begin() + 3));
    }
}

TEST_F(QvBaseTilemapTest, WritingInAutoModeRetilesTheNeighbours) {
    auto m = map();
    m->loadMapFromArray(Cells(9, 1), 3, 3, sheet(16), 8, 8, QvTilemapAutoTiling::AUTO);
    EXPECT_TRUE(m->setTile(1, 1, 0));
    EXPECT_EQ(m->getData(), (Cells{16, 12, 16, 14, 0, 8, 16, 15, 16}));
    EXPECT_FALSE(m->setTile(3, 0, 1));
}

TEST_F(QvBaseTilemapTest, CellsOfAMapAt100By50) {
    auto m = loaded(Cells(50, 1), 10, 5);
    m->setPosition(100, 50);
    EXPECT_EQ(m->getColumnAt(99.5), -1);
    EXPECT_EQ(m->getColumnAt(99.5, true), 0);
    EXPECT_EQ(m->getColumnAt(100), 0);
    EXPECT_EQ(m->getColumnAt(179.9), 9);
    EXPECT_EQ(m->getColumnAt(180), 10);
    EXPECT_EQ(m->getColumnAt(180, true), 9);
    EXPECT_EQ(m->getRowAt(90), 5);
    EXPECT_EQ(m->getRowAt(90, true), 4);
    EXPECT_FALSE(m->rowExistsAt(90));
    EXPECT_EQ(m->getMapIndexAt(125, 67), 23);
    EXPECT_EQ(m->getMapIndexAt(99, 67), -1);
    EXPECT_EQ(m->getColumnPos(3), 124);
    EXPECT_EQ(m->getColumnPos(3, true), 128);
    QvPoint* mid = m->getTileCoordsByIndex(23);
    QvPoint* edge = m->getTileCoordsByIndex(23, false);
    EXPECT_EQ(mid->x, 128);
    EXPECT_EQ(mid->y, 70);
    EXPECT_EQ(edge->x, 124);
    EXPECT_EQ(edge->y, 66);
    mid->put();
    edge->put();
    EXPECT_EQ(m->getTileCoordsByIndex(50), nullptr);
    EXPECT_EQ(m->getTileByIndex(50), -1);
    EXPECT_EQ(m->getTile(10, 0), -1);
    EXPECT_TRUE(m->setTileByIndex(5, 7, false));
    EXPECT_EQ(m->getTileByIndex(5), 7);
    EXPECT_EQ(m->getAllMapIndices(7), Cells{5});
    EXPECT_EQ(m->getTileInstances(3), std::nullopt);
    EXPECT_TRUE(m->getAllMapIndices(3).empty());
}

TEST_F(QvBaseTilemapTest, TilePropertiesAndTheirErrors) {
    qvtest::LogCapture errors{QvG::log->styles->error};
    auto m = loaded({0, 1, 15}, 3, 1, 16);
    ASSERT_EQ(m->_tileObjects.size(), 16u);
    m->setTileProperties(14, 0x1111, {}, nullptr, 3);
    m->setTileProperties(15, 0x0100);
    m->setTileProperties(5, 0, {}, nullptr, 0);
    auto empty = map();
    empty->setTileProperties(1);
    m->setTileProperties(-1);
    m->setTileProperties(2, 0x0001, {}, nullptr, INT_MAX);  // the end is counted past 32 bits
    ASSERT_EQ(errors.messages.size(), 4u);
    EXPECT_EQ(errors.messages[0], "Cannot setTileProperties of tiles 14-16 when there are only 16 tiles.");
    EXPECT_EQ(
        errors.messages[1],
        "Cannot setTileProperties of tile 1 when tilemap does not contain any tiles. This may be due to an "
        "invalid graphic.");
    EXPECT_EQ(errors.messages[2], "Cannot setTileProperties of tile -1: tile indices start at 0.");
    EXPECT_EQ(errors.messages[3],
              "Cannot setTileProperties of tiles 2-2147483648 when there are only 16 tiles.");
    EXPECT_EQ(m->_tileObjects[14]->allowCollisions, 0x1111);
    EXPECT_EQ(m->_tileObjects[15]->allowCollisions, 0x0100);
    EXPECT_EQ(m->_tileObjects[5]->allowCollisions, 0);
    EXPECT_EQ(m->_tileObjects[6]->allowCollisions, 0x1111);
    EXPECT_EQ(m->_tileObjects[2]->allowCollisions, 0x1111);
    // Index 0 lies below the collide index; 20 has no tile object.
    m->setTileByIndex(0, 20, false);
    EXPECT_EQ(m->getData(true), (Cells{0, 1, 1}));
    EXPECT_EQ(m->getTileCollisions(0), 0);
}

TEST_F(QvBaseTilemapTest, AmbiIterator) {
    struct Case {
        int start, end;
        bool inclusive;
        Cells values;
    } cases[] = {{2, 5, true, {2, 3, 4, 5}}, {5, 2, true, {5, 4, 3, 2}}, {2, 5, false, {2, 3, 4}},
                 {3, 3, true, {3}},          {3, 3, false, {}},          {-2, 1, true, {-2, -1, 0, 1}},
                 {1, -2, false, {1, 0, -1}}};
    for (const auto& c : cases) {
        Cells got;
        for (auto it = quorvane::tile::_QvBaseTilemap::AmbiIntIterator::iter(c.start, c.end, c.inclusive);
             it.hasNext();)
            got.push_back(it.next());
        EXPECT_EQ(got, c.values) << c.start << " " << c.end;
    }
}

}  // namespace
