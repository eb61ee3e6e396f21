#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/net/URLRequest.h"

namespace kit {

namespace display {
class Application;
class MovieClip;
}  // namespace display

/// The program-wide odds and ends of the kit: the root display object, the clock and opening web pages.
class Lib {
public:
    /// The root display object of the program, on the stage of its window; set by the application
    /// when it makes that stage, null before.
    static std::shared_ptr<display::MovieClip> current;
    /// The running display application (the one made last that still exists), or null.
    static display::Application* get_application();

    /// Milliseconds since the program started, wrapping at 32 bits; while a scripted clock is set,
    /// its reading.
    static int getTimer();
    /// Replaces the clock of getTimer, for programs that script their frames; empty puts the
    /// system clock back.
    static void setTimer(std::function<int()> clock);

    /// Opens an http or https address in the desktop's browser, through the desktop's opener run
    /// directly (never through a shell). Any other address is refused. The target window name has
    /// no meaning on the desktop and is ignored. Answers whether the opener was started.
    static bool getURL(const net::URLRequest& request,
                       const std::optional<std::string>& target = std::nullopt);

    /// Whether getURL would open this address: "http://" or "https://" (any letter case) followed
    /// by a host, with no blanks or control characters anywhere.
    static bool isOpenableURL(const std::string& url);
};

}  // namespace kit
