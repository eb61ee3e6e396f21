/*
 * Runs windows, the application loop, the clipboard and the system folders against the real SDL
 * and GL libraries. The window tests build an Application, open windows through it and look at the
 * result through the window, the GL context or SDL itself. Input is simulated by pushing SDL
 * events, which wait in SDL's queue until app.step() or app.exec() dispatches them to the
 * listeners. The current application, the GL context, the environment and the resource limits
 * belong to the whole process, so tests keep their changes to a scope, put them back or make them
 * in a child process.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/graphics/opengl/GL.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/system/AddressSpace.h"
#include "platform/system/Clipboard.h"
#include "platform/system/System.h"
#include "platform/ui/Mouse.h"
#include "runtime/StartError.h"

namespace {

using platform::app::Application;
using platform::graphics::opengl::GL;
using platform::ui::KeyCode;
using platform::ui::KeyModifier;
using platform::ui::WindowAttributes;

WindowAttributes small(int width = 320, int height = 200) {
    WindowAttributes a;
    a.title = "Test";
    a.width = width;
    a.height = height;
    return a;
}

// Only queues the event; listeners hear of it when the application next steps. SDL copies the
// event, so the local may go out of scope, and the window id says which window the key belongs to.
void pushKey(const platform::ui::Window& window, SDL_Keycode key, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window.id();
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

TEST(Window, OpensOffscreenWithTheSizeAndAGL21Context) {
    Application app;
    EXPECT_EQ(Application::current(), &app);
    auto window = app.createWindow(small(960, 640));
    ASSERT_TRUE(window->isOpen());
    EXPECT_EQ(app.window(), window);
    EXPECT_EQ(window->width(), 960);
    EXPECT_EQ(window->height(), 640);
    EXPECT_EQ(window->contextType(), "opengl");
    EXPECT_GE(window->glVersion(), 21);
    EXPECT_FALSE(window->get_fullscreen());

    auto maxTexture = GL::context.getParameter(0x0D33);
    ASSERT_TRUE(std::holds_alternative<int>(maxTexture));
    EXPECT_GE(std::get<int>(maxTexture), 2048);
    EXPECT_TRUE(std::holds_alternative<std::string>(GL::context.getParameter(GL_VERSION)));
    // A parameter the context cannot answer gives the empty alternative, not an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GL::context.getParameter(0x7FFF)));
    auto stencil = GL::context.getInteger(GL_STENCIL_BITS);
    EXPECT_GE(stencil.value_or(0), 8);

    // The context draws: clear to the background colour and read it back.
    WindowAttributes a = small(16, 16);
    a.context.background = 0x3366CC;
    auto second = app.createWindow(a);
    // GL calls go to the current context, and two windows are open, so the second has to be made
    // current before it is cleared and read.
    second->makeCurrent();
    second->clear();
    unsigned char px[4] = {};
    platform::graphics::opengl::gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // 0x3366CC splits into red 0x33, green 0x66 and blue 0xCC, the order in which GL_RGBA returns
    // the bytes. Alpha, px[3], is not checked.
    EXPECT_EQ(px[0], 0x33);
    EXPECT_EQ(px[1], 0x66);
    EXPECT_EQ(px[2], 0xCC);

    window->resize(400, 300);
    EXPECT_EQ(window->width(), 400);
    EXPECT_EQ(window->height(), 300);
}

TEST(Window, RefusesImpossibleAttributesWithAClearError) {
    Application app;
    WindowAttributes a = small(0, 200);
    try {
        app.createWindow(a);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Cannot open a window of 0 by 200 pixels");
    }
    // Starts again from valid attributes, so the context type is the only thing left to refuse.
    a = small();
    a.context.type = "webgl";
    EXPECT_THROW(app.createWindow(a), runtime::Error);
    // Neither failed attempt may leave a window behind. With none open, the query that gave an int
    // in the test above gives the empty alternative.
    EXPECT_EQ(app.window(), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(GL::context.getParameter(0x0D33)));
}

// Under an address-space limit that leaves a start too little room, the first window is refused
// before the GL driver is asked: one line with the limit, the processors and what a start needs,
// status 255; a limit that leaves room lets it open. Each limit is set above what the process holds
// already (terabytes in a sanitized build, which cannot start under a smaller one).
TEST(Window, AnAddressSpaceLimitTooSmallToStartIsRefusedBeforeTheDriver) {
    // This style runs the test program afresh for the child, so the child does not inherit a fork
    // of a process in which earlier tests may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    // Counts the processors this process may run on, which can be fewer than the machine has; the
    // refusal has to name the same number.
    const int processors = CPU_COUNT(&cpus);
    const std::string on = std::to_string(processors) + (processors == 1 ? " processor" : " processors");
    const std::string refusal =
        "^Cannot start: the address space is limited to ([0-9]+) MB \\(ulimit -v\\), and a start on " + on +
        " needs ([0-9]+) MB\nstatus 255\n";
    struct Case {
        const char* name;
        unsigned long long room;  // the limit above what is held
        bool opens;
    };
    // The sizes are shifted as unsigned long long because 8 << 30 does not fit in an int.
    const Case cases[] = {{"100 MB of room", 100ull << 20, false}, {"8 GB of room", 8ull << 30, true}};
    for (const Case& c : cases) {
        // The child sets the limit after building the Application, so only opening the window runs
        // under it. The limit is rounded down to whole megabytes so that the message can name it
        // exactly. The exit status tells the outcomes apart: 0 opened, 1 refused naming the right
        // limit, 3 the limit could not be set, 4 refused naming another limit.
        EXPECT_EXIT(
            {
                Application app;
                rlimit limit{};
                getrlimit(RLIMIT_AS, &limit);
                const unsigned long long mb = (platform::system::AddressSpace::held() + c.room) >> 20;
                limit.rlim_cur = mb << 20;
                if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
                // Ended without the exit handlers: the leak check cannot run under the limit.
                try {
                    app.createWindow(small());
                    std::fputs("opened\n", stderr);
                    _exit(0);
                } catch (const runtime::StartError& e) {
                    // The status carried by the error is printed, not used to exit, and the
                    // expected text checks that it is 255.
                    std::fprintf(stderr, "%s\nstatus %d\n", e.what(), e.status);
                    // The limit named is the one set, to the megabyte.
                    const std::string named = std::to_string(mb) + " MB (ulimit";
                    _exit(std::string(e.what()).find(named) != std::string::npos ? 1 : 4);
                }
            },
            ::testing::ExitedWithCode(c.opens ? 0 : 1),
            c.opens ? ::testing::ContainsRegex("^opened\n") : ::testing::ContainsRegex(refusal))
            << c.name;
    }
}

struct KeyLog {
    std::vector<std::string> calls;
};

TEST(Window, KeyDownListenersRunByPriorityBeforeTheRawEvents) {
    Application app;
    auto window = app.createWindow(small());
    KeyLog log;
    using Listener = platform::app::Event<void(KeyCode, KeyModifier)>::Listener;
    // Listeners are kept in named variables because add, remove and has are later given the same
    // one again. Each logs just one modifier: this one ctrl, and the input listener shift.
    Listener stage = [&](KeyCode k, KeyModifier m) {
        log.calls.push_back("stage " + std::to_string(k) + (m.ctrlKey() ? " ctrl" : ""));
    };
    Listener late = [&](KeyCode, KeyModifier) { log.calls.push_back("late"); };
    Listener once = [&](KeyCode, KeyModifier) { log.calls.push_back("once"); };
    Listener input = [&](KeyCode k, KeyModifier m) {
        log.calls.push_back("input " + std::to_string(k) + (m.shiftKey() ? " shift" : ""));
        // Removing a listener that has yet to run takes effect in the same dispatch.
        if (k == platform::ui::keys::LEFT) window->onKeyDown.remove(late);
    };
    window->onKeyDown.add(stage);
    window->onKeyDown.add(late, false, -5);
    window->onKeyDown.add(once, true, 0);
    window->onKeyDown.add(input, false, 1000);
    window->onKeyDown.add(input, false, 1000);  // held once
    EXPECT_TRUE(window->onKeyDown.has(input));
    app.onEvent.add([&](const platform::app::SystemEvent& e) {
        if (e.type == platform::app::SystemEvent::Type::KeyDown)
            log.calls.push_back(std::string("raw") + (e.repeat ? " repeat" : ""));
    });

    pushKey(*window, SDLK_a, KMOD_LCTRL);
    pushKey(*window, SDLK_LEFT, KMOD_RSHIFT, true);
    app.step();
    // For the first key, input runs at 1000, then stage and once in the order they were added,
    // late at -5, and the raw event last. For the second, once has already been used up and input
    // removes late before its turn, so only stage and the raw event follow. 97 is SDLK_a and
    // 1073741904 is SDLK_LEFT.
    const std::vector<std::string> expected = {
        "input 97",         "stage 97 ctrl", "once", "late", "raw", "input 1073741904 shift",
        "stage 1073741904", "raw repeat",
    };
    EXPECT_EQ(log.calls, expected);
    EXPECT_FALSE(window->onKeyDown.has(once));
    EXPECT_FALSE(window->onKeyDown.has(late));
}

TEST(Window, SwitchesTextInputFullScreenAndCursor) {
    Application app;
    auto window = app.createWindow(small());
    window->set_fullscreen(true);
    EXPECT_TRUE(window->get_fullscreen());
    window->set_fullscreen(false);
    EXPECT_FALSE(window->get_fullscreen());
    platform::ui::Mouse::hide();
    EXPECT_FALSE(platform::ui::Mouse::visible());
    platform::ui::Mouse::show();
    EXPECT_TRUE(platform::ui::Mouse::visible());

    EXPECT_FALSE(window->get_textInputEnabled());
    EXPECT_FALSE(SDL_IsTextInputActive());
    window->set_textInputEnabled(true);
    // SDL's own state is read as well, so a setter that merely stored the flag would fail.
    EXPECT_TRUE(SDL_IsTextInputActive());
    window->setTextInputRect({10.4, 20.6, 100, 12});
    window->set_textInputEnabled(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST(Application, LoopRunsFramesAndEndsWithTheExitCode) {
    Application app;
    WindowAttributes a = small();
    a.frameRate = 1000;
    auto window = app.createWindow(a);
    int frames = 0;
    std::vector<double> elapsed;
    std::vector<int> exits;
    app.onFrame.add([&](double ms) {
        elapsed.push_back(ms);
        EXPECT_TRUE(GL::context.available());
        // The count goes on rising if later runs of the loop draw frames, so the exit code 7 is
        // asked for only once.
        if (++frames == 3) platform::system::System::exit(7);
    });
    app.onExit.add([&](int code) {
        exits.push_back(code);
        EXPECT_TRUE(app.running());
    });
    EXPECT_EQ(app.exec(), 7);
    EXPECT_FALSE(app.running());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(exits, std::vector<int>{7});
    ASSERT_EQ(elapsed.size(), 3u);
    // The first frame has none before it to measure from, so its elapsed time is exactly 0.
    EXPECT_EQ(elapsed[0], 0.0);
    EXPECT_GT(elapsed[1], 0.0);

    // A quit event from the system ends the loop with 0; so does closing the last window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.exec(), 0);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = window->id();
    SDL_PushEvent(&close);
    EXPECT_EQ(app.exec(), 0);
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(app.window(), nullptr);
    // Each of the three exec() calls told the exit listener once: 7, then 0 for the quit event and
    // 0 for the closed window.
    EXPECT_EQ(exits.size(), 3u);
}

TEST(Clipboard, TextRoundTrips) {
    Application app;
    platform::system::Clipboard::set_text("copied \xC3\xA9");
    EXPECT_EQ(platform::system::Clipboard::get_text(), "copied \xC3\xA9");
    // Setting nullopt empties the clipboard, which then reads back as nullopt and not as an empty
    // string.
    platform::system::Clipboard::set_text(std::nullopt);
    EXPECT_EQ(platform::system::Clipboard::get_text(), std::nullopt);
}

TEST(System, Folders) {
    using platform::system::System;
    std::string dir = System::applicationDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir.front(), '/');

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned. After this, oldXdg serves
    // only to tell whether the variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/qv-data", 1);
    {
        Application app;
        app.meta.set("company", "Marrowfen");
        app.meta.set("file", "Pawrindle");
        EXPECT_EQ(System::applicationStorageDirectory(), "/tmp/qv-data/Marrowfen/Pawrindle/");
        // A setting that looks like a path stays one folder.
        app.meta.set("company", "../up");
        EXPECT_EQ(System::applicationStorageDirectory(), "/tmp/qv-data/.._up/Pawrindle/");
    }
    // A relative path is passed over in favour of .local/share under the home folder. The
    // Application above is gone by now, so only the start of the path is compared.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        auto storage = System::applicationStorageDirectory();
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->rfind(std::string(home) + "/.local/share/", 0), 0u) << *storage;
    }
    // A variable that was not set is removed again, since setting it to an empty string would not
    // restore the same state.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
