#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvane/system/debug/interaction/tools/Mover.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ToolsWorld;

namespace {

constexpr int CTRL = 17;

struct MoverTest : ::testing::Test, ToolsWorld {};

TEST_F(MoverTest, CtrlMovesTheSelectionUnderThePointerToolAndOutlastsTheKey) {
    auto a = sprite(10, 10);
    auto b = sprite(40, 10);
    window->selectedItems->add(a);
    window->setActiveTool(tool<Pointer>());

    key(CTRL, true);
    pointAt(15, 15);
    frame();
    press();
    frame();  // the press frame moves nothing
    EXPECT_EQ(a->x, 10);
    pointAt(20, 18);
    frame();
    EXPECT_EQ(a->x, 15);
    EXPECT_EQ(a->y, 13);
    key(CTRL, false);
    pointAt(22, 18);
    frame();  // the move goes on without Ctrl
    EXPECT_EQ(a->x, 17);
    frame();  // the pointer still: no movement
    EXPECT_EQ(a->x, 17);
    release();
    frame();
    pointAt(40, 40);
    frame();
    EXPECT_EQ(a->x, 17);
    EXPECT_FALSE(tool<Mover>()->get_dragging());
    // The press neither selected anything nor started a rubber band.
    EXPECT_EQ(selected(), std::vector<QvObject*>{a.get()});
    EXPECT_TRUE(std::holds_alternative<_Pointer::State::IDLE>(tool<Pointer>()->state));
    EXPECT_EQ(b->x, 40);
}

// Presses, moves and releases that come together between two updates move the selection as with an
// update after each: from where the press happened up to where the release happened, whatever the
// pointer did after; with the mover active, and with Ctrl under the pointer tool, which then picks
// nothing.
TEST_F(MoverTest, EventsInOneGapMoveAsWithAnUpdateAfterEach) {
    auto a = sprite(10, 10);
    window->selectedItems->add(a);
    struct Row {
        const char* what;
        std::vector<Step> steps;
        double x, y;
    } rows[] = {
        {"press, move", {to(0, 0), down, to(5, -3), gap, up}, 15, 7},
        {"press, move, release", {to(0, 0), down, to(5, -3), up}, 15, 7},
        {"press, move, release, move on", {to(0, 0), down, to(5, -3), up, to(40, 40)}, 15, 7},
        {"moves, release, move on", {to(0, 0), down, gap, to(5, -3), to(8, 2), up, to(40, 40)}, 18, 12},
        {"release, press again, move",
         {to(0, 0), down, gap, to(5, -3), up, to(20, 20), down, to(22, 25), gap, up},
         17,
         12},
        // Both releases in the gap: the first ends the first move where it happened.
        {"release, press again, move, release",
         {to(0, 0), down, gap, to(5, -3), up, to(20, 20), down, to(22, 25), up},
         17,
         12},
    };
    for (const bool ctrl : {false, true}) {
        if (ctrl)
            window->setActiveTool(tool<Pointer>());
        else
            window->setActiveTool(tool<Mover>());
        if (ctrl) key(CTRL, true);
        for (const Row& row : rows) {
            for (const bool slowly : {true, false}) {
                const std::string what =
                    std::string(row.what) + (ctrl ? ", Ctrl" : "") + (slowly ? ", slowly" : ", in one gap");
                a->set_x(10);
                a->set_y(10);
                play(row.steps, slowly);
                EXPECT_EQ(a->x, row.x) << what;
                EXPECT_EQ(a->y, row.y) << what;
                EXPECT_FALSE(tool<Mover>()->get_dragging()) << what;
                EXPECT_EQ(selected(), std::vector<QvObject*>{a.get()}) << what;
                EXPECT_TRUE(std::holds_alternative<_Pointer::State::IDLE>(tool<Pointer>()->state)) << what;
            }
        }
    }
}

TEST_F(MoverTest, TheActiveMoverDragsWithoutAModifierAndSkipsEmptySlots) {
    auto a = sprite(10, 10);
    auto b = sprite(40, 10);
    window->selectedItems->add(a);
    window->selectedItems->add(b);
    window->selectedItems->remove(a);
    window->setActiveTool(tool<Mover>());
    drag(0, 0, 5, -3);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(b->x, 45);
    EXPECT_EQ(b->y, 7);
}

}  // namespace
