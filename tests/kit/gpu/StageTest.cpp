/*
 * Drives an application's window with SDL events and checks what reaches the kit's stage. Helpers
 * build events addressed to a window and queue them; app->step() then delivers the queue and runs
 * a frame. Small log types turn the kit's events into lines of text, so a whole sequence can be
 * compared at once, order included. Other tests cover window settings, uncaught errors, the
 * preloaders and the closing of a window. The asset registries are static and outlive a test, so
 * the tests that fill them also reset them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GpuFixture.h"
#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/Preloader.h"
#include "kit/display/Sprite.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/events/ProgressEvent.h"
#include "kit/text/TextField.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Mouse.h"
#include "kit/utils/Assets.h"
#include "platform/ui/Window.h"
#include "platform/utils/Preloader.h"
#include "runtime/Error.h"

namespace {

using gputest::Gpu;
using namespace kit::display;
using kit::events::Event;
using kit::events::KeyboardEvent;
using kit::events::MouseEvent;
using kit::ui::Keyboard;

TEST(KeyTable, MapsSdlKeysToKitCodes) {
    // Left and right modifiers share a code, and so do the two Enter keys. Code that must tell
    // them apart needs __keyLocation, checked further down.
    const std::pair<SDL_Keycode, int> table[] = {
        {SDLK_a, 65},
        {SDLK_z, 90},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_F1, 112},
        {SDLK_F12, 123},
        {SDLK_F13, 124},
        {SDLK_KP_0, 96},
        {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109},
        {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_KP_ENTER, 13},
        {SDLK_RETURN, 13},
        {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},
        {SDLK_RALT, 18},
        {SDLK_LGUI, 15},
        {SDLK_RGUI, 15},
        {SDLK_APPLICATION, 302},
        {SDLK_PRINTSCREEN, 301},
        {SDLK_PAUSE, 19},
        {SDLK_CAPSLOCK, 20},
        {SDLK_SCROLLLOCK, 145},
        {SDLK_NUMLOCKCLEAR, 144},
        {SDLK_MINUS, 189},
        {SDLK_EQUALS, 187},
        {SDLK_LEFTBRACKET, 219},
        {SDLK_RIGHTBRACKET, 221},
        {SDLK_BACKSLASH, 220},
        {SDLK_SEMICOLON, 186},
        {SDLK_QUOTE, 222},
        {SDLK_BACKQUOTE, 192},
        {SDLK_COMMA, 188},
        {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191},
        {SDLK_INSERT, 45},
        {SDLK_DELETE, 46},
        {SDLK_HOME, 36},
        {SDLK_END, 35},
        {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_ESCAPE, 27},
        {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},
        {SDLK_SPACE, 32},
    };
    // The key's name is printed with a mismatch, since the two numbers alone would not say which
    // row failed.
    for (auto [sdl, kit] : table) EXPECT_EQ(Keyboard::__keyCode(sdl), kit) << SDL_GetKeyName(sdl);
    // A key without a code gives nullopt, not 0. The function keys stop at F13, which is in the
    // table.
    EXPECT_EQ(Keyboard::__keyCode(SDLK_EXCLAIM), std::nullopt);
    EXPECT_EQ(Keyboard::__keyCode(SDLK_F14), std::nullopt);
    EXPECT_EQ(Keyboard::__keyCode(SDLK_AUDIOPLAY), std::nullopt);

    // Either flag alone makes the letter a capital, and the two together cancel out.
    EXPECT_EQ(Keyboard::__charCode(SDLK_q, false, false), 'q');
    EXPECT_EQ(Keyboard::__charCode(SDLK_q, true, false), 'Q');
    EXPECT_EQ(Keyboard::__charCode(SDLK_q, false, true), 'Q');
    EXPECT_EQ(Keyboard::__charCode(SDLK_q, true, true), 'q');
    // A digit ignores the flag: it stays '7' and does not become the symbol that a keyboard layout
    // puts on that key. Keys that type nothing give 0.
    EXPECT_EQ(Keyboard::__charCode(SDLK_7, true, false), '7');
    EXPECT_EQ(Keyboard::__charCode(SDLK_KP_7, false, false), '7');
    EXPECT_EQ(Keyboard::__charCode(SDLK_KP_ENTER, false, false), 13);
    EXPECT_EQ(Keyboard::__charCode(SDLK_SPACE, false, false), 32);
    EXPECT_EQ(Keyboard::__charCode(SDLK_LEFT, false, false), 0);
    EXPECT_EQ(Keyboard::__charCode(SDLK_LSHIFT, true, false), 0);
    EXPECT_EQ(Keyboard::__keyLocation(SDLK_RSHIFT), Keyboard::LOCATION_RIGHT);
    EXPECT_EQ(Keyboard::__keyLocation(SDLK_KP_ENTER), Keyboard::NUM_PAD);
    EXPECT_EQ(Keyboard::__keyLocation(SDLK_a), Keyboard::STANDARD);
}

// SDL copies the event into its queue and returns 1 once it is added. ASSERT_EQ needs a function
// returning void and leaves only this one, so after a failed push the calling test still goes on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

// The window id ties the event to its window, and the fields not set here stay zero. Modifiers
// travel in the event itself, so a test can give a key's press and release different ones.
SDL_Event key(const Window& w, bool down, SDL_Keycode k, Uint16 mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = w.get_platformWindow().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event windowEvent(const Window& w, Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = w.get_platformWindow().id();
    e.window.event = which;
    return e;
}

// SDL_Event is a union, so the fields must be written through the member that fits the type. Every
// type but SDL_MOUSEMOTION is filled in as a button event here; a wheel event fits neither branch
// and is built by hand where it is needed.
SDL_Event mouse(const Window& w, Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = w.get_platformWindow().id();
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.windowID = w.get_platformWindow().id();
        e.button.button = button;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

struct KeyLog {
    std::vector<std::string> lines;
    // Writes type, key code, character code and location, then ctrl if it was held. C pressed with
    // Ctrl reads "keyDown 67 99 0 ctrl".
    void onKey(Event& e) {
        auto& k = e.as<KeyboardEvent>();
        lines.push_back(e.get_type() + " " + std::to_string(k.keyCode) + " " + std::to_string(k.charCode) +
                        " " + std::to_string(k.keyLocation) + (k.ctrlKey ? " ctrl" : ""));
    }
};

TEST_F(Gpu, KeysReachTheStageThroughTheTable) {
    KeyLog log;
    // The listener holds the address of log. It is kept in a variable so that the very same one
    // can be removed before log goes away.
    auto listener = kit::events::Listener::bind(&log, &KeyLog::onKey);
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener);
    stage->addEventListener(KeyboardEvent::KEY_UP, listener);
    push(key(*window, true, SDLK_a, KMOD_LSHIFT));
    push(key(*window, true, SDLK_a, KMOD_LSHIFT, true));  // a key repeat: dropped
    push(key(*window, false, SDLK_a, 0));                 // Shift went up first: same charCode
    push(key(*window, true, SDLK_c, KMOD_LCTRL));
    push(key(*window, false, SDLK_c, KMOD_LCTRL));
    push(key(*window, true, SDLK_KP_ENTER));
    push(key(*window, true, SDLK_LGUI));
    push(key(*window, true, SDLK_AUDIOPLAY));  // outside the table: no event
    push(key(*window, false, SDLK_KP_ENTER));
    app->step();
    stage->removeEventListener(KeyboardEvent::KEY_DOWN, listener);
    stage->removeEventListener(KeyboardEvent::KEY_UP, listener);
    // Releases the key that is still down. The listeners are already off, so this adds no line.
    push(key(*window, false, SDLK_LGUI));
    app->step();
    // Nine events went in and seven lines come out, as the repeat and the key outside the table
    // leave none. The release of A still has character code 65, although its event carries no
    // Shift and would give 97 if taken alone.
    const std::vector<std::string> expected = {
        "keyDown 65 65 0", "keyUp 65 65 0",  "keyDown 67 99 0 ctrl", "keyUp 67 99 0 ctrl",
        "keyDown 13 13 3", "keyDown 15 0 1", "keyUp 13 13 3",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST_F(Gpu, KeysAndTypedTextGoToTheFocusAndBubbleToTheStage) {
    auto field = std::make_shared<kit::text::TextField>();
    field->set_type(kit::text::TextFieldType::INPUT);
    stage->addChild(field);
    stage->set_focus(field.get());
    KeyLog log;
    auto listener = kit::events::Listener::bind(&log, &KeyLog::onKey);
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener);
    // Typed characters arrive as SDL_TEXTINPUT, apart from key events, so this text enters the
    // field without a keyDown line.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = window->get_platformWindow().id();
    // The copy is cut to the event's fixed buffer and always ends in a zero.
    SDL_strlcpy(typed.text.text, "ab", sizeof typed.text.text);
    push(typed);
    push(key(*window, true, SDLK_BACKSPACE));
    push(key(*window, false, SDLK_BACKSPACE));
    app->step();
    stage->removeEventListener(KeyboardEvent::KEY_DOWN, listener);
    // Both events reached the field in order: "ab" was inserted, then Backspace took away the b.
    // The release of Backspace is not in the log because only KEY_DOWN has a listener.
    EXPECT_EQ(field->get_text(), "a");
    EXPECT_EQ(log.lines, std::vector<std::string>{"keyDown 8 8 0"});
    // The focus was given as a raw pointer, so it is cleared before the field is let go.
    stage->set_focus(nullptr);
    stage->removeChild(field);
}

struct OrderLog {
    std::vector<std::string> lines;
    // One function serves every type: the cast adds a position for mouse events only, and a delta
    // appears only if it is not 0. The wheel event below reads "mouseWheel 9,9 delta -3".
    void note(Event& e) {
        std::string line = e.get_type();
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
            line += " " + std::to_string(int(m->stageX)) + "," + std::to_string(int(m->stageY));
            if (m->delta) line += " delta " + std::to_string(m->delta);
        }
        lines.push_back(line);
    }
};

TEST_F(Gpu, EventsComeBetweenFramesAndEnterFrameBeforeDrawing) {
    OrderLog log;
    auto note = kit::events::Listener::bind(&log, &OrderLog::note);
    for (const std::string* type :
         {&KeyboardEvent::KEY_DOWN, &MouseEvent::MOUSE_MOVE, &MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_UP,
          &MouseEvent::MIDDLE_MOUSE_DOWN, &MouseEvent::RIGHT_MOUSE_UP, &MouseEvent::MOUSE_WHEEL,
          &Event::MOUSE_LEAVE, &Event::RESIZE, &Event::ENTER_FRAME})
        stage->addEventListener(*type, note);
    stage->get_nativeWindow()->addEventListener(Event::ACTIVATE, note);
    stage->get_nativeWindow()->addEventListener(Event::DEACTIVATE, note);
    // The bitmap changes in "enterFrame"; the picture of the same frame shows it.
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
    stage->addChild(std::make_shared<Bitmap>(data));
    // Draws the bitmap once beforehand, so that the dirty flag checked later speaks for the
    // listener's change.
    app->step();
    kit::events::Listener paint = [&](Event&) { data->setPixel32(0, 0, 0xFFFF0000); };
    stage->addEventListener(Event::ENTER_FRAME, paint);
    // The first step logged a frame of its own, which does not belong to the sequence below.
    log.lines.clear();

    push(key(*window, true, SDLK_SPACE));
    push(mouse(*window, SDL_MOUSEMOTION, 5, 6));
    push(mouse(*window, SDL_MOUSEBUTTONDOWN, 7, 8, SDL_BUTTON_LEFT));
    push(mouse(*window, SDL_MOUSEBUTTONUP, 7, 8, SDL_BUTTON_LEFT));
    push(mouse(*window, SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_MIDDLE));
    push(mouse(*window, SDL_MOUSEBUTTONUP, 9, 9, SDL_BUTTON_RIGHT));
    // No position is set on the wheel event. The expected line has 9,9, where the last button
    // event left the pointer.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window->get_platformWindow().id();
    wheel.wheel.y = -3;
    push(wheel);
    push(windowEvent(*window, SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED));
    push(windowEvent(*window, SDL_WINDOWEVENT_LEAVE));
    app->step();
    stage->removeEventListener(Event::ENTER_FRAME, paint);
    // A single step delivers the whole queue in the order it was pushed, and enterFrame comes
    // after the last of it. A frame's listeners therefore see the state that the input has left
    // behind.
    const std::vector<std::string> expected = {
        "keyDown",          "mouseMove 5,6",           "mouseDown 7,8", "mouseUp 7,8", "middleMouseDown 9,9",
        "rightMouseUp 9,9", "mouseWheel 9,9 delta -3", "deactivate",    "activate",    "mouseLeave",
        "enterFrame",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_FALSE(data->isDirty());  // drawn after the listener changed it
    // The pointer's last position is kept even after the window has reported that the pointer
    // left.
    EXPECT_EQ(stage->__mouseX, 9);
    EXPECT_EQ(stage->get_mouseX(), 9);
    // Pairs with the earlier press. KEY_UP has no listener here, so its delivery in the next step
    // adds no line.
    push(key(*window, false, SDLK_SPACE));

    // The stage follows the window's size, and says so.
    log.lines.clear();
    window->resize(120, 80);
    app->step();
    EXPECT_EQ(stage->get_stageWidth(), 120);
    EXPECT_EQ(stage->get_stageHeight(), 80);
    // The resize is told before the frame begins, so enterFrame listeners can already lay things
    // out for the new size.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"resize", "enterFrame"}));
    window->resize(W, H);
    app->step();
    for (auto* type : {&KeyboardEvent::KEY_DOWN, &MouseEvent::MOUSE_MOVE, &MouseEvent::MOUSE_DOWN,
                       &MouseEvent::MOUSE_UP, &MouseEvent::MIDDLE_MOUSE_DOWN, &MouseEvent::RIGHT_MOUSE_UP,
                       &MouseEvent::MOUSE_WHEEL, &Event::MOUSE_LEAVE, &Event::RESIZE, &Event::ENTER_FRAME})
        stage->removeEventListener(*type, note);
}

// A window told not to draw its frames still runs them, and readPixels still draws the stage as
// it stands.
TEST_F(Gpu, AnUndrawnWindowRunsItsFramesAndStillReadsBack) {
    auto data = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
    stage->addChild(std::make_shared<Bitmap>(data));
    // This drawn frame comes first so that a dirty flag seen later stems from the listener's
    // change.
    app->step();
    int frames = 0;
    kit::events::Listener paint = [&](Event&) {
        ++frames;
        data->setPixel32(0, 0, 0xFFFF0000);
    };
    stage->addEventListener(Event::ENTER_FRAME, paint);
    // Switches off drawing alone: the step still dispatches enterFrame, which the counter
    // confirms. It is switched on again right after that one step.
    window->__drawsFrames = false;
    app->step();
    window->__drawsFrames = true;
    stage->removeEventListener(Event::ENTER_FRAME, paint);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(data->isDirty());  // nothing drew the change
    // The changed pixel and its untouched neighbour must both appear. This draw also clears the
    // flag that the undrawn frame left set.
    auto picture = frame();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(gputest::near(picture->getPixel32(0, 0), 0xFFFF0000));
    EXPECT_TRUE(gputest::near(picture->getPixel32(1, 0), 0xFF0000FF));
    EXPECT_FALSE(data->isDirty());
}

TEST_F(Gpu, PointerEventsGoToTheObjectUnderThePointer) {
    auto target = std::make_shared<Sprite>();
    target->get_graphics().beginFill(0xFFFFFF);
    target->get_graphics().drawRect(0, 0, 10, 10);
    target->get_graphics().endFill();
    target->set_x(20);
    target->set_y(20);
    stage->addChild(target);
    std::vector<std::string> seen;
    kit::events::Listener onTarget = [&](Event& e) {
        auto& m = e.as<MouseEvent>();
        seen.push_back(e.get_type() + " " + std::to_string(int(m.localX)) + "," +
                       std::to_string(int(m.localY)));
    };
    for (auto* type : {&MouseEvent::MOUSE_OVER, &MouseEvent::MOUSE_OUT, &MouseEvent::MOUSE_DOWN})
        target->addEventListener(*type, onTarget);
    // Starting away from the target makes the move to 25, 23 a real entry. The four events share
    // one step but are matched against the target one after another.
    push(mouse(*window, SDL_MOUSEMOTION, 1, 1));
    push(mouse(*window, SDL_MOUSEMOTION, 25, 23));
    push(mouse(*window, SDL_MOUSEBUTTONDOWN, 26, 24, SDL_BUTTON_LEFT));
    push(mouse(*window, SDL_MOUSEMOTION, 40, 40));
    app->step();
    // Positions are those on the stage less the target's 20, 20, so 25, 23 becomes 5,3. The
    // mouseOut is measured from the target too, although the pointer is at 40, 40 and already
    // outside it.
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseOver 5,3", "mouseDown 6,4", "mouseOut 20,20"}));
    EXPECT_EQ(target->get_mouseX(), 20);
}

TEST_F(Gpu, StageSettingsDriveTheWindow) {
    EXPECT_EQ(window->get_context().type, "opengl");
    EXPECT_EQ(stage->get_window(), window.get());
    // The application's current object is the stage's first child, and the Lib globals lead to
    // that same object and application.
    EXPECT_EQ(stage->getChildAt(0), app->get_current());
    EXPECT_EQ(app->get_current()->get_stage(), stage.get());
    EXPECT_EQ(kit::Lib::current, app->get_current());
    EXPECT_EQ(kit::Lib::get_application(), app.get());
    EXPECT_EQ(stage->get_frameRate(), 60);
    stage->set_frameRate(10);
    app->step();
    EXPECT_EQ(window->get_platformWindow().get_frameRate(), 10);
    // The rate is set back here but checked only after both display changes, which must not
    // disturb it.
    stage->set_frameRate(60);
    stage->set_displayState(StageDisplayState::FULL_SCREEN);
    app->step();
    EXPECT_TRUE(window->get_fullscreen());
    stage->set_displayState(StageDisplayState::NORMAL);
    app->step();
    EXPECT_FALSE(window->get_fullscreen());
    EXPECT_EQ(window->get_platformWindow().get_frameRate(), 60);
    kit::ui::Mouse::hide();
    EXPECT_FALSE(kit::ui::Mouse::visible());
    // Visibility is kept outside the test's own objects, so the cursor is shown again before the
    // test ends.
    kit::ui::Mouse::show();
    EXPECT_TRUE(kit::ui::Mouse::visible());
}

TEST_F(Gpu, UncaughtErrorsGoToTheStageHandlerWhenTheSwitchIsOn) {
    kit::events::Listener fail = [](Event&) { throw runtime::Error("broken frame"); };
    stage->addEventListener(Event::ENTER_FRAME, fail);
    // While the switch is off, the listener's exception passes out of step to the caller. Once it
    // is on, the handler gets the exception instead and step returns normally.
    EXPECT_THROW(app->step(), runtime::Error);
    std::vector<std::string> handled;
    stage->catchUncaughtErrors = true;
    stage->onUncaughtError = [&](const std::exception& e) { handled.emplace_back(e.what()); };
    app->step();
    EXPECT_EQ(handled, std::vector<std::string>{"broken frame"});
    // Left in place, the listener would throw again in a later frame.
    stage->removeEventListener(Event::ENTER_FRAME, fail);
}

struct DisplayLog {
    std::vector<std::string> lines;
    bool prevent = true;
    // Preventing the default of "complete" tells the preloader to leave its display up. The
    // prevent flag lets one log serve both halves of the test.
    void on(Event& e) {
        std::string line = e.get_type();
        if (auto* p = dynamic_cast<kit::events::ProgressEvent*>(&e))
            line += " " + std::to_string(int(p->bytesLoaded)) + "/" + std::to_string(int(p->bytesTotal));
        if (e.get_type() == Event::COMPLETE && prevent) e.preventDefault();
        lines.push_back(line);
    }
};

TEST_F(Gpu, PreloaderShowsItsDisplayUntilTheDisplayUnloads) {
    auto display = std::make_shared<Sprite>();
    DisplayLog log;
    auto listener = kit::events::Listener::bind(&log, &DisplayLog::on);
    display->addEventListener(Event::ADDED_TO_STAGE, listener);
    display->addEventListener(kit::events::ProgressEvent::PROGRESS, listener);
    display->addEventListener(Event::COMPLETE, listener);
    int completed = 0;
    {
        // The inner block ends this preloader before the same display is handed to the next one.
        Preloader preloader(display);
        preloader.onComplete.add([&] { ++completed; });
        EXPECT_EQ(display->get_parent(), app->get_current().get());
        preloader.update(1, 2);
        preloader.start();
        EXPECT_EQ(display->get_parent(), app->get_current().get());  // "complete" was prevented: it stays
        EXPECT_EQ(completed, 0);
        // With "complete" prevented, the display itself says when it is done. Its "unload" takes
        // it off the stage, and only then does onComplete run.
        Event unload(Event::UNLOAD);
        display->dispatchEvent(unload);
        EXPECT_EQ(display->get_parent(), nullptr);
        EXPECT_EQ(completed, 1);
        // A second start must not complete again, and the log below has just one "complete".
        preloader.start();
        EXPECT_EQ(completed, 1);
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"addedToStage", "progress 1/2", "complete"}));

    // Not prevented: the display goes at once. An early "unload" takes it away but completion waits
    // for start().
    log.prevent = false;
    Preloader direct(display);
    direct.onComplete.add([&] { ++completed; });
    direct.start();
    EXPECT_EQ(display->get_parent(), nullptr);
    EXPECT_EQ(completed, 2);
    // Here "unload" comes before start. The count stays at 2 until start raises it to 3, so
    // completion needs the display gone and the loading finished, in either order.
    Preloader early(display);
    early.onComplete.add([&] { ++completed; });
    Event unload(Event::UNLOAD);
    display->dispatchEvent(unload);
    EXPECT_EQ(display->get_parent(), nullptr);
    EXPECT_EQ(completed, 2);
    early.start();
    EXPECT_EQ(completed, 3);
    // With no display there is nothing to wait for, and start completes at once.
    Preloader none;
    none.onComplete.add([&] { ++completed; });
    none.start();
    EXPECT_EQ(completed, 4);
}

TEST_F(Gpu, TheApplicationPreloaderReadsLibrariesIntoTheKitsAssets) {
    platform::utils::Assets::libraryPaths["default"] =
        std::string(QV_TEST_DATA) + "/assets/library/manifest/default.json";
    std::vector<std::string> progress;
    app->preloader.onProgress.add(
        [&](int l, int t) { progress.push_back(std::to_string(l) + "/" + std::to_string(t)); });
    app->preloader.addLibraryName("default");
    app->preloader.load();
    // Loading is over by the time load returns, so the result can be checked without a step.
    EXPECT_TRUE(app->preloader.get_complete());
    EXPECT_EQ(progress, std::vector<std::string>{"1/1"});
    // The platform's preloader did the loading, but the text is read through the kit's Assets, so
    // the library must have reached that side as well.
    EXPECT_EQ(kit::utils::Assets::getText("assets/data/hello.txt"), "Hello, cat!\n");
    // Both registries and the table of paths are static, so what this test put there would carry
    // over into later ones.
    kit::utils::Assets::registerLibrary("default", nullptr);
    platform::utils::Assets::registerLibrary("default", nullptr);
    platform::utils::Assets::libraryPaths.clear();
}

TEST(WindowClose, EndsTheLoopAndLetsTheStageGo) {
    Application app;
    platform::ui::WindowAttributes a;
    a.title = "Closing";
    a.width = 32;
    a.height = 32;
    auto window = app.createWindow(a);
    // A weak pointer can watch the stage without keeping it alive.
    std::weak_ptr<Stage> stage = window->get_stage();
    int frames = 0;
    kit::events::Listener count = [&](Event&) { ++frames; };
    window->get_stage()->addEventListener(Event::ENTER_FRAME, count);
    // Built while window is still set, because the helper reads the id from it.
    SDL_Event close = windowEvent(*window, SDL_WINDOWEVENT_CLOSE);
    // The test has to drop its own reference, or it would keep the window, and the stage with it,
    // alive past the close.
    window.reset();
    push(close);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_EQ(app.get_window(), nullptr);
    EXPECT_TRUE(stage.expired());
    // The queued close is handled before a first frame runs, so the listener is not called.
    EXPECT_EQ(frames, 0);
}

TEST(LibraryPreloader, LoadsLibrariesInOrderAndReportsTheOnesItCannot) {
    using platform::utils::AssetLibrary;
    using platform::utils::Assets;
    std::vector<std::string> read;
    Assets::libraryPaths["default"] = "/app/manifest/default.json";
    // Stands in for reading a file: it notes what was asked for and returns an empty library, so
    // no manifest has to exist. It refers to a local vector and must be unset before the test
    // returns.
    Assets::libraryReader = [&](const std::string& name, const std::string& path) {
        read.push_back(name + " " + path);
        return std::make_shared<AssetLibrary>();
    };
    ::testing::internal::CaptureStderr();
    platform::utils::Preloader preloader;
    std::vector<std::string> progress;
    bool complete = false;
    preloader.onProgress.add(
        [&](int l, int t) { progress.push_back(std::to_string(l) + "/" + std::to_string(t)); });
    preloader.onComplete.add([&] { complete = true; });
    // Three kinds of entry are queued: a library already at hand, a name with a path and a name
    // without one.
    preloader.addLibrary(std::make_shared<AssetLibrary>());
    preloader.addLibraryName("default");
    preloader.addLibraryName("missing");
    preloader.load();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(complete);
    // A library that cannot be loaded still counts as done. Progress therefore reaches 3/3 and
    // loading completes, with the failure told only in the message.
    EXPECT_EQ(progress, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
    // The library at hand needs no reading and the missing one has no path to read from, so the
    // reader runs once.
    EXPECT_EQ(read, std::vector<std::string>{"default /app/manifest/default.json"});
    EXPECT_TRUE(Assets::getLibrary("default"));
    // Where the other asset messages go, without a source position.
    EXPECT_EQ(told, "There is no asset library \"missing\": no manifest path is set for it\n");
    Assets::registerLibrary("default", nullptr);
    Assets::libraryPaths.clear();
    Assets::libraryReader = nullptr;
}

}  // namespace
