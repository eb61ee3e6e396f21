// The reference's tactics board (tests/install/calls/TacticsCalls.cpp) does what its pages say: run
// through the game object's steps, a 240 × 160 camera at scale 4 (four window pixels to a game pixel).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/events/MouseEvent.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "tests/install/calls/TacticsCalls.cpp"
#include "tests/quorvane/input/MouseWorld.h"
#include "tests/quorvane/path/GridMap.h"

namespace {

using kit::events::MouseEvent;
using quorvane::QvG;

struct TacticsBoardTest : ::testing::Test {
    TacticsBoardTest() {
        QvG::inputs->list.push_back(world.mouse);
        QvG::switchState(board);
        QvG::game->step();  // the switch
        QvG::cameras->reset(camera);
    }
    // Each action before the step: a number moves the pointer to that window x (y stays 300), "d"
    // and "u" send the right button's down and up where the pointer is.
    void step(const std::vector<std::string>& actions = {}) {
        for (const std::string& action : actions) {
            if (action == "d")
                world.send(MouseEvent::RIGHT_MOUSE_DOWN);
            else if (action == "u")
                world.send(MouseEvent::RIGHT_MOUSE_UP);
            else
                world.moveTo(std::stod(action), 300);
        }
        QvG::game->step();
    }

    quorvane::testbed::MouseWorld world{4};
    std::shared_ptr<quorvane::QvCamera> camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160);
    // 40 × 45 open cells of 8 pixels.
    std::shared_ptr<GridMap> map = GridMap::make(std::vector<std::string>(45, std::string(40, '.')));
    std::shared_ptr<tactics::Board> board = std::make_shared<tactics::Board>(map);
};

// Clicks on the window pixels either side of cell edges, with a scroll of a quarter pixel or an odd
// one, as a camera following a moving sprite leaves it, or of a twelfth, as a drag at zoom 3 leaves
// it. The cell under the raw position is the cell drawn there every time; the whole-pixel world
// position (x, y) is a game pixel late after an edge: half a world pixel at zoom 2, a whole cell at
// zoom 0.5, a third of a world pixel at zoom 3, and on the edge itself where a game pixel's left
// edge is on it.
TEST_F(TacticsBoardTest, TheCellUnderThePointerToTheWindowPixel) {
    struct Click {
        double zoom, scrollX, scrollY;
        int windowX, windowY;
        int column, row;            // the cell drawn under the pixel
        int wholeColumn, wholeRow;  // the cell under the mouse's x and y
    };
    // At zoom 2 (margins 60, 40) world x is windowX / 8 + scrollX + 60; at zoom 0.5 (margins -120,
    // -80) it is windowX / 2 + scrollX - 120; at zoom 3 (margins 80, 160 / 3) windowX / 12 + scrollX
    // + 80 and windowY / 12 + scrollY + 160 / 3, the scroll 689 / 3 making y 336 at window 636.
    const Click clicks[] = {
        {2, 10.25, 20.25, 13, 29, 8, 7, 8, 7},     // world (71.875, 63.875)
        {2, 10.25, 20.25, 14, 29, 9, 7, 8, 7},     // (72, 63.875): game pixel 3, world 71.75
        {2, 10.25, 20.25, 15, 30, 9, 8, 8, 7},     // (72.125, 64)
        {2, 10.25, 20.25, 16, 32, 9, 8, 9, 8},     // (72.25, 64.25): a whole game pixel again
        {2, 10.25, 20.25, 461, 29, 15, 7, 15, 7},  // (127.875, ...)
        {2, 10.25, 20.25, 462, 29, 16, 7, 15, 7},  // (128, ...)
        {0.5, 121, 81, 13, 13, 0, 0, 0, 0},        // (7.5, 7.5)
        {0.5, 121, 81, 14, 14, 1, 1, 0, 0},        // (8, 8): game pixel 3, world 7
        {0.5, 121, 81, 15, 13, 1, 0, 0, 0},        // (8.5, 7.5)
        {0.5, 121, 81, 16, 16, 1, 1, 1, 1},        // (9, 9)
        {0.5, 121, 81, 397, 13, 24, 0, 24, 0},     // (199.5, ...)
        {0.5, 121, 81, 398, 13, 25, 0, 24, 0},     // (200, ...)
        {3, 10.25, 689.0 / 3, 68, 635, 11, 41, 11, 41},  // (95.9167, 335.9167)
        {3, 10.25, 689.0 / 3, 69, 636, 12, 42, 11, 42},  // (96, 336): game pixel (17, 159), world y 336
        {3, 10.25, 689.0 / 3, 72, 639, 12, 42, 12, 42},  // (96.25, 336.25): game (18, 159)
    };
    for (const Click& click : clicks) {
        camera->set_zoom(click.zoom);
        camera->scroll->set(click.scrollX, click.scrollY);
        world.moveTo(click.windowX, click.windowY);
        world.send(MouseEvent::MOUSE_DOWN);
        QvG::game->step();
        EXPECT_EQ(board->picked, click.row * 40 + click.column)
            << "zoom " << click.zoom << " at " << click.windowX << ", " << click.windowY;
        EXPECT_EQ(map->getMapIndexAt(QvG::mouse->x, QvG::mouse->y), click.wholeRow * 40 + click.wholeColumn)
            << "zoom " << click.zoom << " at " << click.windowX << ", " << click.windowY;
        world.send(MouseEvent::MOUSE_UP);
        QvG::game->step();
    }
}

// Window (100, 60) is game (25, 15), world (25, 15) at zoom 1 and scroll 0: it stays under the
// pointer at every zoom, and the zoom stays between 0.5 and 4.
TEST_F(TacticsBoardTest, TheWheelZoomsAboutThePointer) {
    struct Turn {
        int wheel;
        double zoom, scrollX, scrollY;
    };
    const Turn turns[] = {
        {1, 2, -47.5, -32.5},    // margins 60, 40
        {3, 4, -71.25, -48.75},  // margins 90, 60
        {1, 4, -71.25, -48.75},  // no further
        {-1, 2, -47.5, -32.5},   // back
        {-2, 1, 0, 0},           // the zoom it was made with
        {-1, 0.5, 95, 65},       // margins -120, -80
        {-1, 0.5, 95, 65},       // no further
    };
    world.moveTo(100, 60);
    QvG::game->step();
    for (const Turn& turn : turns) {
        world.send(MouseEvent::MOUSE_WHEEL, turn.wheel);
        QvG::game->step();
        EXPECT_EQ(camera->zoom, turn.zoom) << "wheel " << turn.wheel;
        EXPECT_EQ(camera->scroll->x, turn.scrollX) << "at zoom " << turn.zoom;
        EXPECT_EQ(camera->scroll->y, turn.scrollY) << "at zoom " << turn.zoom;
        const tactics::WorldPoint under = tactics::worldUnder(*QvG::mouse, *camera);
        EXPECT_EQ(under.x, 25) << "at zoom " << turn.zoom;
        EXPECT_EQ(under.y, 15) << "at zoom " << turn.zoom;
    }
}

// At zoom 2 a window pixel is an eighth of a world pixel: world x is windowX / 8 + scroll + 60. The
// map follows the right button from where it went down to where it came up, whatever the pointer
// did before the press and after the release within the frame; the deltas count from the last update.
TEST_F(TacticsBoardTest, TheRightButtonDragsTheMapFromThePress) {
    struct Frame {
        std::vector<std::string> actions;
        double scrollX;
        int deltaScreenX;
    };
    const Frame frames[] = {
        {{"320"}, 0, 40},
        {{"400", "d", "480"}, -10, 20},  // pressed at world 110: 10 dragged, 20 moved since the update
        {{"560"}, -20, 10},
        {{"600", "u", "700"}, -25, 17},  // let go at 600: the move after it leaves the map
        {{}, -25, 0},
        {{"400", "d", "480", "u", "500"}, -37.5, -25},  // pressed at world 85, and let go in the frame...
        {{}, -35, 0},                                   // ...at 480, shown at the next update: 10 in all
    };
    camera->set_zoom(2);
    for (const Frame& frame : frames) {
        step(frame.actions);
        EXPECT_EQ(camera->scroll->x, frame.scrollX) << testing::PrintToString(frame.actions);
        EXPECT_EQ(camera->scroll->y, 0);
        EXPECT_EQ(QvG::mouse->get_deltaScreenX(), frame.deltaScreenX)
            << testing::PrintToString(frame.actions);
    }
}

// 5 × 4 cells: walls '#', the unit at column 2, row 2 (cell 12), another unit at cell 13.
struct TacticsMovesTest : ::testing::Test {
    std::shared_ptr<GridMap> map = GridMap::make({
        "...#.",
        ".#...",
        ".....",
        "..#..",
    });
};

TEST_F(TacticsMovesTest, TheCellsInReachOfABudget) {
    struct Case {
        int budget;
        std::vector<int> taken;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {0, {13}, {12}},
        {2, {13}, {2, 7, 8, 10, 11, 12, 16}},
        {3, {13}, {1, 2, 5, 7, 8, 9, 10, 11, 12, 15, 16}},  // 14 only by way of 13: four steps
        {2, {}, {2, 7, 8, 10, 11, 12, 13, 14, 16, 18}},
    };
    for (const Case& c : cases) {
        const auto moves = tactics::moves(*map, 12, c.budget, c.taken);
        ASSERT_TRUE(moves);
        EXPECT_EQ(tactics::reachable(*moves), c.cells) << "budget " << c.budget;
    }
}

TEST_F(TacticsMovesTest, TheWayToACellInReach) {
    const auto moves = tactics::moves(*map, 12, 3, {13});
    ASSERT_TRUE(moves);
    EXPECT_EQ(moves->distances[9], 3);
    EXPECT_EQ(*moves->getPathIndicesTo(9), (std::vector<int>{12, 7, 8, 9}));
    EXPECT_EQ(moves->getPathIndicesTo(14), nullptr);
    EXPECT_EQ(tactics::moves(*map, 6, 3, {}), nullptr);  // a unit on a wall
}

}  // namespace
