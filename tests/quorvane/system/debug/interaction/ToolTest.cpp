/*
 * Checks what the debugger's tools share: the defaults of a bare tool, the tooltip and look of a
 * button, and whether a click makes a tool active or merely flips its button. All but the bare
 * tool come from the window the fixture builds, so they already have their buttons. Where a button
 * depends on the selection or on debug drawing, a test changes those first, runs a frame and then
 * reads the button. Clicks go straight to the button's handlers, a down followed by an up.
 */
#include <gtest/gtest.h>

#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/interaction/tools/LogBitmap.h"
#include "quorvane/system/debug/interaction/tools/Mover.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"
#include "quorvane/system/debug/interaction/tools/ToggleBounds.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"
#include "quorvane/system/debug/interaction/tools/TrackObject.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ToolsWorld;

namespace {

struct ToolTest : ::testing::Test, ToolsWorld {
    // Looks the tooltip up by its owner in the shared list. A button without one gives "(none)",
    // so a failed comparison says what is missing.
    static std::string tooltipOf(const std::shared_ptr<quorvane::system::ui::QvSystemButton>& button) {
        for (const auto& tooltip : Tooltip::_tooltips)
            if (tooltip->get_owner() == button.get()) return tooltip->textField->get_text();
        return "(none)";
    }
};

TEST_F(ToolTest, AFreshToolHasOnlyItsPlaceholderName) {
    // Built directly rather than by the window, so nothing has given it a button or a cursor.
    Tool tool;
    EXPECT_EQ(tool.getName(), "(Unknown tool)");
    EXPECT_EQ(tool.button, nullptr);
    EXPECT_EQ(tool.cursor, nullptr);
    EXPECT_EQ(tool.cursorInUse, "");
    EXPECT_FALSE(tool.isActive());
}

TEST_F(ToolTest, TooltipsAreTheNameWithTheShortcutInParentheses) {
    EXPECT_EQ(tooltipOf(tool<Mover>()->button), "Mover (Ctrl)");
    EXPECT_EQ(tooltipOf(tool<Pointer>()->button), "Pointer");
    EXPECT_EQ(tooltipOf(tool<TrackObject>()->button), "Track object");
}

TEST_F(ToolTest, ANewButtonIsToggledAtThirtyPercent) {
    auto button = tool<TrackObject>()->button;
    EXPECT_TRUE(button->toggled);
    EXPECT_TRUE(button->toggleMode);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.3);
    EXPECT_FALSE(tool<ToggleBounds>()->button->toggleMode);
}

TEST_F(ToolTest, UseDefaultCursorEmptiesTheNameInUse) {
    auto pointer = tool<Pointer>();
    pointer->setCursorInUse("transformRotate");
    EXPECT_EQ(pointer->cursorInUse, "transformRotate");
    pointer->useDefaultCursor();
    EXPECT_EQ(pointer->cursorInUse, "");
    // A second call with the name already empty must change nothing.
    pointer->useDefaultCursor();
    EXPECT_EQ(pointer->cursorInUse, "");
}

TEST_F(ToolTest, SimpleButtonsFollowDebugDrawAndTheLivingSelection) {
    auto bounds = tool<ToggleBounds>()->button;
    auto log = tool<LogBitmap>()->button;
    // Starts alive, so adding it to the selection is enough to enable the buttons that need a
    // living object.
    auto a = sprite(0, 0);
    struct Row {
        const char* name;
        bool drawDebug;
        bool selectLiving;
        bool boundsOn;
        bool logOn;
    } rows[] = {
        {"nothing selected", true, false, false, false},
        {"debug draw off", false, true, false, true},
        {"debug draw on, one living", true, true, true, true},
    };
    // The rows tell two conditions apart: the bounds button needs debug drawing and a living
    // selected object, the log button just the object. Clearing the selection first keeps one
    // row's sprite out of the next.
    for (const Row& row : rows) {
        QvG::debugger->set_drawDebug(row.drawDebug);
        window->clearSelection();
        if (row.selectLiving) window->selectedItems->add(a);
        frame();
        EXPECT_EQ(bounds->enabled, row.boundsOn) << row.name;
        EXPECT_EQ(bounds->mouseEnabled, row.boundsOn) << row.name;
        EXPECT_DOUBLE_EQ(bounds->get_alpha(), row.boundsOn ? 0.3 : 0.1) << row.name;
        EXPECT_EQ(log->enabled, row.logOn) << row.name;
        EXPECT_DOUBLE_EQ(log->get_alpha(), row.logOn ? 0.3 : 0.1) << row.name;
    }
    // A dead selection counts as none.
    a->kill();
    // The last row left debug drawing on and the sprite selected, so its death is the one thing
    // that changed.
    frame();
    EXPECT_FALSE(log->enabled);

    // Their clicks only flip the button.
    a->revive();
    // Enables the buttons again before the click below.
    frame();
    kit::events::Event down("mouseDown"), up("mouseUp");
    bounds->onMouseDown(down);
    bounds->onMouseUp(up);
    EXPECT_EQ(window->activeTool, nullptr);
    EXPECT_FALSE(bounds->toggled);
}

TEST_F(ToolTest, TrackObjectBecomesActiveByItsButtonWithItsOwnCursor) {
    auto track = tool<TrackObject>();
    kit::events::Event down("mouseDown"), up("mouseUp");
    track->button->onMouseDown(down);
    track->button->onMouseUp(up);
    EXPECT_EQ(window->activeTool, track);
    // Full opacity marks the active tool, against 0.3 for a button at rest.
    EXPECT_DOUBLE_EQ(track->button->get_alpha(), 1.0);
    EXPECT_EQ(track->cursor, Icon::watch);
    // Active while the window is shown, even with the debugger hidden.
    QvG::debugger->set_visible(false);
    EXPECT_TRUE(track->isActive());
    // A second click on the active tool's button puts the tool down and leaves no tool active.
    track->button->onMouseDown(down);
    track->button->onMouseUp(up);
    EXPECT_EQ(window->activeTool, nullptr);
}

}  // namespace
