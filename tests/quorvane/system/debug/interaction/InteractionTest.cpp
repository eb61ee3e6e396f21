/*
 * Exercises the debugger's tool window: its button grid, the active tool, pointer and key flags,
 * the cursor image, picking, drawing of the selection and teardown. Pointer events are noted as
 * they arrive and become flags for the tools when frame runs an update, so the tests send events
 * first, run updates, and compare what a ProbeTool recorded in each. Choosing a tool turns the
 * engine mouse off; dropping the tool, hiding the window or destroying it turns the mouse on
 * again.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kit/display/DisplayObject.h"
#include "kit/display/Graphics.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvSubState.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/debug/interaction/tools/Eraser.h"
#include "quorvane/system/debug/interaction/tools/LogBitmap.h"
#include "quorvane/system/debug/interaction/tools/Mover.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"
#include "quorvane/system/debug/interaction/tools/ToggleBounds.h"
#include "quorvane/system/debug/interaction/tools/TrackObject.h"
#include "quorvane/system/debug/interaction/tools/Transform.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug::interaction;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ProbeTool;
using quorvane::testbed::ToolsWorld;

namespace {

// ToolsWorld is a base, so tests call its helpers directly, and each test starts with a new one.
struct InteractionTest : ::testing::Test, ToolsWorld {};

struct Place {
    double x, y;
};

// Tools without a button are left out, so index i stands for the i-th button and not for the i-th
// tool.
std::vector<Place> buttonPlaces(const Interaction& window) {
    std::vector<Place> places;
    for (const auto& tool : window.get_tools())
        if (tool->button) places.push_back({tool->button->get_x(), tool->button->get_y()});
    return places;
}

TEST_F(InteractionTest, SixButtonsInRowsOfTwoAndAWindowOf60By85) {
    const auto& tools = window->get_tools();
    ASSERT_EQ(tools.size(), 7u);
    const char* names[] = {
        "Pointer",     "Mover", "Eraser", "Transform", "Toggle Debug Draw", "Log selected bitmaps",
        "Track object"};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(tools[i]->getName(), names[i]) << i;
    EXPECT_EQ(tools[2]->button, nullptr);
    // Columns are 25 apart from x 10 and rows 20 apart from y 20. The eraser takes no cell, so the
    // third one, at (10, 40), belongs to Transform.
    const std::vector<Place> want{{10, 20}, {35, 20}, {10, 40}, {35, 40}, {10, 60}, {35, 60}};
    auto got = buttonPlaces(*window);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "button " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "button " << i;
    }
    EXPECT_EQ(window->get_x(), 2);
    EXPECT_EQ(window->get_y(), 100);
    // Shown bounds: the title starts a pixel above the window and the shadow hangs two under its 85.
    // The box is the shadow's width (the title's own width follows the debugger font's glyphs).
    EXPECT_EQ(window->getChildAt(0)->get_width(), 60);
    EXPECT_EQ(window->get_height(), 88);
    EXPECT_EQ(window->activeTool, nullptr);
    // The first tool that fits the type is returned, so asking for the base class gives the first
    // in the list.
    EXPECT_EQ(window->getTool<Tool>(), tools[0]);
    EXPECT_EQ(window->getTool<Eraser>(), tools[2]);

    // 25 x 1073741824 + 10 rows' height wraps to 32 bits, as the window's whole-pixel size does.
    window->resizeByTotal(INT_MAX);
    EXPECT_EQ(window->getChildAt(0)->get_width(), 60);
    // INT_MAX buttons in twos need 1073741824 rows, which is 2^30. 25 x 2^30 is six times 2^32
    // with 2^30 left over, so 1073741824 + 10 remains, and title and shadow add 3.
    EXPECT_EQ(window->get_height(), 1073741834 + 3);
}

TEST_F(InteractionTest, RemovingAToolMovesTheLaterButtonsUpAndShrinksTheWindow) {
    // The eraser has no button, so the grid and the height stay as they were: 25 x 3 + 10, plus 3
    // for title and shadow.
    window->removeTool(tool<Eraser>());
    EXPECT_EQ(window->get_tools().size(), 6u);
    EXPECT_EQ(window->get_height(), 88);

    auto mover = tool<Mover>();
    window->removeTool(mover);
    EXPECT_EQ(mover->button->get_parent(), nullptr);
    const std::vector<Place> want{{10, 20}, {35, 20}, {10, 40}, {35, 40}, {10, 60}};
    auto got = buttonPlaces(*window);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << "button " << i;
        EXPECT_EQ(got[i].y, want[i].y) << "button " << i;
    }
    // Leaves four buttons in two rows: 25 x 2 + 10 = 60, plus the same 3.
    window->removeTool(tool<Transform>());
    EXPECT_EQ(window->get_height(), 63);  // two rows
    window->removeTool(mover);            // no longer there: nothing happens
    EXPECT_EQ(window->get_tools().size(), 4u);
}

TEST_F(InteractionTest, OneActiveToolAtATimeAndTheEngineMouseOffWhileInUse) {
    auto pointer = tool<Pointer>();
    auto mover = tool<Mover>();
    // The dimmed 0.3 marks a tool that isn't active; the active one has 1.0.
    EXPECT_DOUBLE_EQ(pointer->button->get_alpha(), 0.3);

    window->setActiveTool(pointer);
    EXPECT_DOUBLE_EQ(pointer->button->get_alpha(), 1.0);
    EXPECT_FALSE(QvG::mouse->enabled);

    window->setActiveTool(mover);
    EXPECT_EQ(window->activeTool, mover);
    EXPECT_DOUBLE_EQ(pointer->button->get_alpha(), 0.3);
    // On these buttons toggled goes with the dimmed look, so true means that the tool is off.
    EXPECT_TRUE(pointer->button->toggled);
    EXPECT_DOUBLE_EQ(mover->button->get_alpha(), 1.0);

    // Choosing the active tool again leaves none.
    window->setActiveTool(mover);
    EXPECT_EQ(window->activeTool, nullptr);
    EXPECT_DOUBLE_EQ(mover->button->get_alpha(), 0.3);
    EXPECT_TRUE(QvG::mouse->enabled);

    window->setActiveTool(pointer);
    // Hiding the window has to drop the tool too, or the engine mouse would stay off with no
    // window in sight to turn it on.
    window->toggleVisible();
    EXPECT_FALSE(window->get_visible());
    EXPECT_EQ(window->activeTool, nullptr);
    EXPECT_TRUE(QvG::mouse->enabled);
}

TEST_F(InteractionTest, PressesOnTheDebuggerAreIgnoredButEveryReleaseCounts) {
    auto probe = std::make_shared<ProbeTool>();
    window->addTool(probe);
    auto inside = std::make_shared<kit::display::Sprite>();
    // A child of the debugger's root, so that events aimed at it count as landing on the debugger.
    root->addChild(inside);

    mouse(kit::events::MouseEvent::MOUSE_DOWN, inside.get());
    EXPECT_FALSE(window->pointerPressed);
    EXPECT_FALSE(window->pointerJustPressed);
    press();
    EXPECT_TRUE(window->pointerPressed);
    frame();
    // This release lands on the debugger and still ends the press made outside it; ignoring it
    // would leave the button held.
    mouse(kit::events::MouseEvent::MOUSE_UP, inside.get());
    EXPECT_FALSE(window->pointerPressed);
    frame();
    frame();
    // One entry for each update: the first shows the press, the second the release, the third
    // neither.
    EXPECT_EQ(probe->justPressed, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(probe->justReleased, (std::vector<bool>{false, true, false}));
}

TEST_F(InteractionTest, AClickBetweenTwoUpdatesIsPressedInOneAndReleasedInTheNext) {
    auto probe = std::make_shared<ProbeTool>();
    window->addTool(probe);
    press();
    release();
    // The release waits because no update has seen the press yet; without that, a quick click
    // would go unnoticed.
    EXPECT_TRUE(window->pointerPressed);
    frame();
    frame();
    // Held, then released and pressed again before the next: the release comes first, in the same
    // update.
    press();
    frame();
    release();
    press();
    frame();
    frame();
    // Five updates: the press, its delayed release, the new press, then release and press
    // together, and last the button simply held. That is why the fourth entry is true in all three
    // lists.
    EXPECT_EQ(probe->justPressed, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(probe->justReleased, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(probe->pressed, (std::vector<bool>{true, false, true, true, true}));
}

// The window reads the button as the engine mouse reads its own, update by update, from the same
// stage events: a release with no press held and a second press while one is show nothing.
TEST_F(InteractionTest, TheButtonReadsAsTheMousesUpdateByUpdate) {
    using Flags = std::vector<bool>;
    // Steps mix events with gaps, and a gap is one update, so a flag list has as many entries as
    // its row has gaps.
    struct Row {
        const char* what;
        std::vector<Step> steps;
        Flags justPressed, justReleased, pressed;
    } rows[] = {
        {"a click in one gap", {down, up, gap, gap, gap}, {true, false, false}, {false, true, false},
         {true, false, false}},
        {"a release with no press", {up, gap, down, gap, up, gap}, {false, true, false}, {false, false, true},
         {false, true, false}},
        {"a second press while held", {down, gap, down, gap, up, gap}, {true, false, false},
         {false, false, true}, {true, true, false}},
        {"two clicks in one gap", {down, up, down, gap, up, gap, gap}, {true, false, false},
         {false, true, false}, {true, false, false}},
    };
    // In the last row the three events before the first gap read as a single press, and one
    // release follows an update later.
    for (const Row& row : rows) {
        auto probe = std::make_shared<ProbeTool>();
        window->addTool(probe);
        Flags mouseJustPressed, mouseJustReleased, mousePressed;
        for (const Step& step : row.steps) {
            if (step.kind == Step::Down) press();
            if (step.kind == Step::Up) release();
            if (step.kind != Step::Gap) continue;
            // Updated by hand just before the window's own update, so both have the same events
            // since the last gap to go by.
            QvG::mouse->update();
            mouseJustPressed.push_back(QvG::mouse->get_justPressed());
            mouseJustReleased.push_back(QvG::mouse->get_justReleased());
            mousePressed.push_back(QvG::mouse->get_pressed());
            frame();
        }
        EXPECT_EQ(mouseJustPressed, row.justPressed) << row.what << ", the mouse";
        EXPECT_EQ(mouseJustReleased, row.justReleased) << row.what << ", the mouse";
        EXPECT_EQ(mousePressed, row.pressed) << row.what << ", the mouse";
        EXPECT_EQ(probe->justPressed, row.justPressed) << row.what << ", the window";
        EXPECT_EQ(probe->justReleased, row.justReleased) << row.what << ", the window";
        EXPECT_EQ(probe->pressed, row.pressed) << row.what << ", the window";
        // A new row brings its own probe, so the old one is taken out and stops recording.
        window->removeTool(probe);
    }
}

TEST_F(InteractionTest, AKeyReleasedBetweenUpdatesReadsJustPressedInTheSecondUpdateAfter) {
    auto probe = std::make_shared<ProbeTool>();
    window->addTool(probe);
    key(65, true);
    frame();  // 1
    EXPECT_TRUE(window->keyPressed(65));
    key(65, false);
    EXPECT_FALSE(window->keyPressed(65));
    frame();  // 2
    frame();  // 3
    frame();  // 4
    // The key is held in update 1 and let go after it, yet the flag comes in update 3 and lasts
    // for that one alone. Holding a key down is thus not enough to make a tool act.
    EXPECT_EQ(probe->keyJust, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(window->keyPressed(66));  // never seen

    // While the debugger is hidden no update works, so turns stand still.
    QvG::debugger->set_visible(false);
    // Read after the debugger was hidden, so the update below is the only thing that could change
    // it.
    const int turn = window->get_turn();
    frame();
    EXPECT_EQ(window->get_turn(), turn);
    // Still the four entries from before: the tools were not updated either.
    EXPECT_EQ(probe->keyJust.size(), 4u);
}

TEST_F(InteractionTest, TheActiveToolsCursorImageReplacesTheMouseCursor) {
    auto pointer = tool<Pointer>();
    QvG::mouse->set_visible(true);
    window->setActiveTool(pointer);
    frame();
    const auto& layer = window->get_customCursor();
    ASSERT_TRUE(layer->get_visible());
    int shown = 0;
    // The registered images are all children of the layer, and one is chosen by showing it and
    // hiding the rest, so exactly one may be visible.
    for (int i = 0; i < layer->get_numChildren(); ++i) {
        auto child = layer->getChildAt(i);
        if (child->get_visible()) {
            ++shown;
            EXPECT_EQ(child->name, "Pointer");
            EXPECT_EQ(child->get_x(), -5);
        }
    }
    EXPECT_EQ(shown, 1);
    // The layer's image stands in for the cursor, so the engine's own and the system's are both
    // off.
    EXPECT_FALSE(QvG::mouse->visible);
    EXPECT_FALSE(QvG::mouse->useSystemCursor);

    // An image name never registered hides them all.
    pointer->setCursorInUse("nothing");
    frame();
    for (int i = 0; i < layer->get_numChildren(); ++i) EXPECT_FALSE(layer->getChildAt(i)->get_visible()) << i;

    // Over the debugger the system cursor comes back; the images keep their visibility.
    pointer->useDefaultCursor();
    frame();
    mouse(kit::events::MouseEvent::MOUSE_OVER, root.get());
    frame();
    EXPECT_TRUE(QvG::mouse->useSystemCursor);
}

TEST_F(InteractionTest, HidingTheWindowBeforeTheDebuggerWasShownPutsBackTheInitialCursor) {
    QvG::mouse->set_visible(true);
    window->setActiveTool(tool<Pointer>());
    window->toggleVisible();
    // No visibility change was dispatched, so no cursor had been saved. What comes back is the
    // initial state with both flags false, not the visible cursor set at the top.
    EXPECT_FALSE(QvG::mouse->visible);
    EXPECT_FALSE(QvG::mouse->useSystemCursor);
    EXPECT_FALSE(window->get_customCursor()->get_visible());
}

TEST_F(InteractionTest, DestroyKeepsTheSelectedObjectsAndGivesTheMouseBack) {
    auto a = sprite(10, 10);
    window->selectedItems->add(a);
    QvG::mouse->set_visible(true);
    QvG::mouse->set_useSystemCursor(true);
    QvG::debugger->visibilityChanged->dispatch();  // saves the cursor as it is
    window->setActiveTool(tool<Pointer>());
    frame();
    ASSERT_FALSE(QvG::mouse->enabled);
    ASSERT_FALSE(QvG::mouse->visible);

    window->destroy();
    // The selection only refers to its objects, so destroying it may neither destroy them nor take
    // them out of the state.
    EXPECT_TRUE(a->exists);
    EXPECT_EQ(a->container, state.get());
    EXPECT_TRUE(QvG::mouse->enabled);
    EXPECT_TRUE(QvG::mouse->visible);
    EXPECT_TRUE(QvG::mouse->useSystemCursor);
    EXPECT_EQ(window->selectedItems, nullptr);
    EXPECT_TRUE(window->get_tools().empty());
    // The stage no longer reaches the window, and its update does nothing.
    window->pointerPressed = false;
    press();
    EXPECT_FALSE(window->pointerPressed);
    frame();
    EXPECT_TRUE(QvG::mouse->enabled);
}

TEST_F(InteractionTest, AfterDestroyTheStageNoLongerDragsTheWindow) {
    kit::events::Event enter(kit::events::Event::ENTER_FRAME);
    window->dispatchEvent(enter);  // the window base finds its stage
    // Presses at local (8, 5) of the window at (2, 100), which is in its header, and lets go dx
    // further right; 20 takes x from 2 to 22.
    auto dragHeaderBy = [&](double dx) {
        pointAt(10, 105);
        mouse(kit::events::MouseEvent::MOUSE_DOWN, window.get());
        pointAt(10 + dx, 105);
        release();
    };
    dragHeaderBy(20);
    EXPECT_EQ(window->get_x(), 22);
    window->destroy();
    dragHeaderBy(20);
    EXPECT_EQ(window->get_x(), 22);
}

// Picking, on a 10 × 10 sprite at (10, 10) and one at (15, 15) over it.
TEST_F(InteractionTest, PickingFindsTheTopmostFirstAndSearchesGroupsNotListsThem) {
    auto under = sprite(10, 10);
    auto group = keep(std::make_shared<group::QvTypedGroup<QvBasic>>());
    state->add(group);
    auto over = sprite(15, 15, 10, 10, group.get());
    auto spriteGroup = keep(group::QvSpriteGroup::make(40, 40));
    state->add(spriteGroup);
    auto inGroup = keep(QvSprite::make(40, 40));
    inGroup->makeGraphic(4, 4, 0xFF00FF00);
    spriteGroup->add(inGroup);

    math::QvRect* area = math::QvRect::get(0, 0, 100, 100);
    auto items = window->getItemsWithinState(state.get(), area);
    // Three and not five: both groups are searched, but they are not results themselves.
    ASSERT_EQ(items.size(), 3u);
    // What was added last is drawn on top and comes first.
    EXPECT_EQ(items[0], inGroup);
    EXPECT_EQ(items[1], over);
    EXPECT_EQ(items[2], under);

    // The area from 16 to 18 lies within both sprites, 10 to 20 and 15 to 25, so their order
    // decides.
    area->set(16, 16, 2, 2);
    EXPECT_EQ(window->getTopItemWithinState(state.get(), area), over);
    // A hidden group hides its members, whatever their own flags.
    group->visible = false;
    EXPECT_EQ(window->getTopItemWithinState(state.get(), area), under);
    // Boxes that only touch do not overlap.
    area->set(20, 20, 5, 5);
    EXPECT_EQ(window->getTopItemWithinState(state.get(), area), nullptr);
    area->put();
}

TEST_F(InteractionTest, WithASubStateOpenTheTopItemComesOnlyFromIt) {
    auto parentHit = sprite(10, 10);
    auto sub = std::make_shared<QvSubState>();
    state->subState = sub;
    auto subHit = keep(QvSprite::make(12, 12));
    subHit->makeGraphic(10, 10);
    sub->add(subHit);

    math::QvRect* area = math::QvRect::get(0, 0, 5, 5);
    EXPECT_EQ(window->getTopItemWithinState(state.get(), area), nullptr);
    // Now both sprites are within the area, yet the parent's may not be the top item while a
    // sub-state is open.
    area->set(0, 0, 100, 100);
    EXPECT_EQ(window->getTopItemWithinState(state.get(), area), subHit);
    auto items = window->getItemsWithinState(state.get(), area);
    ASSERT_EQ(items.size(), 2u);
    // The full list, unlike the top item, keeps the parent's objects and puts them before those of
    // the sub-state.
    EXPECT_EQ(items[0], parentHit);
    EXPECT_EQ(items[1], subHit);
    area->put();
    subHit->destroy();
    // Detached before the sub-state is destroyed, so the state doesn't go on pointing at a
    // destroyed one.
    state->subState = nullptr;
    sub->destroy();
}

TEST_F(InteractionTest, AClickAreaTestsPixelsAtThePointerAndALargerOneTheBox) {
    auto s = keep(QvSprite::make(10, 10));
    auto bitmap = std::make_shared<kit::display::BitmapData>(10, 10, true, 0x00000000);
    // Pixel (7, 7) of a sprite at (10, 10) shows at (17, 17); the others are fully transparent.
    bitmap->setPixel32(7, 7, 0xFF0000FF);
    s->loadGraphic(bitmap);
    state->add(s);

    // An area of 0 or 1 pixel a side is a click and needs an opaque pixel under the pointer; at 2
    // by 2 it is enough to meet the sprite's box.
    struct Row {
        double px, py, w, h;
        bool hit;
    } rows[] = {
        {12, 12, 0, 0, false},  // a transparent pixel
        {12, 12, 1, 1, false},
        {12, 12, 2, 2, true},  // the box
        {17, 17, 0, 0, true},  // the opaque pixel
    };
    for (const Row& row : rows) {
        // The pixel test goes by the pointer and not by the area, so both are put at the same
        // point.
        pointAt(row.px, row.py);
        math::QvRect* area = math::QvRect::get(row.px, row.py, row.w, row.h);
        EXPECT_EQ(window->getTopItemWithinState(state.get(), area) == s, row.hit) << row.px << " " << row.w;
        area->put();
    }
}

TEST_F(InteractionTest, BlitRenderingFramesEachSelectedObjectHalfAPixelOutsideItsBox) {
    QvG::renderBlit = true;
    QvG::renderTile = false;
    auto blitCamera = std::make_shared<QvCamera>(0, 0, 100, 100, 1);
    // A scroll of 5 moves everything 5 to the left on screen: the sprite at x 20 shows at 15.
    blitCamera->scroll->set(5, 0);
    QvG::camera = blitCamera;
    QvCamera::_defaultCameras = std::make_shared<QvCameraList>(QvCameraList{blitCamera});
    auto a = sprite(20, 20);
    window->selectedItems->add(a);

    window->postDraw();
    std::vector<kit::display::GraphicsDrawRect> rects;
    // Only rectangles are gathered; drawing commands of other kinds are passed over.
    for (const auto& command : util::QvSpriteUtil::flashGfx->__commands())
        if (auto* rect = std::get_if<kit::display::GraphicsDrawRect>(&command)) rects.push_back(*rect);
    ASSERT_EQ(rects.size(), 1u);
    // Half a pixel outside the box: 20 - 5 - 0.5 = 14.5 across and 20 - 0.5 = 19.5 down.
    EXPECT_EQ(rects[0].x, 14.5);
    EXPECT_EQ(rects[0].y, 19.5);
    // The 10-pixel box with half a pixel added on either side.
    EXPECT_EQ(rects[0].width, 11);
    EXPECT_EQ(rects[0].height, 11);
    // The left edge, one pixel wide at 75 %, copied into the camera's buffer.
    EXPECT_NEAR(blitCamera->buffer->getPixel32(14, 25) >> 24, 191, 1);
    // Inside the frame the buffer stays empty: the outline has no fill.
    EXPECT_EQ(blitCamera->buffer->getPixel32(17, 25), 0u);

    a->destroy();
    // The usual camera and default list go back in before the blit camera is destroyed, so neither
    // static still refers to it.
    QvG::camera = camera;
    QvCamera::_defaultCameras = std::make_shared<QvCameraList>(QvCameraList{camera});
    blitCamera->destroy();
}

TEST_F(InteractionTest, TileRenderingHasNoDebugGraphics) {
    QvG::renderTile = true;
    QvG::renderBlit = false;
    EXPECT_EQ(window->getDebugGraphics(), nullptr);
}

}  // namespace
