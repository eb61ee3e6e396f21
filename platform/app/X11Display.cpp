// The one file of the platform that reads the display library's own headers: their macros (None,
// Bool, Status, Window ...) would clash with names of the rest, so it is compiled on its own, out
// of the library's batches (CMakeLists.txt).
#include "platform/app/X11Display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::app {

namespace {

// A call of a library opened at run time, with the type its header declares.
template <typename Call>
void bindCall(Call& call, void* library, const char* name) {
    call = library ? reinterpret_cast<Call>(dlsym(library, name)) : nullptr;
}

struct XlibCalls {
    decltype(&XSetIOErrorHandler) setIOErrorHandler = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XUnlockDisplay) unlockDisplay = nullptr;
    decltype(&XNoOp) noOp = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XConnectionNumber) connectionNumber = nullptr;
};

// Null where the library is not installed.
const XlibCalls* xlib() {
    static const XlibCalls* const calls = []() -> const XlibCalls* {
        void* library = dlopen("libX11.so.6", RTLD_LAZY);
        if (!library) return nullptr;
        decltype(&XInitThreads) initThreads;
        bindCall(initThreads, library, "XInitThreads");
        if (initThreads) initThreads();
        static XlibCalls found;
        bindCall(found.setIOErrorHandler, library, "XSetIOErrorHandler");
        bindCall(found.setErrorHandler, library, "XSetErrorHandler");
        bindCall(found.unlockDisplay, library, "XUnlockDisplay");
        bindCall(found.noOp, library, "XNoOp");
        bindCall(found.flush, library, "XFlush");
        bindCall(found.connectionNumber, library, "XConnectionNumber");
        return &found;
    }();
    return calls;
}

struct XcbCalls {
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) hasError = nullptr;
    decltype(&xcb_get_file_descriptor) fileOf = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
};

// The connection library under the display library, there when the display library is.
XcbCalls xcb() {
    XcbCalls calls;
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    bindCall(calls.connect, library, "xcb_connect");
    bindCall(calls.hasError, library, "xcb_connection_has_error");
    bindCall(calls.fileOf, library, "xcb_get_file_descriptor");
    bindCall(calls.disconnect, library, "xcb_disconnect");
    return calls;
}

std::atomic<X11Display::LostHandler> lostHandler{nullptr};
std::atomic<X11Display::RefusalHandler> refusalHandler{nullptr};

int onIOError(Display* display) {
    if (auto lost = lostHandler.load()) lost(display);
    return 0;
}

int onError(Display*, XErrorEvent* event) {
    X11Display::Refusal refusal;
    refusal.error = event->error_code;
    refusal.request = event->request_code;
    refusal.minor = event->minor_code;
    refusal.noSuchWindow = event->error_code == BadWindow || event->error_code == BadDrawable;
    refusal.resource = event->resourceid;
    if (auto refused = refusalHandler.load()) refused(refusal);
    return 0;
}

// The connection of the platform's own, open from just before the video system's until the first
// window is open.
struct Probe {
    xcb_connection_t* connection = nullptr;
    int fd = -1;
    void (*disconnect)(xcb_connection_t*) = nullptr;
} probe;

// A try at the probe's connection, made on a thread of its own: the library waits for the display's
// answer without end. Whichever side is left with the connection, the waiter or a thread answered
// after it gave up, lets it go.
struct Attempt {
    std::mutex lock;
    std::condition_variable answered;
    xcb_connection_t* connection = nullptr;
    bool done = false;
    bool givenUp = false;
};

}  // namespace

bool X11Display::load() { return xlib() != nullptr; }

void X11Display::setHandlers(LostHandler lost, RefusalHandler refused) {
    const XlibCalls* calls = xlib();
    if (!calls) return;
    lostHandler = lost;
    refusalHandler = refused;
    if (calls->setIOErrorHandler) calls->setIOErrorHandler(&onIOError);
    if (calls->setErrorHandler) calls->setErrorHandler(&onError);
}

void X11Display::unlock(Connection* connection) {
    if (const XlibCalls* calls = xlib(); calls && calls->unlockDisplay) calls->unlockDisplay(connection);
}

X11Display::WindowOnDisplay X11Display::windowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

void X11Display::breakOff(Connection* connection) {
    const XlibCalls* calls = xlib();
    if (!calls || !calls->connectionNumber || !connection) return;
    shutdown(calls->connectionNumber(connection), SHUT_RDWR);
}

void X11Display::noOp(Connection* connection) {
    const XlibCalls* calls = xlib();
    if (!calls || !calls->noOp || !calls->flush) return;
    calls->noOp(connection);
    calls->flush(connection);
}

X11Display::Answer X11Display::openProbe(std::chrono::milliseconds wait) {
    closeProbe();
    const XcbCalls calls = xcb();
    if (!calls.connect || !calls.hasError || !calls.fileOf || !calls.disconnect) return Answer::Closed;
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, calls] {
        xcb_connection_t* connection = calls.connect(nullptr, nullptr);
        std::unique_lock<std::mutex> held(attempt->lock);
        if (attempt->givenUp) {
            held.unlock();
            calls.disconnect(connection);
            return;
        }
        attempt->connection = connection;
        attempt->done = true;
        attempt->answered.notify_one();
    }).detach();
    std::unique_lock<std::mutex> held(attempt->lock);
    if (!attempt->answered.wait_for(held, wait, [&] { return attempt->done; })) {
        attempt->givenUp = true;
        return Answer::Silent;
    }
    if (calls.hasError(attempt->connection)) {
        calls.disconnect(attempt->connection);
        return Answer::Closed;
    }
    probe = {attempt->connection, calls.fileOf(attempt->connection), calls.disconnect};
    return Answer::Open;
}

bool X11Display::serverGone() {
    if (probe.fd < 0) return false;
    pollfd ready{probe.fd, POLLIN | POLLRDHUP, 0};
    if (poll(&ready, 1, 250) <= 0) return false;
    char c;
    const ssize_t n = recv(probe.fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

bool X11Display::probeOpen() { return probe.connection != nullptr; }

void X11Display::closeProbe() {
    if (probe.connection) probe.disconnect(probe.connection);
    probe = {};
}

}  // namespace platform::app
