#include "platform/app/Application.h"

#include <SDL.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/app/DisplayWatch.h"
#include "platform/graphics/opengl/GLThread.h"
#include "platform/media/AudioManager.h"
#include "platform/system/AddressSpace.h"
#include "platform/system/SharedLibraries.h"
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
        case SDL_CONTROLLERBUTTONDOWN:
            out.type = T::ControllerButtonDown;
            out.controllerId = event.cbutton.which;
            out.button = event.cbutton.button;
            break;
        default:
            break;
    }
    return out;
}

// Started after the video system, whose failure is the display's.
constexpr Uint32 kOtherSubsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER;

// Never destroyed: what is torn down at exit (a kit input kept by a static) still asks for the
// current application after this file's statics would be gone.
std::vector<Application*>& live() {
    static auto* list = new std::vector<Application*>();
    return *list;
}

// The signals that ask the run to end: SIGTERM, SIGINT and a hang-up (the terminal or the session
// went away). They are handled from before the video system starts (from the program's first
// moments with StopsFromTheStart): until the first window is open they end the start at once with
// a line of their own (DisplayWatch), since a start held by its display never reaches the loop.
// Otherwise the handler marks the request, and the loop posts the quit event; DisplayWatch sees
// that a display that does not answer cannot keep the loop from it for good. A program started
// with one of them ignored, or handled by its own, keeps it.
volatile std::sig_atomic_t stopAsked = 0;

struct Stop {
    int signal;
    bool handled = false;
    struct sigaction before {};
};
std::array<Stop, 3> stops{{{SIGTERM}, {SIGINT}, {SIGHUP}}};

void onStop(int signal) {
    if (DisplayWatch::endTheStartOn(signal)) return;
    stopAsked = 1;
    DisplayWatch::stopAsked(signal);
}


void handleStop(int signal) {
    for (Stop& stop : stops) {
        struct sigaction now {};
        if (stop.signal != signal || stop.handled || sigaction(signal, nullptr, &now) != 0) continue;
        if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction ours {};
        ours.sa_handler = &onStop;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_RESTART;
        stop.handled = sigaction(signal, &ours, &stop.before) == 0;
    }
}

void handleStops() {
    for (Stop& stop : stops) handleStop(stop.signal);
}

void releaseStops() {
    for (Stop& stop : stops) {
        if (stop.handled) sigaction(stop.signal, &stop.before, nullptr);
        stop.handled = false;
    }
    stopAsked = 0;
}

void postStop() {
    if (!stopAsked) return;
    stopAsked = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// A write to a pipe whose reader has gone (the game's output piped into a program that ended) would
// end the process there, with nothing saved: the lines are not worth the play. The signal is caught
// by a handler that does nothing, so that such a write fails with EPIPE and play goes on; unlike an
// ignored signal, a caught one is back at its default in a program the game starts. A program started
// with the signal ignored, or with a handler of its own, keeps it. It stays caught for the rest of the
// process: the run time's error line and what is still buffered are written after the application
// has gone.
void onBrokenPipe(int) {}

void handleBrokenPipes() {
    struct sigaction now {};
    if (sigaction(SIGPIPE, nullptr, &now) != 0) return;
    if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) return;
    struct sigaction ours {};
    ours.sa_handler = &onBrokenPipe;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &ours, nullptr);
}

// A window closed by the program itself is no longer one whose refusals end the run.
void closeWatched(ui::Window& window) {
    DisplayWatch::unwatch(window.sdlWindow());
    window.close();
}

// What opening the first window and playing adds to the address space the process holds then (47 MB
// in the game), measured with the software GL driver in an optimised build with the null audio
// driver, in X and offscreen, at the title and in play, on 1 to 15 processors: at most 640 MB and
// 144 MB for each processor the process may run on. The driver starts two threads a processor, and
// each has the C library's 64 MB malloc arena and an 8 MB stack, reserved whether used or not; the
// rest is the driver with its shader compiler, the game's own threads with their arenas, and its
// textures; 680 MB leaves some room. Under a limit below the sum a start crashes inside the driver
// as often as not, wherever its first allocation fails. A sanitized build reserves terabytes before
// it starts, so it runs under no limit, or one that leaves this far more than enough.
constexpr unsigned long long kStartAdds = 680ull << 20, kStartAddsPerProcessor = 144ull << 20;

// The processors this process may run on, as the driver counts them for its threads.
unsigned long long processorsToRunOn() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned long long>(online) : 1;
}

// Before the GL driver is asked for anything: an address-space limit too small for a start ends it
// with one line, as the other start refusals do, rather than a crash inside the driver.
void refuseALimitTooSmallToStart() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    const unsigned long long processors = processorsToRunOn();
    const unsigned long long needs =
        system::AddressSpace::held() + kStartAdds + kStartAddsPerProcessor * processors;
    if (limit.rlim_cur >= needs) return;
    const std::string on = std::to_string(processors) + (processors == 1 ? " processor" : " processors");
    const unsigned long long needsMb = (needs + (1ull << 20) - 1) >> 20;
    throw runtime::StartError("Cannot start: the address space is limited to " +
                                  std::to_string(limit.rlim_cur >> 20) + " MB (ulimit -v), and a start on " +
                                  on + " needs " + std::to_string(needsMb) + " MB",
                              255);
}

// The video, event, timer and controller systems; the start's error when one cannot be had.
void startSystems() {
    if (auto silent = DisplayWatch::beforeVideoStarts()) throw runtime::StartError(*silent);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (auto missing = DisplayWatch::afterVideoStarts(started)) {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        throw runtime::StartError(*missing);
    }
    if (SDL_InitSubSystem(kOtherSubsystems) != 0) {
        const std::string reason = SDL_GetError();
        DisplayWatch::videoStops();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        throw runtime::Error("Cannot start the event system: " + reason);
    }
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

Application::StopsFromTheStart::StopsFromTheStart() {
    DisplayWatch::startBegins();
    handleStops();
}

Application::StopsFromTheStart::~StopsFromTheStart() {
    if (!live().empty()) return;
    DisplayWatch::startEnds();
    releaseStops();
}

Application::Application() {
    handleStops();
    DisplayWatch::setExit(&Application::exitForDisplay);
    try {
        startSystems();
    } catch (...) {
        if (live().empty()) releaseStops();
        throw;
    }
    // The input-device and message-bus libraries SDL opened stay for later applications.
    system::SharedLibraries::keepLoaded();
    live().push_back(this);
    handleBrokenPipes();
}

Application::~Application() {
    for (auto& w : windows_) closeWatched(*w);
    windows_.clear();
    std::erase(live(), this);
    if (live().empty()) releaseStops();
    DisplayWatch::videoStops();
    SDL_QuitSubSystem(kOtherSubsystems);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL shuts it down entirely, so a later application starts afresh.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Application* Application::current() { return live().empty() ? nullptr : live().back(); }

std::shared_ptr<ui::Window> Application::createWindow(const ui::WindowAttributes& attributes) {
    if (windows_.empty()) refuseALimitTooSmallToStart();
    std::shared_ptr<ui::Window> window(new ui::Window(attributes));
    window->open();
    DisplayWatch::watch(window->sdlWindow());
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
        closeWatched(*target);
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
    DisplayWatch::endIfRefused();
    DisplayWatch::touch();
    for (const auto& w : windows_)
        if (w->gl_) w->gl_->tellIfBroken();
    auto main = window();
    if (main) main->makeCurrent();
    onFrame.dispatch(elapsed);
    for (const auto& w : windows_) w->swap();
}

void Application::step() {
    exitDispatched_ = false;
    postStop();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    media::AudioManager::update();
    runFrame();
}

int Application::exec() {
    if (running_) throw runtime::Error("The application loop is already running");
    running_ = true;
    exitDispatched_ = false;
    quitRequested_ = false;
    exitCode_ = 0;
    hadFrame_ = false;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};

    loopSleeping();
    return dispatchExit(exitCode_);
}

int Application::dispatchExit(int exitCode) {
    exitCode_ = exitCode;
    exiting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{exiting_};
    onExit.dispatch(exitCode);
    exitDispatched_ = true;
    return exitCode_;
}

int Application::exitForDisplay(int code) {
    Application* app = current();
    if (!app) return code;
    // The exit the run already made (the save) is not made again by an end that comes after it.
    return app->exitDispatched_ ? app->exitCode_ : app->dispatchExit(code);
}

void Application::failExit(int status) {
    if (exitCode_ == 0) exitCode_ = status;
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
    postStop();
    SDL_Event event;
    while (!quitRequested_ && SDL_PollEvent(&event)) handleEvent(event);
    DisplayWatch::endIfRefused();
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

}  // namespace platform::app
