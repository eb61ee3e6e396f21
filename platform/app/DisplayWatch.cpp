#include "platform/app/DisplayWatch.h"

#include <SDL.h>
// Without the display library's own headers, whose macros (Bool, Status, None ...) would clash with
// names of this layer: the connection is read as the first member of the window's system data.
#undef SDL_VIDEO_DRIVER_X11
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/app/Application.h"
#include "platform/graphics/opengl/GLThread.h"

namespace platform::app {

namespace {

// From before the video system starts until the first window is open.
std::atomic<bool> starting{false};

const std::string kNoDisplay = "No display to open a window on: ";

void writeAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The display libraries print why a display cannot be had on standard error themselves (the
// server's refusal of the connection, a runtime folder not set), before the game can say it in its
// line. While the video system starts, standard error points at a file in memory instead.
struct Held {
    int file = -1;  // the file in memory standard error points at
    int out = -1;   // standard error as it was
} held;

// Where the game's own lines go now. Safe in a signal handler.
int ownStandardError() { return held.out >= 0 ? held.out : STDERR_FILENO; }

void hold() {
    if (held.file >= 0) return;
    const int file = memfd_create("held standard error", MFD_CLOEXEC);
    if (file < 0) return;
    const int out = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    std::fflush(stderr);
    if (out < 0 || dup2(file, STDERR_FILENO) < 0) {
        if (out >= 0) close(out);
        close(file);
        return;
    }
    held = {file, out};
}

off_t heldSize() { return held.file < 0 ? 0 : lseek(held.file, 0, SEEK_END); }

std::string heldSince(off_t from) {
    std::string text;
    char chunk[4096];
    for (off_t at = from; held.file >= 0;) {
        const ssize_t n = pread(held.file, chunk, sizeof chunk, at);
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

// Standard error back where it was, what was held from `from` on written there first (nothing for
// a negative `from`). Safe in a signal handler.
void letGo(off_t from) {
    if (held.file < 0) return;
    dup2(held.out, STDERR_FILENO);
    char chunk[4096];
    for (off_t at = from; at >= 0;) {
        const ssize_t n = pread(held.file, chunk, sizeof chunk, at);
        if (n <= 0) break;
        writeAll(STDERR_FILENO, chunk, static_cast<std::size_t>(n));
        at += n;
    }
    close(held.out);
    close(held.file);
    held = {};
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

// What the wayland library said while the video system started; before and after, it prints as it
// would.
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

// A connection of the game's own to the X server, opened just before the video system's: the
// reason a refusal gives is its own, and while starting, the GL driver crashing on the video
// system's connection is told from the server gone under it by this one.
struct Probe {
    void* connection = nullptr;
    int fd = -1;
    void (*disconnect)(void*) = nullptr;
} probe;
std::string x11Said;
off_t probeSaidUpTo = 0;

void openProbe() {
    const off_t before = heldSize();
    probeSaidUpTo = before;
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb) return;
    auto connect = reinterpret_cast<void* (*)(const char*, int*)>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<int (*)(void*)>(dlsym(xcb, "xcb_connection_has_error"));
    auto fdOf = reinterpret_cast<int (*)(void*)>(dlsym(xcb, "xcb_get_file_descriptor"));
    auto disconnect = reinterpret_cast<void (*)(void*)>(dlsym(xcb, "xcb_disconnect"));
    if (!connect || !hasError || !fdOf || !disconnect) return;
    void* connection = connect(nullptr, nullptr);
    x11Said = heldSince(before);
    probeSaidUpTo = heldSize();
    if (hasError(connection)) {
        disconnect(connection);
        return;
    }
    probe = {connection, fdOf(connection), disconnect};
}

void closeProbe() {
    if (probe.connection) probe.disconnect(probe.connection);
    probe = {};
}

// The line for a connection lost while starting, made before the start.
std::string lostWhileStarting;

[[noreturn]] void endTheStart() {
    writeAll(ownStandardError(), lostWhileStarting.data(), lostWhileStarting.size());
    _exit(1);
}

// Whether the X server has closed the probe's connection, waiting a little for it: it closes its
// connections one after the other as it goes.
bool serverGone() {
    if (probe.fd < 0) return false;
    pollfd ready{probe.fd, POLLIN | POLLRDHUP, 0};
    if (poll(&ready, 1, 250) <= 0) return false;
    char c;
    const ssize_t n = recv(probe.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

// The signals of a crash while starting: the GL driver reads a reply its broken connection never
// brought and crashes, or the display library asserts.
constexpr std::array<int, 3> kCrashes{SIGSEGV, SIGBUS, SIGABRT};
std::array<struct sigaction, kCrashes.size()> beforeGuard{};
bool guarded = false;

void unguard();

void onCrashWhileStarting(int signal, siginfo_t* info, void*) {
    if (serverGone()) endTheStart();
    // A crash of its own: what was held goes out, and the signal is met as it was before.
    letGo(0);
    unguard();
    if (info->si_code <= 0) raise(signal);  // sent rather than met: sent again
}

void guard() {
    if (guarded || probe.fd < 0) return;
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
    closeProbe();
    starting = false;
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

// The display library's XUnlockDisplay.
std::atomic<void (*)(void*)> unlockDisplay{nullptr};

int onDisplayLost(void* display) {
    // Before a window is open nothing is kept: the run ends here with the start's line.
    if (starting.load()) endTheStart();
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

// The display library, shared by the drawing threads and the event loop (XInitThreads comes before
// any other call into it); null where it is not installed.
void* displayLibrary() {
    static void* const x11 = [] {
        void* library = dlopen("libX11.so.6", RTLD_LAZY);
        if (!library) return library;
        if (auto init = reinterpret_cast<int (*)()>(dlsym(library, "XInitThreads"))) init();
        unlockDisplay.store(reinterpret_cast<void (*)(void*)>(dlsym(library, "XUnlockDisplay")));
        return library;
    }();
    return x11;
}

// The handlers: the video layer sets a refusal handler of its own each time it starts, which hands
// what it does not expect to the one before it, and the game's is set again over it with each window.
void setHandlers(void* x11) {
    using Handler = int (*)(void*);
    using RefusalHandler = int (*)(void*, void*);
    if (auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetIOErrorHandler")))
        set(&onDisplayLost);
    if (auto set = reinterpret_cast<RefusalHandler (*)(RefusalHandler)>(dlsym(x11, "XSetErrorHandler")))
        set(&onRequestRefused);
}

// The display connection and the display library's XNoOp and XFlush, once watched.
struct Touch {
    void* display = nullptr;
    int (*noOp)(void*) = nullptr;
    int (*flush)(void*) = nullptr;
} touched;

// The window's system data on X11; false elsewhere.
bool x11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The window's id on the display: the second member of its system data, after the connection.
unsigned long displayIdOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11InfoOf(window, info)) return 0;
    unsigned long id = 0;
    std::memcpy(&id, reinterpret_cast<const unsigned char*>(&info.info) + sizeof(void*), sizeof id);
    return id;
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

std::string because(const std::string& reason) { return reason.empty() ? "" : ": " + reason; }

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
        return kNoDisplay + "the display \"" + display + "\" (DISPLAY) cannot be opened" +
               because(reasonIn(x11Said));
    if (const char* display = given(std::getenv("WAYLAND_DISPLAY")); wayland && display)
        return kNoDisplay + "the display \"" + display + "\" (WAYLAND_DISPLAY) cannot be opened" +
               because(reasonIn(waylandSaid));
    if (x11) return kNoDisplay + "DISPLAY is not set";
    if (wayland) {
        const std::string reason = reasonIn(waylandSaid);
        return kNoDisplay + (reason.empty() ? "WAYLAND_DISPLAY is not set"
                                            : "the wayland display cannot be opened: " + reason);
    }
    return kNoDisplay + "the video driver \"" + asked + "\" (SDL_VIDEODRIVER) cannot start" +
           because(failure);
}

}  // namespace

void DisplayWatch::beforeVideoStarts() {
    void* x11 = displayLibrary();
    if (x11) setHandlers(x11);
    const std::string asked = askedDrivers();
    const char* display = given(std::getenv("DISPLAY"));
    lostWhileStarting = kNoDisplay + "the connection to the display \"" + (display ? display : "") +
                        "\" (DISPLAY) was lost while starting\n";
    x11Said.clear();
    waylandSaid.clear();
    probeSaidUpTo = 0;
    starting = true;
    videoStarting = true;
    hold();
    if (mayTry(asked, "wayland")) takeWaylandLog();
    if (x11 && display && mayTry(asked, "x11")) {
        openProbe();
        guard();
    }
}

std::optional<std::string> DisplayWatch::afterVideoStarts(bool started) {
    videoStarting = false;
    const std::string failure = started ? "" : SDL_GetError();
    auto missing = missingDisplay(started, failure);
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    if (missing || !driver || std::strcmp(driver, "x11") != 0) {
        unguard();
        closeProbe();
    }
    std::fflush(stderr);
    // The video system's own try of the X server printed what the probe's did again.
    letGo(missing ? -1 : probeSaidUpTo);
    if (missing) endStarting();
    return missing;
}

void DisplayWatch::watch(SDL_Window* window) {
    if (starting.load()) endStarting();
    const char* driver = SDL_GetCurrentVideoDriver();
    void* x11 = driver && std::strcmp(driver, "x11") == 0 ? displayLibrary() : nullptr;
    SDL_SysWMinfo info;
    if (!x11 || !x11InfoOf(window, info)) return;
    graphics::opengl::GLThread::setOnBroken(&saveAndEnd);
    setHandlers(x11);
    watchWindowId(displayIdOf(window), true);
    touched.noOp = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XNoOp"));
    touched.flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
    if (touched.noOp && touched.flush) std::memcpy(&touched.display, &info.info, sizeof touched.display);
}

void DisplayWatch::unwatch(SDL_Window* window) { watchWindowId(displayIdOf(window), false); }

void DisplayWatch::videoStops() {
    if (starting.load()) endStarting();
    touched.display = nullptr;
}

void DisplayWatch::touch() {
    if (!touched.display) return;
    touched.noOp(touched.display);
    touched.flush(touched.display);
}

void DisplayWatch::endIfRefused() {
    if (ending.load(std::memory_order_relaxed) != Ending::None) saveAndEnd();
}

}  // namespace platform::app
