#include "platform/app/Application.h"

#include <SDL.h>
// Without the display library's own headers, whose macros (Bool, Status, None ...) would clash with
// names of this layer: the connection is read as the first member of the window's system data.
#undef SDL_VIDEO_DRIVER_X11
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/graphics/opengl/GLThread.h"
#include "platform/media/AudioManager.h"
#include "platform/system/SharedLibraries.h"
#include "platform/system/Switch.h"
#include "runtime/Error.h"
#include "runtime/StartError.h"

namespace platform::app {

namespace {

static_assert(SystemEvent::LEFT_BUTTON == SDL_BUTTON_LEFT &&
              SystemEvent::MIDDLE_BUTTON == SDL_BUTTON_MIDDLE &&
              SystemEvent::RIGHT_BUTTON == SDL_BUTTON_RIGHT);

SystemEvent::Type windowEventType(Uint8 event) {
    using T = SystemEvent::Type;
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return T::WindowResized;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return T::WindowFocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return T::WindowFocusLost;
        case SDL_WINDOWEVENT_LEAVE:
            return T::WindowPointerLeft;
        case SDL_WINDOWEVENT_CLOSE:
            return T::WindowClose;
        default:
            return T::Other;
    }
}

SystemEvent translate(const SDL_Event& event) {
    using T = SystemEvent::Type;
    SystemEvent out;
    switch (event.type) {
        case SDL_QUIT:
            out.type = T::Quit;
            break;
        case SDL_WINDOWEVENT:
            out.type = windowEventType(event.window.event);
            out.windowId = event.window.windowID;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            out.windowId = event.key.windowID;
            out.key = static_cast<ui::KeyCode>(event.key.keysym.sym);
            out.modifiers = ui::KeyModifier(event.key.keysym.mod);
            out.repeat = event.key.repeat != 0;
            break;
        case SDL_TEXTINPUT:
            out.type = T::TextInput;
            out.windowId = event.text.windowID;
            out.text = event.text.text;
            break;
        case SDL_MOUSEMOTION:
            out.type = T::MouseMove;
            out.windowId = event.motion.windowID;
            out.x = event.motion.x;
            out.y = event.motion.y;
            out.leftButtonHeld = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
            out.windowId = event.button.windowID;
            out.button = event.button.button;
            out.x = event.button.x;
            out.y = event.button.y;
            out.modifiers = ui::KeyModifier(SDL_GetModState());
            break;
        case SDL_MOUSEWHEEL:
            out.type = T::MouseWheel;
            out.windowId = event.wheel.windowID;
            out.wheelDelta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            out.type = T::ControllerAdded;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            out.type = T::ControllerRemoved;
            out.controllerId = event.cdevice.which;
            break;
        default:
            break;
    }
    return out;
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER;

// Never destroyed: what is torn down at exit (a kit input kept by a static) still asks for the
// current application after this file's statics would be gone.
std::vector<Application*>& live() {
    static auto* list = new std::vector<Application*>();
    return *list;
}

// A hang-up (the terminal or the session went away) ends the run as SIGTERM does: the video layer
// turns that one into a quit request, this file turns SIGHUP into the same. The handler only marks
// it; the loop posts the quit event. A program started with the signal ignored keeps ignoring it.
volatile std::sig_atomic_t hungUp = 0;
bool hangUpHandled = false;
struct sigaction beforeHangUp {};

void onHangUp(int) { hungUp = 1; }

void handleHangUp() {
    struct sigaction now {};
    if (hangUpHandled || sigaction(SIGHUP, nullptr, &now) != 0) return;
    if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) return;
    struct sigaction ours {};
    ours.sa_handler = &onHangUp;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    hangUpHandled = sigaction(SIGHUP, &ours, &beforeHangUp) == 0;
}

void releaseHangUp() {
    if (!hangUpHandled) return;
    sigaction(SIGHUP, &beforeHangUp, nullptr);
    hangUpHandled = false;
    hungUp = 0;
}

void postHangUp() {
    if (!hungUp) return;
    hungUp = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The display library ends the process when its connection to the display breaks, and nothing
// drawn can go on after that; what the exit listeners keep (the game's save) is still written
// first, on the game's thread, and the run ends with status 1.
[[noreturn]] void saveAndEnd() {
    // One thread ends the run; another that gets here waits for it. Met again on the thread that
    // is ending it (inside its own save), the run ends at once: that save cannot be finished.
    static std::atomic<bool> ending{false};
    static std::atomic<std::thread::id> ender{};
    if (ending.exchange(true)) {
        if (ender.load() == std::this_thread::get_id()) _exit(1);
        for (;;) pause();
    }
    ender.store(std::this_thread::get_id());
    std::fputs("The connection to the display was lost; saving and closing.\n", stderr);
    if (Application* app = Application::current()) app->onExit.dispatch(1);
    std::fflush(nullptr);
    _exit(1);
}

// The display library's XUnlockDisplay, once it is known to be loaded.
std::atomic<void (*)(void*)> unlockDisplay{nullptr};

int onDisplayLost(void* display) {
    // The display library calls this holding the display for this thread alone, and the other
    // threads wait for it inside the library for as long as this never returns. Let go of it, so
    // the game's thread comes back from the library (its calls find the connection broken and
    // return at once).
    // Met on a window's drawing thread, the thread is marked broken first: the game's thread, told
    // by the wait it is in or at the start of its next frame, saves and ends the run before any
    // further update.
    using graphics::opengl::GLThread;
    const bool drawing = GLThread::breakIfDrawingThread();
    if (auto unlock = unlockDisplay.load()) unlock(display);
    if (drawing) GLThread::parkDrawingThread();
    saveAndEnd();
}

// Windows draw on threads of their own, which share the display connection with the event loop.
void letThreadsShareTheDisplay() {
    static const bool done = [] {
        void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
        if (!x11) return false;
        using InitThreads = int (*)();
        auto init = reinterpret_cast<InitThreads>(dlsym(x11, "XInitThreads"));
        return init && init() != 0;
    }();
    (void)done;
}

// The display connection and the display library's XNoOp and XFlush, once watched.
struct Touch {
    void* display = nullptr;
    int (*noOp)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
} touch;

// The display library is the one the video layer loaded; nothing is loaded for it here.
void watchDisplay(SDL_Window* window) {
    static bool watching = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"));
    if (set && !watching) {
        unlockDisplay.store(reinterpret_cast<void (*)(void*)>(dlsym(x11, "XUnlockDisplay")));
        set(&onDisplayLost);
        graphics::opengl::GLThread::setOnBroken(&saveAndEnd);
        watching = true;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        touch.noOp = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XNoOp"));
        touch.flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
        if (touch.noOp && touch.flush) std::memcpy(&touch.display, &info.info, sizeof touch.display);
    }
}

// Sends the display one request that needs no answer. On a broken connection the game's thread
// meets the break here itself, or, when a drawing thread met it first, is held here until that
// thread has marked itself broken: either way before the frame's update.
void touchDisplay() {
    if (!touch.display) return;
    touch.noOp(touch.display);
    touch.flush(touch.display);
}

// With no display to reach, the video system falls back to a driver that draws nowhere, and the
// game would run unseen: that driver only when asked for (SDL_VIDEODRIVER, as the tests do). When
// the video system did not start at all, only a display never named is surely the reason.
std::optional<std::string> missingDisplay(bool started) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && *asked) return std::nullopt;
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return std::nullopt;
    const std::string lead = "No display to open a window on: ";
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (!started) return std::nullopt;
        return lead + "the display \"" + value + "\" (" + name + ") cannot be opened";
    }
    return lead + "DISPLAY is not set";
}

}  // namespace

void ApplicationMeta::set(const std::string& key, const std::string& value) {
    for (auto& e : entries_) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

std::optional<std::string> ApplicationMeta::get(const std::string& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return e.second;
    return std::nullopt;
}

void ApplicationMeta::remove(const std::string& key) {
    std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
}

Application::Application() {
    letThreadsShareTheDisplay();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        std::string reason = SDL_GetError();
        if (auto missing = missingDisplay(false)) throw runtime::StartError(*missing);
        throw runtime::Error("Cannot start the video system: " + reason);
    }
    if (auto missing = missingDisplay(true)) {
        SDL_QuitSubSystem(kSubsystems);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        throw runtime::StartError(*missing);
    }
    // The input-device and message-bus libraries SDL opened stay for later applications.
    system::SharedLibraries::keepLoaded();
    live().push_back(this);
    handleHangUp();
}

Application::~Application() {
    for (auto& w : windows_) w->close();
    windows_.clear();
    std::erase(live(), this);
    if (live().empty()) releaseHangUp();
    touch.display = nullptr;  // the connection goes with the video system
    SDL_QuitSubSystem(kSubsystems);
    // The last user of SDL shuts it down entirely, so a later application starts afresh.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Application* Application::current() { return live().empty() ? nullptr : live().back(); }

std::shared_ptr<ui::Window> Application::createWindow(const ui::WindowAttributes& attributes) {
    std::shared_ptr<ui::Window> window(new ui::Window(attributes));
    window->open();
    watchDisplay(window->sdlWindow());
    windows_.push_back(window);
    if (windows_.size() > 1) windows_.front()->makeCurrent();
    return window;
}

std::shared_ptr<ui::Window> Application::window() const {
    return windows_.empty() ? nullptr : windows_.front();
}

ui::Window* Application::windowById(unsigned id) const {
    for (const auto& w : windows_)
        if (w->id() == id) return w.get();
    // Events made without a window (injected ones) belong to the main window.
    return id == 0 && !windows_.empty() ? windows_.front().get() : nullptr;
}

double Application::framePeriodMs() const {
    auto w = window();
    double rate = w ? w->get_frameRate() : 60.0;
    if (!(rate > 0) || !std::isfinite(rate)) rate = 60.0;
    // A period of whole counter ticks must stay representable, whatever rate a caller set.
    rate = std::clamp(rate, ui::WindowAttributes::MIN_FRAME_RATE, ui::WindowAttributes::MAX_FRAME_RATE);
    return 1000.0 / rate;
}

void Application::quit(int exitCode) {
    if (!running_) return;
    exitCode_ = exitCode;
    quitRequested_ = true;
}

void Application::handleEvent(const SDL_Event& event) {
    ui::Window* target = nullptr;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            target = windowById(event.window.windowID);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            target = windowById(event.key.windowID);
            break;
        default:
            break;
    }
    if (target) target->handleEvent(event);
    onEvent.dispatch(translate(event));

    if (event.type == SDL_QUIT) {
        quit(0);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE && target) {
        target->close();
        std::erase_if(windows_, [&](const auto& w) { return w.get() == target; });
        if (windows_.empty()) quit(0);
    }
}

void Application::runFrame() {
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = hadFrame_ ? static_cast<double>(now - lastFrame_) * 1000.0 /
                                     static_cast<double>(SDL_GetPerformanceFrequency())
                               : 0.0;
    lastFrame_ = now;
    hadFrame_ = true;
    // A drawing thread broken since the last frame ends the run here, before the frame's update.
    touchDisplay();
    for (const auto& w : windows_)
        if (w->gl_) w->gl_->tellIfBroken();
    auto main = window();
    if (main) main->makeCurrent();
    onFrame.dispatch(elapsed);
    for (const auto& w : windows_) w->swap();
}

void Application::step() {
    postHangUp();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    media::AudioManager::update();
    runFrame();
}

int Application::exec() {
    if (running_) throw runtime::Error("The application loop is already running");
    running_ = true;
    quitRequested_ = false;
    exitCode_ = 0;
    hadFrame_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};

    if (waitsForEvents()) {
        loopWaitingForEvents();
    } else {
        loopSleeping();
    }
    onExit.dispatch(exitCode_);
    return exitCode_;
}

bool Application::waitsForEvents() {
    static const system::Switch& wait = system::Switch::named("QV_EVENT_WAIT");
    return wait.on();
}

// Sleeps to the frame, then handles what came meanwhile: one look at the event queue, one audio
// service and one wake a frame. Waiting on the event queue instead wakes for everything the
// display connection brings, which the drawing threads share (each swap's replies wake it, and
// finding them taken, it polls again), and with a controller attached the event layer waits by
// polling every millisecond. An event still reaches its listeners before the next frame, and a
// frame far away (a low frame rate) is slept to in slices, so events, hang-ups and sound are seen
// to at least every kLongestSleep.
void Application::loopSleeping() {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!quitRequested_) {
        if (!serviceEvents()) break;

        const auto now = Clock::now();
        if (now >= nextFrame) {
            runFrame();
            const auto period =
                std::chrono::nanoseconds(static_cast<long long>(std::llround(framePeriodMs() * 1e6)));
            // Whole periods from the last due time: a late wake never shifts later frames. After a
            // long frame, counting starts again instead of rushing frames to catch up.
            nextFrame += period;
            if (nextFrame < now) nextFrame = now + period;
        }
        sleepUntil(std::min(nextFrame, Clock::now() + kLongestSleep));
    }
}

bool Application::serviceEvents() {
    postHangUp();
    SDL_Event event;
    while (!quitRequested_ && SDL_PollEvent(&event)) handleEvent(event);
    if (quitRequested_) return false;
    media::AudioManager::update();
    return true;
}

void Application::sleepUntil(std::chrono::steady_clock::time_point when) {
    // The steady clock is the monotonic clock; an absolute wake is not lengthened by the time
    // taken to get here. A signal ends the sleep early, and the loop looks at it before sleeping
    // on.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    if (since <= 0) return;
    timespec at{};
    at.tv_sec = static_cast<time_t>(since / 1000000000);
    at.tv_nsec = static_cast<long>(since % 1000000000);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

void Application::loopWaitingForEvents() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 nextFrame = SDL_GetPerformanceCounter();
    while (!quitRequested_) {
        if (!serviceEvents()) break;
        SDL_Event event;

        Uint64 now = SDL_GetPerformanceCounter();
        const Uint64 period = static_cast<Uint64>(framePeriodMs() * frequency / 1000.0);
        if (now >= nextFrame) {
            runFrame();
            nextFrame += period;
            // After a long frame, start counting again instead of rushing frames to catch up.
            if (nextFrame < now) nextFrame = now + period;
            continue;
        }
        // Wait for an event until shortly before the frame is due (that wait counts in whole
        // milliseconds and may wake late), then sleep the rest: since nextFrame advances by whole
        // periods, a late wake never shifts later frames.
        double waitMs = static_cast<double>(nextFrame - now) * 1000.0 / frequency;
        if (waitMs >= 2.0) {
            if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs) - 1)) handleEvent(event);
        } else {
            std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<long long>(waitMs * 1e6)));
        }
    }
}

}  // namespace platform::app
