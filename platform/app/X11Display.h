#pragma once

#include <chrono>

struct SDL_Window;
struct _XDisplay;

namespace platform::app {

/// The X display library (libX11, and libxcb beneath it) as the platform calls it itself: opened at
/// run time, so that a machine without it still starts on another video driver. What its reports
/// mean for the run is DisplayWatch's to decide.
class X11Display {
public:
    /// A connection of the display library's (its Display).
    using Connection = ::_XDisplay;

    /// A request the display refused.
    struct Refusal {
        unsigned char error = 0;    ///< the error's code
        unsigned char request = 0;  ///< the refused request's major code
        unsigned char minor = 0;    ///< and its minor code
        /// The error is a window, or a window or picture, that does not exist.
        bool noSuchWindow = false;
        unsigned long resource = 0;  ///< the id the request named
    };
    /// Met on the thread that found the connection broken, the library held for that thread alone;
    /// the library ends the process when it returns.
    using LostHandler = void (*)(Connection*);
    /// Met on the thread that was refused; the library goes on when it returns.
    using RefusalHandler = void (*)(const Refusal&);

    /// The library, loaded once and shared between threads (XInitThreads comes before any other call
    /// into it); false where it is not installed.
    static bool load();
    /// Sets the handlers over those set now. After load().
    static void setHandlers(LostHandler lost, RefusalHandler refused);
    /// Lets the other threads back into the library, from the thread a LostHandler runs on.
    static void unlock(Connection* connection);

    /// A window of the video system on the display.
    struct WindowOnDisplay {
        Connection* connection = nullptr;  ///< null when the window is not on X11
        unsigned long id = 0;              ///< its id on the display
    };
    /// Where `window` is on the display; nothing when it is not on X11.
    static WindowOnDisplay windowOf(SDL_Window* window);
    /// Sends `connection` one request that needs no answer, at once.
    static void noOp(Connection* connection);

    /// Shuts `connection`'s socket both ways, from any thread and without its lock: every thread
    /// waiting on it inside the library comes back and meets it broken (the LostHandler), whatever
    /// the server does. Safe in a signal handler once `connection` is known.
    static void breakOff(Connection* connection);
    /// How the display DISPLAY names answered the probe.
    enum class Answer {
        Open,    ///< it took the connection: the probe stays open until closeProbe()
        Closed,  ///< it refused the connection, is not there, or the library is not loaded
        Silent,  ///< it said nothing within the wait
    };
    /// Opens a connection of the platform's own to the display DISPLAY names, waiting for its
    /// answer at most `wait`. What the library prints of a refusal goes to standard error.
    static Answer openProbe(std::chrono::milliseconds wait);
    /// Whether the server has closed the probe's connection, waiting a little for it: it closes its
    /// connections one after the other as it goes. False with no probe open. Safe in a signal
    /// handler.
    static bool serverGone();
    /// Whether a probe is open.
    static bool probeOpen();
    static void closeProbe();
};

}  // namespace platform::app
