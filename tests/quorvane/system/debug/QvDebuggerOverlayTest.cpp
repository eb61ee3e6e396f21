/*
 * Runs a small game in an offscreen window and checks the debugger overlay through what a user
 * would see: its place on the stage, the toggle keys, the watch lines and the trackers. A test
 * calls start(), which sets up a fresh save slot, opens the window, enables the overlay if asked
 * and runs two frames. It then adds watches or trackers through the global front ends, presses
 * keys, steps frames and reads the text of the resulting WatchEntry lines. The debugger, its
 * visibility and the window count are globals shared between tests, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/debug/QvDebugger.h"
#include "quorvane/system/debug/QvDebuggerOverlay.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/debug/watch/EditableTextField.h"
#include "quorvane/system/debug/watch/Tracker.h"
#include "quorvane/system/debug/watch/TrackerProfile.h"
#include "quorvane/system/debug/watch/Watch.h"
#include "quorvane/system/debug/watch/WatchEntry.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/WatchFrontEnd.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "tests/quorvane/support/RealGame.h"
#include "tests/quorvane/support/ScratchSaveFolder.h"

using namespace quorvane;
using quorvane::system::debug::QvDebuggerOverlay;
using quorvane::system::debug::watch::WatchEntry;

namespace {

// A state whose creation watches and tracks its one sprite, as a game's would.
struct WatchedState : QvState {
    void create() override {
        sprite = QvSprite::make(10, 20);
        sprite->makeGraphic(4, 4, util::QvColor(static_cast<int>(0xFFFF0000u)));
        add(sprite);
        // This watch names a field of the sprite and follows it as it changes. The quick watch
        // below holds a value of its own, which stays "walking" until it is added again under the
        // same name.
        QvG::watch->add(runtime::Dynamic(sprite), "x");
        QvG::watch->addQuick("mode", runtime::Dynamic("walking"));
    }
    std::shared_ptr<QvSprite> sprite;
};

// A game in an offscreen window, its clock stepped at 60 frames a second; `enable` chooses
// whether the overlay is asked for before the game starts.
class OverlayTest : public ::testing::Test, protected tests::RealGame {
protected:
    void start(bool enable) {
        // The windows keep their visibility in the save slot: a fresh slot in a folder of the test's.
        folder.emplace("qvoverlay");
        // The open save and the cached shared objects are dropped so that the game opens its slot
        // in the new folder instead of going on with an earlier one.
        if (QvG::save) QvG::save->destroy();
        util::QvSharedObject::all.reset();
        // A static count that goes on rising from test to test. Starting it at zero gives each run
        // the same starting point.
        savedWindows = system::debug::Window::windowAmount;
        system::debug::Window::windowAmount = 0;

        openWindow(480, 320);
        // Read before the overlay is enabled and before any key is pressed, so TearDown restores
        // what was there earlier.
        savedVisible = QvG::debugger->visible;
        if (enable) QvDebuggerOverlay::enable();
        // The maker also stores the state, which is how tests reach the sprite inside it.
        util::typeLimit::StateMaker maker([this]() -> std::shared_ptr<QvState> {
            state = std::make_shared<WatchedState>();
            return state;
        });
        auto made = std::make_shared<QvGame>(240, 160, util::typeLimit::InitialState(maker), 60, 60, true);
        // Whole milliseconds worked out from the frame count: frames 1, 2 and 3 give 16, 33 and
        // 50. Adding a rounded step each time would let the error build up.
        made->getTimer = runtime::Callback<int()>([this] { return frames * 1000 / 60; });
        show(made);
        frame(2);
    }

    void TearDown() override {
        // Also reached when the test never enabled the overlay or has already disabled it, so
        // disable() must accept having nothing to do.
        QvDebuggerOverlay::disable();
        QvG::debugger->set_visible(savedVisible);
        // Without an application start() did not get far enough for the rest to have anything to
        // undo.
        if (!app) return;
        stop(state);
        // The save is closed while its folder still exists, and the folder is removed after it.
        QvG::save->destroy();
        folder.reset();
        system::debug::Window::windowAmount = savedWindows;
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so the game sees a new time in every frame.
            ++frames;
            app->step();
        }
    }
    // Press and release reach the stage back to back with no frame between them. Callers run a
    // frame afterwards before they read the outcome.
    void key(int code) {
        kit::events::KeyboardEvent down(kit::events::KeyboardEvent::KEY_DOWN, true, false, 0, code);
        window->get_stage()->dispatchEvent(down);
        kit::events::KeyboardEvent up(kit::events::KeyboardEvent::KEY_UP, true, false, 0, code);
        window->get_stage()->dispatchEvent(up);
    }
    static std::vector<std::string> names(const std::vector<std::shared_ptr<WatchEntry>>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line->nameText->get_text());
        return out;
    }
    static std::vector<std::string> values(const std::vector<std::shared_ptr<WatchEntry>>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(line->valueText->get_text());
        return out;
    }
    // Windows have other children as well as lines; the cast skips those. The result is in child
    // order, which is the order the tests compare.
    static std::vector<std::shared_ptr<WatchEntry>> linesOf(
        const kit::display::DisplayObjectContainer& window) {
        std::vector<std::shared_ptr<WatchEntry>> out;
        for (int i = 0; i < window.get_numChildren(); ++i)
            if (auto line = std::dynamic_pointer_cast<WatchEntry>(window.getChildAt(i))) out.push_back(line);
        return out;
    }

    std::shared_ptr<WatchedState> state;
    int frames = 0;
    bool savedVisible = false;
    int savedWindows = 0;
    std::optional<tests::ScratchSaveFolder> folder;
};

// Without the overlay the debugger never reaches the screen and its front ends keep nothing.
TEST_F(OverlayTest, NotAskedForNothingChanges) {
    start(false);
    EXPECT_EQ(QvDebuggerOverlay::get(), nullptr);
    // The one child is the game itself.
    EXPECT_EQ(window->get_stage()->get_numChildren(), 1);
    key(113);
    frame();
    EXPECT_FALSE(QvG::debugger->visible);
    EXPECT_EQ(QvG::debugger->track(runtime::Dynamic(state->sprite), "Sprite"), nullptr);
}

// Hidden at first in front of the game; each toggle key flips it and tells the Tools window,
// which takes the cursor while shown and gives it back when hidden; other keys do nothing.
TEST_F(OverlayTest, ToggleKeysShowAndHideTheWholeOverlay) {
    start(true);
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    ASSERT_NE(overlay, nullptr);
    const auto& stage = window->get_stage();
    ASSERT_EQ(stage->get_numChildren(), 2);
    EXPECT_EQ(stage->getChildAt(1), overlay->root);
    EXPECT_EQ(overlay->tools->get_parent(), overlay->root.get());
    EXPECT_EQ(overlay->watchWindow->get_parent(), overlay->root.get());
    EXPECT_FALSE(overlay->root->get_visible());
    // Set before the overlay is first shown, so the last check can tell that this choice was given
    // back and not just some default.
    QvG::mouse->set_useSystemCursor(true);

    int told = 0;
    // Captures a local by reference, so it has to be removed from the global signal before the
    // test returns.
    util::QvSignal0::Listener count([&told] { ++told; });
    QvG::debugger->visibilityChanged->add(count);
    // Key 65 is the one that does not toggle: the overlay stays shown and no signal is sent. The
    // other four presses flip it, so the listener is told four times, and the run ends hidden.
    struct Press {
        int key;
        bool shown;
    } presses[] = {{113, true}, {65, true}, {192, false}, {220, true}, {113, false}};
    int expectedTold = 0;
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        const bool before = QvG::debugger->visible;
        key(p.key);
        frame();
        EXPECT_EQ(QvG::debugger->visible, p.shown);
        EXPECT_EQ(overlay->root->get_visible(), p.shown);
        // A signal is expected just where the visibility changed, which keeps the count right for
        // the row that changes nothing.
        if (before != p.shown) ++expectedTold;
        EXPECT_EQ(told, expectedTold);
        EXPECT_EQ(overlay->tools->isActive(), p.shown);
    }
    QvG::debugger->visibilityChanged->remove(count);
    EXPECT_TRUE(QvG::mouse->useSystemCursor);
}

// The first state's watches arrive: the overlay is made before its creation. Values refresh
// while shown; quick lines of one name replace each other; removing takes the lines away.
TEST_F(OverlayTest, WatchLinesFollowTheirValuesAndLeaveWhenRemoved) {
    start(true);
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    ASSERT_NE(overlay, nullptr);
    // A watched field is labelled with its object's class as well as its own name, while a quick
    // watch uses the bare name it was given.
    EXPECT_EQ(names(overlay->watchLines()), (std::vector<std::string>{"quorvane.QvSprite.x", "mode"}));
    EXPECT_EQ(values(overlay->watchLines()), (std::vector<std::string>{"10", "walking"}));

    state->sprite->x = 12.34567;
    frame();
    EXPECT_EQ(values(overlay->watchLines())[0], "10") << "hidden: no refresh";
    key(113);
    frame();
    // Numbers are rounded to three decimals: 12.34567 becomes 12.346.
    EXPECT_EQ(values(overlay->watchLines())[0], "12.346");

    // Replacing keeps the line's place, so "mode" stays second in the list below.
    QvG::watch->addQuick("mode", runtime::Dynamic("delivering"));
    QvG::watch->addFunction("answer", runtime::Dynamic::function([](const std::vector<runtime::Dynamic>&) {
                                return runtime::Dynamic(42);
                            }));
    // A value that cannot be called adds no line. An expression does get one even though it cannot
    // be evaluated, and the reason is shown where its value would be.
    QvG::watch->addFunction("not a function", runtime::Dynamic(1));
    QvG::watch->addExpression("x * 2");
    frame();
    EXPECT_EQ(names(overlay->watchLines()),
              (std::vector<std::string>{"quorvane.QvSprite.x", "mode", "answer", "x * 2"}));
    EXPECT_EQ(values(overlay->watchLines()),
              (std::vector<std::string>{"12.346", "delivering", "42", "brannox is not installed"}));
    // Lines stack under the title bar, one text height apart.
    const auto lines = overlay->watchLines();
    // The four lines sit at 15, 35, 55 and 75.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]->get_y(), 15 + 20 * static_cast<double>(i)) << i;

    // Each removal uses the key its watch was added with. No frame runs before the check, so the
    // lines go at once.
    QvG::watch->remove(runtime::Dynamic(state->sprite), "x");
    QvG::watch->removeQuick("mode");
    QvG::watch->removeExpression("x * 2");
    EXPECT_EQ(names(overlay->watchLines()), (std::vector<std::string>{"answer"}));
    // The line's own remove button.
    lines[2]->onRemove->dispatch();
    EXPECT_TRUE(overlay->watchLines().empty());
    // Looks at the window's children as well as the overlay's list, since a line could leave one
    // and stay in the other.
    EXPECT_EQ(linesOf(*overlay->watchWindow).size(), 0u);
}

// A tracker shows the fields of the nearest profile, else every field of the class; closing it
// takes it off the overlay at the next update.
TEST_F(OverlayTest, TrackersShowTheProfilesFieldsAndCloseForGood) {
    start(true);
    QvDebuggerOverlay* overlay = QvDebuggerOverlay::get();
    ASSERT_NE(overlay, nullptr);
    const runtime::Dynamic sprite(state->sprite);

    // No profile matches yet, so this tracker falls back to the fields of the class.
    auto all = std::dynamic_pointer_cast<system::debug::watch::Tracker>(QvG::debugger->track(sprite));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(names(linesOf(*all)), (std::vector<std::string>{"x", "y", "width", "height", "angle", "alpha",
                                                              "facing", "flipX", "flipY", "scale"}));
    // A plain number has no fields to show, so no tracker is made, and the count of three below
    // does not include it.
    EXPECT_EQ(QvG::debugger->track(runtime::Dynamic(5), "five"), nullptr);

    using system::debug::watch::TrackerProfile;
    // Registered for QvObject, yet it serves a QvSprite: the search goes up through the base
    // classes.
    QvG::debugger->addTrackerProfile(std::make_shared<TrackerProfile>(
        &QvObject::staticClass(),
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x", "y"}), nullptr));
    auto objectProfile = QvG::debugger->track(sprite, "Object");
    EXPECT_EQ(names(linesOf(*objectProfile)), (std::vector<std::string>{"x", "y"}));
    // A profile for the sprite's own class now comes before the one for its base. It replaces that
    // one and is not merged with it, so x and y are absent.
    QvG::debugger->addTrackerProfile(std::make_shared<TrackerProfile>(
        &QvSprite::staticClass(),
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"alpha"}), nullptr));
    auto spriteProfile = QvG::debugger->track(sprite, "Sprite");
    EXPECT_EQ(names(linesOf(*spriteProfile)), (std::vector<std::string>{"alpha"}));
    EXPECT_EQ(overlay->trackers().size(), 3u);

    // Trackers refresh their values while the overlay is shown, so it has to be opened before the
    // new alpha can appear.
    key(113);
    state->sprite->set_alpha(0.5);
    frame();
    EXPECT_EQ(values(linesOf(*spriteProfile)), (std::vector<std::string>{"0.5"}));

    // The test's own pointer keeps the closed tracker alive, so its parent can be checked after
    // the overlay has let go of it.
    objectProfile->close();
    frame();
    EXPECT_EQ(overlay->trackers().size(), 2u);
    EXPECT_EQ(objectProfile->get_parent(), nullptr);
}

// Letting the overlay go while shown hides it first and takes it off the stage.
TEST_F(OverlayTest, DisableTakesItAway) {
    start(true);
    key(113);
    frame();
    // Makes sure the overlay really is shown, since disabling a hidden one would not exercise the
    // hiding.
    ASSERT_TRUE(QvG::debugger->visible);
    QvDebuggerOverlay::disable();
    EXPECT_FALSE(QvG::debugger->visible);
    EXPECT_EQ(window->get_stage()->get_numChildren(), 1);
    EXPECT_EQ(QvDebuggerOverlay::get(), nullptr);
    // Nothing is checked after this: the test passes if a watch can be added and a frame run with
    // the overlay gone.
    QvG::watch->addQuick("after", runtime::Dynamic(1));
    frame();
}

}  // namespace
