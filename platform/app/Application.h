#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Event.h"
#include "platform/app/SystemEvent.h"
#include "platform/ui/Window.h"

union SDL_Event;

namespace platform::app {

/// The application's settings ("company", "file", "version", ...): texts by key, in the order the
/// keys were first set.
class ApplicationMeta {
public:
    /// Sets a key's text; a new key goes last, a known one keeps its place.
    void set(const std::string& key, const std::string& value);
    /// The key's text, or none when it was never set (or was removed).
    std::optional<std::string> get(const std::string& key) const;
    /// Whether the key is set, even to an empty text.
    bool exists(const std::string& key) const { return get(key).has_value(); }
    /// Forgets the key; nothing happens when it is not set.
    void remove(const std::string& key);
    /// Every key and text in the order the keys were first set.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

/// Starts the video and event systems, owns the windows and runs the main loop on the thread that
/// calls exec(). The loop hands every system event, translated, to onEvent, calls onFrame at the main
/// window's frame rate and then shows the frame; it ends on quit() (or when the last window closes) and
/// dispatches onExit with the exit code before exec() returns it. SIGTERM, SIGINT and SIGHUP reach the
/// loop as a quit event (within 3 seconds, saved, with a line of their own, when the display does
/// not answer); before the first window is open they instead end the start with a line of their
/// own, the process ended by the signal, nothing saved. Whatever happens to the
/// display, one line of its own says so on standard error and the process ends with status 1
/// (DisplayWatch): before the first window is open (an X display gets 5 seconds for the whole start)
/// with nothing saved; once it is, when the connection to the display is lost, or another program
/// destroys a window (or the display refuses any other request), after onExit is dispatched with 1.
/// SIGPIPE ends nothing: a write to a closed pipe fails with EPIPE instead.
class Application {
public:
    /// Starts SDL (video, events, timers, game controllers). With no display to open a window on (none
    /// named, none there, the connection refused or not answered), a runtime::StartError with status 1
    /// whose one line says why; what the display libraries would print of it themselves is kept back.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application made last that still exists, or null.
    static Application* current();

    /// Held by a program from its first moments until it returns: a stop signal (SIGTERM, SIGINT,
    /// SIGHUP) before its application has opened the first window ends the start with its line, as
    /// it does once the application is made. A program that ends without one has them back as
    /// they were.
    struct StopsFromTheStart {
        StopsFromTheStart();
        ~StopsFromTheStart();
        StopsFromTheStart(const StopsFromTheStart&) = delete;
        StopsFromTheStart& operator=(const StopsFromTheStart&) = delete;
    };

    /// The settings: "company" and "file" name the folder of the save files (System), "file" also the
    /// program.
    ApplicationMeta meta;

    /// Dispatched once when the loop ends, with the exit code. A listener that cannot keep what the
    /// run leaves (a save) says so with failExit.
    Event<void(int)> onExit;
    /// Every system event, on the main thread, after the window it concerns has handled it.
    Event<void(const SystemEvent&)> onEvent;
    /// One frame: the milliseconds since the previous frame (0 for the first). The main window's
    /// context is current; after the listeners the frame is shown.
    Event<void(double)> onFrame;

    /// Opens a window with its GL context; the first window is the main window. Errors when the
    /// window or a GL 2.1 context cannot be had; before the first one, a runtime::StartError with
    /// status 255 when an address-space limit (RLIMIT_AS) leaves a start too little room.
    std::shared_ptr<ui::Window> createWindow(const ui::WindowAttributes& attributes);
    /// The main window, or null.
    std::shared_ptr<ui::Window> window() const;
    /// The open windows in the order they were made.
    const std::vector<std::shared_ptr<ui::Window>>& windows() const { return windows_; }

    /// Runs the loop until quit(); answers the exit code as dispatchExit leaves it. An error thrown by
    /// a listener leaves exec().
    /// Between frames the loop sleeps to the next one and then handles the events that came.
    int exec();
    /// Ends the loop after the current step with the code; a no-op when the loop is not running.
    void quit(int exitCode = 0);
    /// True while exec() runs the loop.
    bool running() const { return running_; }

    /// Dispatches onExit with the code, as the end of the loop does, and answers the status the run
    /// ends with: the code, or what a listener gave failExit when the code is 0.
    int dispatchExit(int exitCode);
    /// True while dispatchExit dispatches onExit.
    bool exiting() const { return exiting_; }
    /// For an exit listener that could not keep what the run leaves: a run that would end with 0 ends
    /// with `status`; another code stays, its own failure already said.
    void failExit(int status);

    /// One pass of the loop without waiting: handles the pending events, keeps sound going and runs
    /// a frame. exec() is a repetition of this with waits in between; tools and tests call it
    /// directly to drive a fixed number of frames.
    void step();

private:
    void handleEvent(const SDL_Event& event);
    void runFrame();
    ui::Window* windowById(unsigned id) const;
    double framePeriodMs() const;
    void loopSleeping();
    // A hang-up posted, the events that came handled, the sounds fed; false once quitting.
    bool serviceEvents();
    static void sleepUntil(std::chrono::steady_clock::time_point when);
    // What ends the run from the display (DisplayWatch): the current application's exit dispatched
    // with the code, unless the run has made it already; the status it leaves.
    static int exitForDisplay(int code);

    /// The longest the loop sleeps before it looks at events and sound again, however far the next
    /// frame (a low frame rate): streams hold about 0.7 s of sound.
    static constexpr std::chrono::milliseconds kLongestSleep{100};

    std::vector<std::shared_ptr<ui::Window>> windows_;
    bool running_ = false;
    bool quitRequested_ = false;
    bool exiting_ = false;
    bool exitDispatched_ = false;  // since the loop or the last step
    int exitCode_ = 0;
    unsigned long long lastFrame_ = 0;
    bool hadFrame_ = false;
};

}  // namespace platform::app
