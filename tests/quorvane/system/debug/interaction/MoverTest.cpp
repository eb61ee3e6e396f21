#include <gtest/gtest.h>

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
