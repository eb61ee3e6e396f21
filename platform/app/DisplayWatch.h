#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace platform::app {

/// The game's own handlers of the display connection, in place before the video system opens it and
/// until the process ends, so that whatever happens to the display ends the run with one line of the
/// game's own on standard error and status 1.
///
/// While starting (until the first window is open): a display that cannot be had (none named, none
/// there, the connection refused) is named with the reason the display libraries give, and they are
/// kept from printing it themselves. An X display gets 5 seconds for the whole start, from the
/// platform's own connection to it to the first window: one that does not answer the connection in
/// that time is named in the same way; one that stops answering later, or answers too slowly, ends
/// the process when they pass, from a thread of its own, with the same line and status 1. A
/// connection lost in the middle of the start, or the GL driver failing because it was, ends the
/// process at once with its line. SIGTERM, SIGINT or SIGHUP (endTheStartOn) ends it with a line of
/// its own, the process ended by the signal, from the program's first moments when it says so
/// (startBegins). Whichever comes first says its line, and nothing is saved.
///
/// What is dropped: a start that ends in a line drops everything written on standard error while
/// the video system started (the libraries' own account of the failure, which the line restates,
/// and anything another thread wrote then). A start that succeeds writes all of that out but for
/// what was written while the display refused the platform's own connection: the library's reason,
/// which the video system's own try at the display writes again, and with it whatever another
/// thread wrote in those few milliseconds.
/// Once a window is open on X11: a lost connection, a window destroyed by another program or any
/// other refused request says so, saves (the application's onExit with 1) and ends the run on the
/// game's thread, outside the display library (docs/threads.md). A stop signal that the display
/// keeps the loop from taking (it does not answer) still saves and ends the run, 3 seconds later.
class DisplayWatch {
public:
    /// Before the video system starts: the display library shared between threads, its handlers
    /// set, what the display libraries print held back and the start's deadline running. The line
    /// that says so when the display did not answer the connection in time: the video system would
    /// wait for it without end, and must not start; with a line the start is over.
    static std::optional<std::string> beforeVideoStarts();
    /// After the video system started, or failed to (`started`): why there is no display to open a
    /// window on, in the line that says so, or none when a display was had (then what the
    /// libraries and any thread printed meanwhile goes out as they printed it). With a line the
    /// start is over, and the line is all that is said of it.
    static std::optional<std::string> afterVideoStarts(bool started);
    /// After a window opened: its refusals end the run. The first one ends the start.
    static void watch(SDL_Window* window);
    /// Before the program itself closes a window: its refusals no longer end the run.
    static void unwatch(SDL_Window* window);
    /// The video system stops: a start that opened no window is over, and the connection goes.
    static void videoStops();
    /// A program's first moments, before its application starts the video system, are part of
    /// the start: a stop signal then ends it (endTheStartOn). Nothing when a start is under way.
    static void startBegins();
    /// The program leaves without a window: the start begun is over.
    static void startEnds();
    /// What ends the run once a window is open: `exit` dispatches the application's exit with the
    /// code (the save) and answers the status the run ends with.
    static void setExit(int (*exit)(int code));
    /// From the handler of SIGTERM, SIGINT or SIGHUP (`signal`): a start not yet over ends with
    /// "Stopped by SIGTERM while starting; nothing was saved." (or SIGINT, SIGHUP) on standard
    /// error, the signal set back to its default and raised again, so that the process is ended by
    /// it once the handler returns; true then. False when no start is under way, or when the signal
    /// interrupts the thread that is ending the start (which then ends it with its own line). Safe
    /// in a signal handler.
    static bool endTheStartOn(int signal);
    /// From the handler of a stop signal in play, which the loop takes at its next step: if the run
    /// has not ended 3 seconds later (the display does not answer, and holds the game's thread),
    /// the connection to the display is broken off and the run saves and ends with "Stopped by
    /// SIGTERM while the display did not answer; saving and closing." (or SIGINT, SIGHUP) and the
    /// status the exit answers. Nothing without a window on X11. Safe in a signal handler.
    static void stopAsked(int signal);

    /// Sends the display one request that needs no answer. On a broken connection the game's thread
    /// meets the break here itself, or, when a drawing thread met it first, is held here until that
    /// thread has marked itself broken: either way before the frame's update.
    static void touch();
    /// On the game's thread between its calls into the display library: a refusal the library's
    /// error handler noted ends the run here.
    static void endIfRefused();
};

}  // namespace platform::app
