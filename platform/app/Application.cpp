#include "platform/app/Application.h"

#include <SDL.h>
// Without the display library's own headers, whose macros (Bool, Status, None ...) would clash with
// names of this layer: the connection is read as the first member of the window's system data.
#undef SDL_VIDEO_DRIVER_X11
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <sched.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

// Why a run ends that can no longer draw, the first reason met: the connection to the display broke,
// another program destroyed a window of ours, or the display refused some other request of ours.
enum class Ending { None, ConnectionLost, WindowDestroyed, RequestRefused };
std::atomic<Ending> ending{Ending::None};
// The refused request's error, request and minor codes, a byte each, for its line.
std::atomic<unsigned> refusedCodes{0};

void noteEnding(Ending why, unsigned codes = 0) {
    Ending none = Ending::None;
    if (ending.compare_exchange_strong(none, why)) refusedCodes.store(codes);
}

// The display library ends the process when its connection to the display breaks, and nothing
// drawn can go on after that; what the exit listeners keep (the game's save) is still written
// first, on the game's thread, and the run ends with status 1. A window destroyed by another
// program (a window-closing tool) and any other refused request end the run the same way.
[[noreturn]] void saveAndEnd() {
    // One thread ends the run; another that gets here waits for it. Met again on the thread that
    // is ending it (inside its own save), the run ends at once: that save cannot be finished.
    static std::atomic<bool> saving{false};
    static std::atomic<std::thread::id> ender{};
    if (saving.exchange(true)) {
        if (ender.load() == std::this_thread::get_id()) _exit(1);
        for (;;) pause();
    }
    ender.store(std::this_thread::get_id());
    noteEnding(Ending::ConnectionLost);
    switch (ending.load()) {
        case Ending::WindowDestroyed:
            std::fputs("The window was destroyed by another program; saving and closing.\n", stderr);
            break;
        case Ending::RequestRefused: {
            const unsigned codes = refusedCodes.load();
            std::fprintf(stderr,
                         "The display refused a request (error %u, request %u.%u); saving and closing.\n",
                         codes >> 16, (codes >> 8) & 0xFF, codes & 0xFF);
            break;
        }
        default:
            std::fputs("The connection to the display was lost; saving and closing.\n", stderr);
            break;
    }
    if (Application* app = Application::current()) app->onExit.dispatch(1);
    std::fflush(nullptr);
    _exit(1);
}

// On the game's thread, between its calls into the display library: a refusal the library's
// error handler noted ends the run here.
void endIfRefused() {
    if (ending.load(std::memory_order_relaxed) != Ending::None) saveAndEnd();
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
    noteEnding(Ending::ConnectionLost);
    const bool drawing = GLThread::breakIfDrawingThread();
    if (auto unlock = unlockDisplay.load()) unlock(display);
    if (drawing) GLThread::parkDrawingThread();
    saveAndEnd();
}

// The display library's error event (XErrorEvent), read without its header: this layout is part
// of the library's interface.
struct RefusedRequest {
    int type;
    void* display;
    unsigned long resource;
    unsigned long serial;
    unsigned char error, request, minor;
};
// The library's codes for a window, and for a window or picture, that does not exist.
constexpr unsigned char kBadWindow = 3, kBadDrawable = 9;

// The display ids of the windows open, read by the error handler on whichever thread meets it.
std::array<std::atomic<unsigned long>, 8> ownWindows{};

void watchWindowId(unsigned long id, bool open) {
    if (id == 0) return;
    for (auto& slot : ownWindows) {
        unsigned long expected = open ? 0 : id;
        if (slot.compare_exchange_strong(expected, open ? id : 0)) return;
    }
}

bool isOwnWindow(unsigned long id) {
    if (id == 0) return false;
    for (const auto& slot : ownWindows)
        if (slot.load() == id) return true;
    return false;
}

// The library's default for a refused request prints six lines and ends the process from inside
// the library, holding the display: the exit handlers then wait for a drawing thread that waits for
// the display, and the run hangs for good with the play since the last save lost. Here the refusal
// is only noted and the library goes on; the game's thread ends the run at its next step (or, met on
// a drawing thread, that thread makes no further call and the game's thread is told at its wait).
int onRequestRefused(void*, void* event) {
    RefusedRequest e;
    std::memcpy(&e, event, sizeof e);
    const bool gone = (e.error == kBadWindow || e.error == kBadDrawable) && isOwnWindow(e.resource);
    noteEnding(gone ? Ending::WindowDestroyed : Ending::RequestRefused,
               unsigned(e.error) << 16 | unsigned(e.request) << 8 | unsigned(e.minor));
    graphics::opengl::GLThread::breakIfDrawingThread();
    return 0;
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

// The window's id on the display: the second member of its system data, after the connection.
unsigned long displayIdOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    unsigned long id = 0;
    std::memcpy(&id, reinterpret_cast<const unsigned char*>(&info.info) + sizeof(void*), sizeof id);
    return id;
}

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
    // Set with each window: the video layer sets a handler of its own each time it starts.
    using RefusalHandler = int (*)(void*, void*);
    using SetRefusalHandler = RefusalHandler (*)(RefusalHandler);
    if (auto setRefusal = reinterpret_cast<SetRefusalHandler>(dlsym(x11, "XSetErrorHandler")))
        setRefusal(&onRequestRefused);
    watchWindowId(displayIdOf(window), true);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        touch.noOp = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XNoOp"));
        touch.flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
        if (touch.noOp && touch.flush) std::memcpy(&touch.display, &info.info, sizeof touch.display);
    }
}

// A window closed by the program itself is no longer one whose refusals end the run.
void closeWatched(ui::Window& window) {
    watchWindowId(displayIdOf(window.sdlWindow()), false);
    window.close();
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

// The address space the process holds now; 0 when the system does not say.
unsigned long long addressSpaceHeld() {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

// Before the GL driver is asked for anything: an address-space limit too small for a start ends it
// with one line, as the other start refusals do, rather than a crash inside the driver.
void refuseALimitTooSmallToStart() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    const unsigned long long processors = processorsToRunOn();
    const unsigned long long needs = addressSpaceHeld() + kStartAdds + kStartAddsPerProcessor * processors;
    if (limit.rlim_cur >= needs) return;
    const std::string on = std::to_string(processors) + (processors == 1 ? " processor" : " processors");
    const unsigned long long needsMb = (needs + (1ull << 20) - 1) >> 20;
    throw runtime::StartError("Cannot start: the address space is limited to " +
                                  std::to_string(limit.rlim_cur >> 20) + " MB (ulimit -v), and a start on " +
                                  on + " needs " + std::to_string(needsMb) + " MB",
                              255);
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
    for (auto& w : windows_) closeWatched(*w);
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
    if (windows_.empty()) refuseALimitTooSmallToStart();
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
    endIfRefused();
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

    loopSleeping();
    onExit.dispatch(exitCode_);
    return exitCode_;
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
    endIfRefused();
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
