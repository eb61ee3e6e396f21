#include "platform/app/DisplayWatch.h"

#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <time.h>

#include "platform/app/HeldStandardError.h"
#include "platform/app/X11Display.h"
#include "platform/graphics/opengl/GLThread.h"
#include "runtime/Utf8.h"

namespace platform::app {

namespace {

// How long a start on an X display may take, from the platform's own connection to the display to
// the first window open. A server that is there answers within milliseconds, and the whole start
// takes a fraction of a second (a few tenths in a sanitized build on a busy machine); one that took
// the connection and stopped (held in a debugger, or at the far end of a forwarded display that
// went quiet) never answers, and the video system would wait for it without end. One deadline for
// the whole start rather than one a connection: the video system makes connections of its own, each
// of which would have its whole wait again.
constexpr int kAnswerSeconds = 5;

// The start: from before the video system starts until the first window is open, or until the start
// is over without one. Whatever ends the process before then (the deadline passed, the connection
// lost, a signal to stop) claims it first and says its one line; another that comes meanwhile is
// held until the process has gone.
enum class Start { Over, Running, Ending };
std::atomic<Start> start{Start::Over};

// Set on the thread that ends the start before it claims it: a stop signal handled on that thread
// while it ends lets it finish (with its own line), as the end in play does; held there, the
// thread would never finish.
thread_local bool endingHere = false;

// True for the caller that now ends the start; false when the start is over, or when the caller
// interrupts the thread's own end of it. Safe in a signal handler.
bool endsTheStart() {
    if (endingHere) return false;
    endingHere = true;
    Start running = Start::Running;
    if (start.compare_exchange_strong(running, Start::Ending)) return true;
    endingHere = false;
    if (running == Start::Ending)
        for (;;) pause();
    return false;
}

// The signals that ask the run to end. A thread of the watch's own blocks them: they are the
// handler's to take on the game's thread, never on one that may be ending the start or the run.
std::thread withoutStopSignals(std::function<void()> body) {
    sigset_t stops, before;
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    std::thread thread(std::move(body));
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

// The name of a signal that asks the run to end, as its lines say it.
const char* stopName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGHUP ? "SIGHUP" : "SIGTERM";
}

const std::string kNoDisplay = "No display to open a window on: ";

// A variable's value as a line quotes it, and a library's reason: outside text, which may hold
// control bytes that would split the line or reach the terminal, and has no bound on its length.
// At most 80 characters of a value (200 of a reason), "..." marking a cut; control characters and
// bytes that are no UTF-8 written as \xHH.
std::string shown(std::string_view value) { return runtime::utf8::excerpt(value, 80); }
std::string because(const std::string& reason) {
    return reason.empty() ? "" : ": " + runtime::utf8::excerpt(reason, 200);
}

// The reason in what a library printed: its lines in one, without blank ones, a leading "error: "
// and the closing full stop.
std::string reasonIn(const std::string& said) {
    std::string reason;
    for (std::size_t at = 0; at < said.size();) {
        std::size_t end = said.find('\n', at);
        if (end == std::string::npos) end = said.size();
        std::string line = said.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && std::strchr(" \t\r.", line.back())) line.pop_back();
        if (line.rfind("error: ", 0) == 0) line.erase(0, 7);
        if (line.empty()) continue;
        if (!reason.empty()) reason += "; ";
        reason += line;
    }
    return reason;
}

// What the wayland library said while the video system started, for the reason; it goes to
// standard error as well, held with the rest. Before and after, it prints as it would.
std::string waylandSaid;
std::atomic<bool> videoStarting{false};

void onWaylandLog(const char* format, va_list args) {
    if (!videoStarting.load()) {
        std::vfprintf(stderr, format, args);
        return;
    }
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    waylandSaid += line;
    std::fputs(line, stderr);
}

void takeWaylandLog() {
    static const bool taken = [] {
        void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY);
        using Handler = void (*)(const char*, va_list);
        auto set = reinterpret_cast<void (*)(Handler)>(wayland ? dlsym(wayland, "wl_log_set_handler_client")
                                                               : nullptr);
        if (set) set(&onWaylandLog);
        return set != nullptr;
    }();
    (void)taken;
}

// What the display library said of the probe's connection, and where that stands in what was held
// when the display refused it: the video system's own try prints it again.
std::string x11Said;
off_t refusalFrom = 0, refusalTo = 0;

// The line for a connection lost while starting, made before the start.
std::string lostWhileStarting;

// Called by the one that endsTheStart().
[[noreturn]] void endTheStart(const std::string& line) {
    HeldStandardError::writeOwn(line.data(), line.size());
    _exit(1);
}

// The deadline of a start on an X display, watched on a thread of its own: the game's thread may be
// held inside the display library, waiting for an answer that never comes. Shared with that thread,
// which may wake only after the start is over.
struct Deadline {
    std::mutex lock;
    std::condition_variable told;
    bool over = false;  // the start it watches is over
    std::string line;   // said when it passes
};
std::shared_ptr<Deadline> deadline;

// The watch of the current deadline, if any, ends without a word.
void stopWatching() {
    if (!deadline) return;
    {
        std::lock_guard<std::mutex> held(deadline->lock);
        deadline->over = true;
    }
    deadline->told.notify_one();
    deadline.reset();
}

void watchTheDeadline(std::chrono::steady_clock::time_point at, std::string line) {
    auto watched = std::make_shared<Deadline>();
    watched->line = std::move(line);
    deadline = watched;
    withoutStopSignals([watched, at] {
        std::unique_lock<std::mutex> held(watched->lock);
        if (watched->told.wait_until(held, at, [&] { return watched->over; })) return;
        held.unlock();
        if (endsTheStart()) endTheStart(watched->line);
    }).detach();
}

// The start is over on the game's thread, in time. Held when something else already ends it.
void startIsOver() {
    Start running = Start::Running;
    if (!start.compare_exchange_strong(running, Start::Over) && running == Start::Ending)
        for (;;) pause();
    stopWatching();
}

// The signals of a crash while starting: the GL driver reads a reply its broken connection never
// brought and crashes, or the display library asserts. The probe tells the one from the server
// gone under it.
constexpr std::array<int, 3> kCrashes{SIGSEGV, SIGBUS, SIGABRT};
std::array<struct sigaction, kCrashes.size()> beforeGuard{};
bool guarded = false;

void unguard();

void onCrashWhileStarting(int signal, siginfo_t* info, void*) {
    if (X11Display::serverGone() && endsTheStart()) endTheStart(lostWhileStarting);
    // A crash of its own: what was held goes out, and the signal is met as it was before.
    HeldStandardError::letGo();
    unguard();
    if (info->si_code <= 0) raise(signal);  // sent rather than met: sent again
}

void guard() {
    if (guarded || !X11Display::probeOpen()) return;
    struct sigaction ours {};
    ours.sa_sigaction = &onCrashWhileStarting;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &ours, &beforeGuard[i]);
    guarded = true;
}

void unguard() {
    if (!guarded) return;
    for (std::size_t i = 0; i < kCrashes.size(); ++i) {
        struct sigaction now {};
        if (sigaction(kCrashes[i], nullptr, &now) == 0 && now.sa_sigaction == &onCrashWhileStarting)
            sigaction(kCrashes[i], &beforeGuard[i], nullptr);
    }
    guarded = false;
}

void endStarting() {
    unguard();
    X11Display::closeProbe();
    startIsOver();
}

// Why a run ends that can no longer draw, the first reason met: the connection to the display broke,
// another program destroyed a window of ours, the display refused some other request of ours, or a
// stop signal was not taken in time because the display did not answer (the connection broken off).
enum class Ending { None, ConnectionLost, WindowDestroyed, RequestRefused, StopUnanswered };
std::atomic<Ending> ending{Ending::None};
// The refused request's error, request and minor codes, a byte each, for its line.
std::atomic<unsigned> refusedCodes{0};

void noteEnding(Ending why, unsigned codes = 0) {
    Ending none = Ending::None;
    if (ending.compare_exchange_strong(none, why)) refusedCodes.store(codes);
}

// What ends the run once a window is open: the application's exit dispatched with the code (the
// save), answering the status it leaves. Given by the application.
int (*exitWith)(int code) = nullptr;

// The stop signal the display did not let the run take, for its line.
std::atomic<int> stopSignal{0};

// The display library ends the process when its connection to the display breaks, and nothing
// drawn can go on after that; what the exit listeners keep (the game's save) is still written
// first, on the game's thread, and the run ends with status 1. A window destroyed by another
// program (a window-closing tool) and any other refused request end the run the same way. A stop
// the display held ends with the status of the exit it asked for.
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
        case Ending::StopUnanswered:
            std::fprintf(stderr, "Stopped by %s while the display did not answer; saving and closing.\n",
                         stopName(stopSignal.load()));
            break;
        default:
            std::fputs("The connection to the display was lost; saving and closing.\n", stderr);
            break;
    }
    const bool stopped = ending.load() == Ending::StopUnanswered;
    const int status = exitWith ? exitWith(stopped ? 0 : 1) : 1;
    std::fflush(nullptr);
    _exit(stopped ? status : 1);
}

void onDisplayLost(X11Display::Connection* connection) {
    // Before a window is open nothing is kept: the run ends here with the start's line.
    if (endsTheStart()) endTheStart(lostWhileStarting);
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
    X11Display::unlock(connection);
    if (drawing) GLThread::parkDrawingThread();
    saveAndEnd();
}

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
void onRequestRefused(const X11Display::Refusal& refusal) {
    const bool gone = refusal.noSuchWindow && isOwnWindow(refusal.resource);
    noteEnding(gone ? Ending::WindowDestroyed : Ending::RequestRefused,
               unsigned(refusal.error) << 16 | unsigned(refusal.request) << 8 | unsigned(refusal.minor));
    graphics::opengl::GLThread::breakIfDrawingThread();
}

// The handlers: the video layer sets a refusal handler of its own each time it starts, which hands
// what it does not expect to the one before it, and the game's is set again over it with each window.
void setHandlers() { X11Display::setHandlers(&onDisplayLost, &onRequestRefused); }

// The display connection, once a window is watched; read by the stop's watch and a signal handler.
std::atomic<X11Display::Connection*> touched{nullptr};
// Counts the ends of the video system: a stop asked of one run never breaks off a later one's
// connection.
std::atomic<unsigned> videoRuns{0};

// A stop signal in play is taken by the loop at its next step, which saves and ends the run. A
// display that does not answer holds the game's thread (in its wait for the drawing thread's frame,
// or inside the display library) and that step never comes. So the signal wakes this watch; if the
// process is still there kStopSeconds later, the connection is broken off: every thread held on
// it comes back and meets it broken, and the run saves and ends on the game's thread as on a lost
// connection, with the stop's own line. A slow display that lets the run end in time never meets
// it, and without a stop nothing ends a run on a display that answers late.
constexpr int kStopSeconds = 3;
sem_t stopSignalled;
std::atomic<unsigned> stopOfRun{0};

void watchTheStops() {
    static const bool watching = [] {
        if (sem_init(&stopSignalled, 0, 0) != 0) return false;
        withoutStopSignals([] {
            for (;;) {
                while (sem_wait(&stopSignalled) != 0) {
                }
                timespec at{};
                clock_gettime(CLOCK_MONOTONIC, &at);
                at.tv_sec += kStopSeconds;
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
                }
                X11Display::Connection* connection = touched.load();
                if (!connection || stopOfRun.load() != videoRuns.load()) continue;
                noteEnding(Ending::StopUnanswered);
                X11Display::breakOff(connection);
            }
        }).detach();
        return true;
    }();
    (void)watching;
}

// The driver list the video system is asked for (SDL_VIDEODRIVER, or its hint), or empty.
std::string askedDrivers() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked ? asked : "";
}

// Whether the video system may try `driver` for `asked`, a list separated by commas.
bool mayTry(const std::string& asked, const char* driver) {
    if (asked.empty()) return true;
    for (std::size_t at = 0; at <= asked.size();) {
        std::size_t end = asked.find(',', at);
        if (end == std::string::npos) end = asked.size();
        if (strncasecmp(asked.c_str() + at, driver, end - at) == 0 && std::strlen(driver) == end - at)
            return true;
        at = end + 1;
    }
    return false;
}

// A variable's value, or null when it is unset or empty.
const char* given(const char* value) { return value && *value ? value : nullptr; }

// With no display to reach, the video system falls back to a driver that draws nowhere, and the
// game would run unseen: that driver only when asked for (SDL_VIDEODRIVER, as the tests do). The
// line names the display the environment names first, with the reason its library gave.
std::optional<std::string> missingDisplay(bool started, const std::string& failure) {
    const std::string asked = askedDrivers();
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver &&
        (!asked.empty() || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)))
        return std::nullopt;
    const bool x11 = mayTry(asked, "x11"), wayland = mayTry(asked, "wayland");
    if (const char* display = given(std::getenv("DISPLAY")); x11 && display)
        return kNoDisplay + "the display \"" + shown(display) + "\" (DISPLAY) cannot be opened" +
               because(reasonIn(x11Said));
    if (const char* display = given(std::getenv("WAYLAND_DISPLAY")); wayland && display)
        return kNoDisplay + "the display \"" + shown(display) + "\" (WAYLAND_DISPLAY) cannot be opened" +
               because(reasonIn(waylandSaid));
    if (x11) return kNoDisplay + "DISPLAY is not set";
    if (wayland) {
        const std::string reason = reasonIn(waylandSaid);
        return kNoDisplay + (reason.empty() ? "WAYLAND_DISPLAY is not set"
                                            : "the wayland display cannot be opened" + because(reason));
    }
    return kNoDisplay + "the video driver \"" + shown(asked) + "\" (SDL_VIDEODRIVER) cannot start" +
           because(failure);
}

}  // namespace

std::optional<std::string> DisplayWatch::beforeVideoStarts() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    const bool x11 = X11Display::load();
    if (x11) setHandlers();
    const std::string asked = askedDrivers();
    const char* display = given(std::getenv("DISPLAY"));
    lostWhileStarting = kNoDisplay + "the connection to the display \"" + shown(display ? display : "") +
                        "\" (DISPLAY) was lost while starting\n";
    x11Said.clear();
    waylandSaid.clear();
    refusalFrom = refusalTo = 0;
    stopWatching();
    start = Start::Running;
    videoStarting = true;
    HeldStandardError::hold();
    if (mayTry(asked, "wayland")) takeWaylandLog();
    if (!x11 || !display || !mayTry(asked, "x11")) return std::nullopt;
    const std::string silent = kNoDisplay + "the display \"" + shown(display) +
                               "\" (DISPLAY) did not answer within " + std::to_string(kAnswerSeconds) +
                               " seconds";
    const off_t before = HeldStandardError::size();
    const auto answer = X11Display::openProbe(
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
    if (answer == X11Display::Answer::Silent) {
        videoStarting = false;
        startIsOver();
        HeldStandardError::drop();
        return silent;
    }
    if (answer == X11Display::Answer::Open) watchTheDeadline(until, silent + "\n");
    const off_t after = HeldStandardError::size();
    x11Said = HeldStandardError::text(before, after);
    if (answer == X11Display::Answer::Closed) {
        refusalFrom = before;
        refusalTo = after;
    }
    guard();
    return std::nullopt;
}

std::optional<std::string> DisplayWatch::afterVideoStarts(bool started) {
    videoStarting = false;
    const std::string failure = started ? "" : SDL_GetError();
    auto missing = missingDisplay(started, failure);
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (missing || !driver || std::strcmp(driver, "x11") != 0) {
        unguard();
        X11Display::closeProbe();
    }
    std::fflush(stderr);
    if (missing) {
        HeldStandardError::drop();
        endStarting();
    } else {
        HeldStandardError::letGo(refusalFrom, refusalTo);
    }
    return missing;
}

void DisplayWatch::watch(SDL_Window* window) {
    if (start.load() != Start::Over) endStarting();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || !X11Display::load()) return;
    const X11Display::WindowOnDisplay placed = X11Display::windowOf(window);
    if (!placed.connection) return;
    graphics::opengl::GLThread::setOnBroken(&saveAndEnd);
    setHandlers();
    watchWindowId(placed.id, true);
    watchTheStops();
    touched = placed.connection;
}

void DisplayWatch::unwatch(SDL_Window* window) { watchWindowId(X11Display::windowOf(window).id, false); }

void DisplayWatch::videoStops() {
    if (start.load() != Start::Over) endStarting();
    touched = nullptr;
    ++videoRuns;
    stopSignal = 0;
}

void DisplayWatch::startBegins() {
    Start over = Start::Over;
    start.compare_exchange_strong(over, Start::Running);
}

void DisplayWatch::startEnds() {
    if (start.load() != Start::Over) endStarting();
}

void DisplayWatch::setExit(int (*exit)(int code)) { exitWith = exit; }

void DisplayWatch::touch() {
    if (X11Display::Connection* connection = touched.load()) X11Display::noOp(connection);
}

bool DisplayWatch::endTheStartOn(int signal) {
    if (!endsTheStart()) return false;
    const std::string_view line = signal == SIGINT   ? "Stopped by SIGINT while starting; nothing was saved.\n"
                                  : signal == SIGHUP ? "Stopped by SIGHUP while starting; nothing was saved.\n"
                                                     : "Stopped by SIGTERM while starting; nothing was saved.\n";
    HeldStandardError::writeOwn(line.data(), line.size());
    // Ended by the signal itself, as the shell that sent it expects; it comes once the handler
    // returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    return true;
}

void DisplayWatch::stopAsked(int signal) {
    if (!touched.load()) return;
    int none = 0;
    if (!stopSignal.compare_exchange_strong(none, signal)) return;
    stopOfRun = videoRuns.load();
    sem_post(&stopSignalled);
}

void DisplayWatch::endIfRefused() {
    if (ending.load(std::memory_order_relaxed) != Ending::None) saveAndEnd();
}

}  // namespace platform::app
