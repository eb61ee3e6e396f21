/*
 * Drives a debugger window with hand-made events and saved settings, and checks layout, dragging,
 * resizing, stacking, teardown and remembered visibility. A window has to be on the stage and
 * receive one ENTER_FRAME before it listens to the mouse, which is what show does. Pointer tests
 * store a position on the stage, send a move so the window notes whether the header or the handle
 * is under it, and only then press. The second fixture binds a save slot, in which windows that
 * can't be closed find their visibility by an id taken from the static counter windowAmount; both
 * fixtures reset that counter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/Window.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "quorvane/util/QvSave.h"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/util/SaveFixture.h"

namespace {

using kit::events::Event;
using kit::events::MouseEvent;
using kit::geom::Rectangle;
using quorvane::QvG;
using quorvane::system::debug::Icon;
using quorvane::system::debug::Window;
using quorvane::system::ui::QvSystemButton;
using runtime::Dynamic;

// Opens the window's parts to the tests.
struct WindowProbe : Window {
    using Window::_closeButton;
    using Window::_dragging;
    using Window::_header;
    using Window::_height;
    using Window::_id;
    using Window::_overHandle;
    using Window::_overHeader;
    using Window::_resizing;
    using Window::_title;
    using Window::_width;

    // Construction has two steps: init runs only once a shared pointer owns the window. With the
    // default arguments the window has no size, so it is not laid out, and it isn't closable, so
    // it takes an id and a saved visibility.
    static std::shared_ptr<WindowProbe> make(const std::string& title, double width = 0, double height = 0,
                                       std::optional<Rectangle> bounds = std::nullopt, bool closable = false,
                                       bool alwaysOnTop = true,
                                       std::shared_ptr<kit::display::BitmapData> icon = nullptr) {
        std::shared_ptr<WindowProbe> window(new WindowProbe());
        window->Window::init(title, std::move(icon), width, height, true, bounds, closable, alwaysOnTop);
        return window;
    }
    // Takes the indices of the enum below, which rest on the order in which the window adds its
    // children; a child added in the middle shifts the later ones.
    kit::display::DisplayObject& part(int index) const { return *getChildAt(index); }
};

// Children: shadow, body, header, title, handle, then the close button.
enum { SHADOW, BODY, HEADER, TITLE, HANDLE, CLOSE };

class WindowTest : public ::testing::Test {
protected:
    // The counter is static and hands out ids, so without the reset a window's id would depend on
    // the tests run before.
    void SetUp() override { Window::windowAmount = 0; }

    // Puts the window on the stage and lets its first frame hook the mouse.
    void show(const std::shared_ptr<Window>& window) {
        kit::Lib::current->addChild(window);
        Event frame(Event::ENTER_FRAME);
        window->dispatchEvent(frame);
    }
    // Changes the stored position only; the window learns of it with the next move event.
    void pointer(double x, double y) {
        host.stage->__mouseX = x;
        host.stage->__mouseY = y;
    }
    void moveTo(double x, double y) {
        // The position is stored first because the event itself is sent without coordinates.
        pointer(x, y);
        MouseEvent move(MouseEvent::MOUSE_MOVE);
        host.stage->dispatchEvent(move);
    }
    // Goes straight to the target with no hit test, so whether it starts a drag or a resize
    // depends on the last moveTo.
    void press(kit::display::DisplayObject& target) {
        MouseEvent down(MouseEvent::MOUSE_DOWN);
        target.dispatchEvent(down);
    }
    // Sent to the stage to end a drag or resize wherever the pointer is, or to the close button to
    // run its up handler.
    void release(kit::display::DisplayObject& target) {
        MouseEvent up(MouseEvent::MOUSE_UP);
        target.dispatchEvent(up);
    }

    quorvane::testbed::InputStage host;
};

TEST_F(WindowTest, ZeroSizeIsNotLaidOut) {
    auto window = WindowProbe::make("Zero");
    EXPECT_EQ(window->_width, 0);
    EXPECT_EQ(window->_height, 0);
    // Without a layout the parts stay one pixel wide, though the body already sits 15 down, below
    // the header's place.
    EXPECT_EQ(window->part(HEADER).get_width(), 1);
    EXPECT_EQ(window->part(BODY).get_width(), 1);
    EXPECT_EQ(window->part(BODY).get_y(), 15);
    EXPECT_EQ(window->part(SHADOW).get_width(), 1);
    EXPECT_EQ(window->_title->get_text(), "Zero");
    EXPECT_EQ(window->_title->get_x(), 2);
    EXPECT_DOUBLE_EQ(window->_title->get_alpha(), Window::HEADER_ALPHA);
    EXPECT_TRUE(window->get_visible());
}

TEST_F(WindowTest, ResizeClampsToTheMinimumAndLaysOut) {
    // The sign is dropped before the minimum of 50 by 30 applies, so -200 by -100 gives 200 by 100
    // and not the minimum; fractions are cut, so 120.9 becomes 120.
    struct Case {
        double width, height;
        int expectW, expectH;
    } cases[] = {{10, 10, 50, 30}, {-200, -100, 200, 100}, {120.9, 80.9, 120, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto window = WindowProbe::make("W", 0, 0, std::nullopt, true);
        window->resize(c.width, c.height);
        EXPECT_EQ(window->_width, c.expectW);
        EXPECT_EQ(window->_height, c.expectH);
        EXPECT_EQ(window->part(HEADER).get_width(), c.expectW);
        EXPECT_EQ(window->part(HEADER).get_height(), 15);
        // Header and body share the height: of 80, the header takes 15 and the body 65.
        EXPECT_EQ(window->part(BODY).get_height(), c.expectH - 15);
        // The shadow starts where the window's own height ends, so its two pixels are not part of
        // that height.
        EXPECT_EQ(window->part(SHADOW).get_y(), c.expectH);
        EXPECT_EQ(window->part(SHADOW).get_height(), 2);
        EXPECT_EQ(window->part(HANDLE).get_x(), c.expectW - 11);
        EXPECT_EQ(window->part(HANDLE).get_y(), c.expectH - 11);
        // Eleven from the right edge and three more as a gap: in a window 120 wide the button's x
        // is 106.
        EXPECT_EQ(window->part(CLOSE).get_x(), c.expectW - 11 - 3);
        EXPECT_EQ(window->part(CLOSE).get_y(), 3);
    }
}

TEST_F(WindowTest, IconMovesTheTitle) {
    auto window = WindowProbe::make("Tools", 100, 50, std::nullopt, false, true, Icon::interactive);
    // An icon takes the child index right after the title, so HANDLE and CLOSE don't fit a window
    // that has one.
    auto& icon = window->part(TITLE + 1);
    EXPECT_EQ(icon.get_x(), 5);
    EXPECT_EQ(icon.get_y(), 2);
    // The title starts at 18, clear of the icon, instead of at 2 as in a window without one.
    EXPECT_EQ(window->_title->get_x(), 5 + 11 + 2);
}

TEST_F(WindowTest, BoundsLimitSizeAndPosition) {
    const Rectangle screen(0, 0, 640, 480);
    // The bounds also give the largest size, which is why the request for 1000 by 1000 below ends
    // at 640 by 480.
    auto window = WindowProbe::make("B", 200, 100, screen);
    ASSERT_TRUE(window->maxSize);
    EXPECT_EQ(window->maxSize->x, 640);
    EXPECT_EQ(window->maxSize->y, 480);
    // x is raised from -20 to 0, and y is cut from 500 to 480 - 100 = 380 so that the bottom edge
    // stays inside.
    window->reposition(-20, 500);
    EXPECT_EQ(window->get_x(), 0);
    EXPECT_EQ(window->get_y(), 380);
    window->resize(1000, 1000);
    EXPECT_EQ(window->_width, 640);
    EXPECT_EQ(window->_height, 480);

    // Wider than its bounds: the left edge ends outside them.
    auto wide = WindowProbe::make("Wide", 700, 100);
    // Bounds set afterwards don't shrink the window. It stays 700 wide, so the largest x allowed
    // is 640 - 700 = -60, and this limit wins over the left edge's 0.
    wide->updateBounds(screen);
    wide->reposition(10, 0);
    EXPECT_EQ(wide->get_x(), -60);
}

TEST_F(WindowTest, DragByTheHeaderAndResizeByTheHandle) {
    auto window = WindowProbe::make("D", 200, 100);
    show(window);
    window->reposition(50, 50);
    // Local (10, 5) in a window at (50, 50), which is inside the 15-pixel header.
    moveTo(60, 55);
    EXPECT_TRUE(window->_overHeader);
    press(*window);
    EXPECT_TRUE(window->_dragging);
    // The pointer travels 50 right and 30 down, and the window goes the same way, from (50, 50) to
    // (100, 80).
    moveTo(110, 85);
    EXPECT_EQ(window->get_x(), 100);
    EXPECT_EQ(window->get_y(), 80);
    release(*host.stage);
    // With the button up, a move no longer carries the window along.
    moveTo(10, 10);
    EXPECT_EQ(window->get_x(), 100);

    // The handle's corner: local (195, 95).
    moveTo(295, 175);
    EXPECT_FALSE(window->_overHeader);
    EXPECT_TRUE(window->_overHandle);
    press(*window);
    EXPECT_TRUE(window->_resizing);
    // Again 50 right and 30 down from the press: 200 + 50 = 250 and 100 + 30 = 130.
    moveTo(345, 205);
    EXPECT_EQ(window->_width, 250);
    EXPECT_EQ(window->_height, 130);
    // Travel back past the press point: the size follows as an absolute value, then the minimum.
    moveTo(90, 80);
    EXPECT_EQ(window->_width, 50);
    EXPECT_EQ(window->_height, 30);
    release(*host.stage);
    EXPECT_FALSE(window->_resizing);
}

TEST_F(WindowTest, PressAndShowBringToTheFrontOnlyWhenAlwaysOnTop) {
    auto& root = *kit::Lib::current;
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop);
        auto first = WindowProbe::make("1", 100, 50, std::nullopt, true, onTop);
        auto second = WindowProbe::make("2", 100, 50, std::nullopt, true, onTop);
        show(first);
        show(second);
        // Moved away so that the pointer at (10, 5) is over the header of the first window and not
        // over this one.
        second->reposition(300, 300);
        moveTo(10, 5);
        press(*first);
        EXPECT_EQ(root.getChildIndex(first.get()) > root.getChildIndex(second.get()), onTop);
        second->setVisible(true);
        // In the true round, showing has to lift the second window back over the first; in the
        // false round the press moved nothing, so it is in front already.
        EXPECT_EQ(root.getChildIndex(second.get()) > root.getChildIndex(first.get()), true);
        // The root is shared by both rounds, so this pair leaves before the next one is added.
        root.removeChild(first);
        root.removeChild(second);
    }
}

TEST_F(WindowTest, HiddenParentStopsDragAndHoverButReleaseStillEnds) {
    auto window = WindowProbe::make("H", 200, 100);
    show(window);
    moveTo(10, 5);
    press(*window);
    // The parent is hidden and not the window, whose own visible flag stays true, so the window
    // has to look further up to know that it isn't shown.
    kit::Lib::current->set_visible(false);
    moveTo(60, 60);
    // The drag is still on at this point, but the move is ignored while the parent is hidden.
    EXPECT_EQ(window->get_x(), 0);
    EXPECT_FALSE(window->_overHeader);
    EXPECT_FALSE(window->_overHandle);
    release(*host.stage);
    EXPECT_FALSE(window->_dragging);
    // The root is reached through a static pointer, so it is made visible again for whatever uses
    // it next.
    kit::Lib::current->set_visible(true);
}

TEST_F(WindowTest, CloseButtonStartsADragThenDestroysTheWindow) {
    auto window = WindowProbe::make("C", 200, 100, std::nullopt, true);
    show(window);
    // Kept in a local pointer because the release makes the window drop its own reference, and the
    // button is examined after that.
    auto button = window->_closeButton;
    // Over the close button, inside the header.
    moveTo(190, 6);
    // A press on the button also counts as a press on the header, so a drag is running when the
    // release tears the window down; the moves further on check that nothing of it survives.
    press(*button);
    EXPECT_TRUE(window->_dragging);
    release(*button);
    EXPECT_EQ(window->_closeButton, nullptr);
    EXPECT_EQ(button->upHandler, nullptr);
    EXPECT_FALSE(window->minSize);
    EXPECT_EQ(window->_header, nullptr);
    // The close button stays a child; the parts are gone.
    EXPECT_EQ(window->get_numChildren(), 1);
    // Destroying the window does not take it off its parent.
    EXPECT_EQ(window->get_parent(), kit::Lib::current.get());
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_MOVE));
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_UP));
    moveTo(300, 300);
    release(*host.stage);
    EXPECT_EQ(window->get_x(), 0);
    EXPECT_EQ(window->get_y(), 0);
}

TEST_F(WindowTest, DestroyBeforeAnyStageHooksNothingLater) {
    auto window = WindowProbe::make("Never shown", 200, 100, std::nullopt, true);
    // Takes away the frame listener that would have hooked the mouse, so the first frame sent by
    // show starts nothing.
    window->destroy();
    EXPECT_FALSE(window->hasEventListener(Event::ENTER_FRAME));
    show(window);
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_MOVE));
    EXPECT_FALSE(window->hasEventListener(MouseEvent::MOUSE_DOWN));
    kit::Lib::current->removeChild(window);
}

TEST_F(WindowTest, ADroppedWindowLeavesNoStageListener) {
    {
        auto window = WindowProbe::make("Dropped", 200, 100, std::nullopt, true);
        show(window);
        EXPECT_TRUE(host.stage->hasEventListener(MouseEvent::MOUSE_MOVE));
        // The display list holds a reference as well, so only after this removal does the closing
        // brace destroy the window.
        kit::Lib::current->removeChild(window);
    }
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_MOVE));
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_UP));
    // A stage listener left behind would call into the destroyed window here.
    moveTo(1, 1);
}

TEST_F(WindowTest, ToggleButtonMirrorsTheVisibility) {
    auto window = WindowProbe::make("T", 100, 50, std::nullopt, true);
    auto button = std::make_shared<QvSystemButton>(Icon::watch, nullptr, true);
    // The window passes its state on to this button: while it is hidden, the button is toggled and
    // dimmed to 0.3.
    window->toggleButton = button;
    window->setVisible(false);
    EXPECT_TRUE(button->toggled);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.3);
    window->toggleVisible();
    EXPECT_TRUE(window->get_visible());
    EXPECT_FALSE(button->toggled);
}

// Adds a bound save slot, so that windows read and write their visibility in the windowSettings
// list.
class WindowSaveTest : public SaveFixture {
protected:
    void SetUp() override {
        // The base is set up before the slot is bound and torn down after it is destroyed, so the
        // slot lives within the base's lifetime.
        SaveFixture::SetUp();
        Window::windowAmount = 0;
        ASSERT_TRUE(QvG::save->bind("Pawrindle"));
    }
    void TearDown() override {
        QvG::save->destroy();
        SaveFixture::TearDown();
    }
    // Looks the field up on each call, so a test sees what the window has written since the last
    // one.
    static Dynamic settings() { return QvG::save->data.field("windowSettings"); }
    static std::string settingsText() { return settings().toString(); }
};

TEST_F(WindowSaveTest, IdsIndexTheSavedListAndTheEleventhStartsHidden) {
    std::shared_ptr<WindowProbe> windows[11];
    // With nothing saved yet, the list is filled with ten true entries; ids 0 to 9 therefore start
    // visible, while id 10 lies past the end and starts hidden.
    for (int i = 0; i < 11; ++i) windows[i] = WindowProbe::make("W" + std::to_string(i), 100, 50);
    EXPECT_EQ(windows[0]->_id, 0);
    EXPECT_EQ(windows[10]->_id, 10);
    EXPECT_EQ(Window::windowAmount, 11);
    ASSERT_TRUE(settings().isArray());
    EXPECT_EQ(settings().asArray().size(), 10u);
    EXPECT_TRUE(windows[0]->get_visible());
    EXPECT_TRUE(windows[9]->get_visible());
    EXPECT_FALSE(windows[10]->get_visible());
    // Writing index 10 makes the list grow from 10 to 11 entries.
    windows[10]->setVisible(true);
    ASSERT_EQ(settings().asArray().size(), 11u);
    EXPECT_TRUE(settings().asArray()[10].asBool());
    windows[3]->setVisible(false);
    EXPECT_FALSE(settings().asArray()[3].asBool());

    // A closable window has no id and no saved visibility.
    const std::string before = settingsText();
    auto closable = WindowProbe::make("C", 100, 50, std::nullopt, true);
    closable->setVisible(false);
    EXPECT_EQ(Window::windowAmount, 11);
    EXPECT_EQ(settingsText(), before);
}

TEST_F(WindowSaveTest, WritingPastTheEndFillsTheGapWithFalse) {
    // The next id becomes 12, beyond the ten default entries, so showing the window has to create
    // entries 10 and 11 as well, 13 in all.
    Window::windowAmount = 12;
    auto window = WindowProbe::make("Far", 100, 50);
    EXPECT_FALSE(window->get_visible());
    window->setVisible(true);
    const auto& list = settings().asArray();
    ASSERT_EQ(list.size(), 13u);
    EXPECT_TRUE(list[10].isBool());
    EXPECT_FALSE(list[11].asBool());
    EXPECT_TRUE(list[12].asBool());
}

TEST_F(WindowSaveTest, EachToggleFlushes) {
    auto window = WindowProbe::make("Flush", 100, 50);
    const std::string file = fileOf("Pawrindle");
    for (bool expected : {false, true}) {
        // Removing the file in each round means that finding it afterwards proves a new write, not
        // one left by the round before.
        std::filesystem::remove(file);
        window->toggleVisible();
        EXPECT_EQ(window->get_visible(), expected);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
}

TEST_F(WindowSaveTest, BadSavedSettingsReadAsMissingOrFalse) {
    // A stored value that isn't a list is replaced by ten true entries; a list is kept, even with
    // entries of the wrong type.
    struct Case {
        const char* name;
        Dynamic stored;
        bool shown;
        const char* after;
    } cases[] = {
        {"text", Dynamic("junk"), true, "[true,true,true,true,true,true,true,true,true,true]"},
        {"number", Dynamic(7), true, "[true,true,true,true,true,true,true,true,true,true]"},
        // An entry that is not a boolean reads as false and is left as it is.
        {"entry", Dynamic::array({Dynamic(1), Dynamic(true)}), false, "[1,true]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs id 0 again, so that its window reads the first entry of the stored
        // value.
        Window::windowAmount = 0;
        QvG::save->data.setField("windowSettings", c.stored);
        // An unrelated field that has to come through when the settings are replaced.
        QvG::save->data.setField("volume", 0.5);
        auto window = WindowProbe::make("Bad", 100, 50);
        EXPECT_EQ(window->get_visible(), c.shown);
        EXPECT_EQ(settingsText(), c.after);
        EXPECT_EQ(QvG::save->data.field("volume").asFloat(), 0.5);
    }
}

TEST_F(WindowSaveTest, UnboundSlotNeitherReadsNorWrites) {
    // TearDown destroys the save again, so a second call must do no harm.
    QvG::save->destroy();
    ASSERT_FALSE(QvG::save->get_isBound());
    auto window = WindowProbe::make("U", 100, 50);
    EXPECT_TRUE(window->get_visible());
    window->setVisible(false);
    EXPECT_TRUE(settings().isNull());
    // The id is counted even when there is no slot to save to.
    EXPECT_EQ(Window::windowAmount, 1);
}

}  // namespace
