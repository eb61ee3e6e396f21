#include "quorvane/system/QvCommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/FrameCapture.h"
#include "platform/app/SystemEvent.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/QvBasePreloader.h"
#include "quorvane/system/debug/QvDebuggerOverlay.h"
#include "runtime/Utf8.h"

namespace quorvane::system {

namespace {

constexpr std::string_view kWindowPrefix = "--window-";

QvCommandLine::ScriptedClock* scriptedClock = nullptr;
// The loading displays' clock the scripted one stands in for.
runtime::Callback<double()> preloaderClockBefore;

// Why a new file at the path could not be written, or null when it could.
std::optional<std::string> unwritable(const std::string& path) {
    struct stat found {};
    if (stat(path.c_str(), &found) == 0) {
        if (S_ISDIR(found.st_mode)) return std::string(std::strerror(EISDIR));
        if (access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
        return std::nullopt;
    }
    // Made and taken away again: the folder's rights, its existence and the file system's room
    // for a name are what the real write meets after the frames.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::string(std::strerror(errno));
    close(fd);
    unlink(path.c_str());
    return std::nullopt;
}

// Whole decimal numbers only: "1e3", "+5" or "12abc" are not frame counts.
std::optional<int> frameCount(const std::string& text) {
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > QvCommandLine::MAX_FRAMES) return std::nullopt;
    return value;
}

// A --seed value: a whole number the generator takes as it is, 1 to 2^31 - 2.
std::optional<int> seedValue(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > math::QvRandom::MODULUS - 1) return std::nullopt;
    return static_cast<int>(value);
}

// The problem with a window argument, as the platform would meet it when the window opens.
std::optional<std::string> windowProblem(const std::string& arg) {
    const std::string rest = arg.substr(kWindowPrefix.size());
    const auto eq = rest.find('=');
    if (eq == std::string::npos)
        return "needs a value, as in --window-" + (rest.empty() ? std::string("KEY") : rest) + "=VALUE";
    platform::ui::WindowAttributes scratch;
    return scratch.setFromText(rest.substr(0, eq), rest.substr(eq + 1));
}

// Word-wrapped after ", " so that no line passes the column.
std::string wrapList(const std::vector<std::string>& words, const std::string& indent, std::size_t column) {
    std::string out = indent;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = words[i] + (i + 1 < words.size() ? "," : ".");
        if (out.size() - lineStart + 1 + word.size() > column && out.size() - lineStart > indent.size()) {
            out += "\n";
            lineStart = out.size();
            out += indent;
        } else if (out.size() - lineStart > indent.size()) {
            out += " ";
        }
        out += word;
    }
    return out + "\n";
}

}  // namespace

QvCommandLine QvCommandLine::parse(const std::vector<std::string>& arguments) {
    QvCommandLine line;
    auto refuse = [&line](std::string why) {
        line.error = std::move(why);
        return line;
    };
    for (const std::string& arg : arguments) {
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const bool hasValue = eq != std::string::npos;
        const std::string value = hasValue ? arg.substr(eq + 1) : std::string();
        if (arg.compare(0, kWindowPrefix.size(), kWindowPrefix) == 0) {
            if (auto problem = windowProblem(arg)) return refuse(arg + ": " + *problem);
        } else if (name == "--frames") {
            if (line.frames)
                return refuse("--frames is given twice: " + std::to_string(*line.frames) +
                              " frames, then \"" + value + "\"");
            line.frames = frameCount(value);
            if (!line.frames)
                return refuse("--frames wants a whole number from 1 to " + std::to_string(MAX_FRAMES) +
                              (hasValue ? ", not \"" + value + "\"" : ", as in --frames=120"));
        } else if (name == "--seed") {
            if (line.seed)
                return refuse("--seed is given twice: " + std::to_string(*line.seed) + ", then \"" + value +
                              "\"");
            line.seed = seedValue(value);
            if (!line.seed)
                return refuse("--seed wants a whole number from 1 to 2147483646" +
                              (hasValue ? ", not \"" + value + "\"" : std::string(", as in --seed=42")));
        } else if (name == "--png") {
            if (value.empty())
                return refuse("--png wants the path of the picture to write, as in --png=last.png");
            if (line.png)
                return refuse("--png is given twice: \"" + *line.png + "\", then \"" + value + "\"");
            line.png = value;
        } else if (name == "--debug" || name == "--help" || name == "--version") {
            if (hasValue) return refuse(name + " takes no value");
            if (name == "--debug") line.debug = true;
            if (name == "--help") line.showHelp = true;
            if (name == "--version") line.showVersion = true;
        } else if (arg == "-h") {
            line.showHelp = true;
        } else {
            // Quoted in part: the line is the user's own text, of any length.
            const std::string quoted = runtime::utf8::excerpt(arg, 80);
            return refuse(arg.rfind("-", 0) == 0 ? "unknown option \"" + quoted + "\""
                                                 : "unexpected argument \"" + quoted + "\"");
        }
    }
    if (line.png && !line.frames) return refuse("--png needs --frames: the picture is of the last of them");
    return line;
}

std::string QvCommandLine::help(const std::string& program, const std::string& summary,
                                const std::string& footer) {
    std::string text = "Usage: " + program + " [OPTION]...\n" + summary + "\n\nOptions:\n";
    text +=
        "  --window-KEY=VALUE  set a window setting before the window opens, for example\n"
        "                      --window-width=1280 or --window-fullscreen=true; the keys:\n";
    text += wrapList(platform::ui::WindowAttributes::keys(), "                      ", 79);
    text +=
        "                      Flags take true or false (or 1 or 0).\n"
        "  --frames=N          run N frames on a clock of 60 steps a second, then exit\n"
        "  --png=PATH          with --frames, write the last frame to PATH as a PNG\n"
        "  --seed=N            start the random numbers from N (1 to 2147483646), so that\n"
        "                      runs repeat; runs with --frames start from one seed anyway\n"
        "  --debug             make the debugger overlay reachable: F2, the grave accent\n"
        "                      (`) or the backslash (\\) shows and hides it\n"
        "  -h, --help          show this help and exit\n"
        "  --version           show the versions of the program and the engine and exit\n"
        "\nA refused option ends the program with status 2.\n";
    // Only the game knows what it has beyond these (a manual page, say): the engine names nothing
    // a game maker's program may lack.
    if (!footer.empty()) text += "\n" + footer + "\n";
    return text;
}

std::optional<std::string> QvCommandLine::checkPaths() const {
    if (!png) return std::nullopt;
    if (auto why = unwritable(*png))
        return "--png=" + *png + ": the picture cannot be written there: " + *why;
    return std::nullopt;
}

QvCommandLine::ScriptedClock::ScriptedClock() {
    scriptedClock = this;
    preloaderClockBefore = QvBasePreloader::clock;
    kit::Lib::setTimer([this] { return static_cast<int>(frame_ * 1000LL / 60); });
    QvBasePreloader::clock =
        runtime::Callback<double()>([this] { return static_cast<double>(frame_ * 1000LL / 60); });
}

QvCommandLine::ScriptedClock::~ScriptedClock() {
    if (scriptedClock != this) return;
    scriptedClock = nullptr;
    kit::Lib::setTimer(nullptr);
    QvBasePreloader::clock = preloaderClockBefore;
}

void QvCommandLine::ScriptedClock::set(int frame) { frame_ = frame; }

QvCommandLine::ScriptedClock* QvCommandLine::ScriptedClock::current() { return scriptedClock; }

int QvCommandLine::run(kit::display::Application& app, const std::function<void()>& start) const {
    if (debug) debug::QvDebuggerOverlay::enable();
    // The overlay leaves with the run, while the stage it stands on still exists: an error that
    // ends the run takes it down here too, before the application lets go of the video system.
    struct OverlayEnd {
        ~OverlayEnd() { debug::QvDebuggerOverlay::disable(); }
    } overlayEnd;
    // In place before `start` makes the game, so that the game counts from the first frame.
    std::optional<ScriptedClock> own;
    if (frames && !ScriptedClock::current()) own.emplace();
    // Before `start` too: the game's reset takes its seed from here.
    struct SeedEnd {
        std::optional<int> before = math::QvRandom::startSeed;
        ~SeedEnd() { math::QvRandom::startSeed = before; }
    } seedEnd;
    if (seed)
        math::QvRandom::startSeed = seed;
    else if (frames)
        math::QvRandom::startSeed = FRAMES_SEED;
    if (start) start();
    if (!frames) return app.exec();

    ScriptedClock& clock = *ScriptedClock::current();
    // A quit request reaches a scripted run as an event (the loop is not running to take it).
    bool quitAsked = false;
    using platform::app::SystemEvent;
    const auto onQuit = runtime::Callback<void(const SystemEvent&)>([&quitAsked](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Quit) quitAsked = true;
    });
    app.onEvent.add(onQuit);
    struct ListenerEnd {
        kit::display::Application& app;
        const runtime::Callback<void(const SystemEvent&)>& listener;
        ~ListenerEnd() { app.onEvent.remove(listener); }
    } listenerEnd{app, onQuit};

    int frame = 1;
    for (; frame <= *frames && !quitAsked; ++frame) {
        clock.set(frame);
        app.step();
    }
    int status = 0;
    if (quitAsked && png) {
        std::fprintf(stderr, "Stopped after frame %d of %d: the picture \"%s\" is not written\n", frame - 1,
                     *frames, png->c_str());
        status = 1;
    } else if (png) {
        const auto window = app.get_window();
        const auto picture = window ? window->readPixels() : nullptr;
        errno = 0;
        if (!picture || !kit::display::opengl::FrameCapture::writePNG(*picture, *png)) {
            const int err = errno;
            std::fprintf(stderr, "Could not write the picture \"%s\"%s%s\n", png->c_str(), err ? ": " : "",
                         err ? std::strerror(err) : "");
            status = 1;
        }
    }
    return app.dispatchExit(status);
}

}  // namespace quorvane::system
