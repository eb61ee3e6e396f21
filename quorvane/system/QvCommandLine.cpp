#include "quorvane/system/QvCommandLine.h"

#include <cstdio>
#include <string_view>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/FrameCapture.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/system/debug/QvDebuggerOverlay.h"

namespace quorvane::system {

namespace {

constexpr std::string_view kWindowPrefix = "--window-";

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
            line.frames = frameCount(value);
            if (!line.frames)
                return refuse("--frames wants a whole number from 1 to " + std::to_string(MAX_FRAMES) +
                              (hasValue ? ", not \"" + value + "\"" : ", as in --frames=120"));
        } else if (name == "--png") {
            if (value.empty()) return refuse("--png wants the path of the picture to write, as in --png=last.png");
            line.png = value;
        } else if (name == "--debug" || name == "--help" || name == "--version") {
            if (hasValue) return refuse(name + " takes no value");
            if (name == "--debug") line.debug = true;
            if (name == "--help") line.showHelp = true;
            if (name == "--version") line.showVersion = true;
        } else if (arg == "-h") {
            line.showHelp = true;
        } else {
            return refuse(arg.rfind("-", 0) == 0 ? "unknown option \"" + arg + "\""
                                                 : "unexpected argument \"" + arg + "\"");
        }
    }
    if (line.png && !line.frames) return refuse("--png needs --frames: the picture is of the last of them");
    return line;
}

std::string QvCommandLine::help(const std::string& program, const std::string& summary) {
    std::string text = "Usage: " + program + " [OPTION]...\n" + summary + "\n\nOptions:\n";
    text +=
        "  --window-KEY=VALUE  set a window setting before the window opens, for example\n"
        "                      --window-width=1280 or --window-fullscreen=true; the keys:\n";
    text += wrapList(platform::ui::WindowAttributes::keys(), "                      ", 79);
    text +=
        "                      Flags take true or false (or 1 or 0).\n"
        "  --frames=N          run N frames on a clock of 60 steps a second, then exit\n"
        "  --png=PATH          with --frames, write the last frame to PATH as a PNG\n"
        "  --debug             make the debugger overlay reachable: F2, the grave accent\n"
        "                      (`) or the backslash (\\) shows and hides it\n"
        "  -h, --help          show this help and exit\n"
        "  --version           show the versions of the program and the engine and exit\n"
        "\nA refused option ends the program with status 2.\n";
    return text;
}

int QvCommandLine::run(kit::display::Application& app) const {
    if (debug) debug::QvDebuggerOverlay::enable();
    // The overlay leaves with the loop, while the stage it stands on still exists.
    struct OverlayEnd {
        ~OverlayEnd() { debug::QvDebuggerOverlay::disable(); }
    } overlayEnd;
    if (!frames) return app.exec();

    // The clock reads whole milliseconds of 60 frames a second: 60 update steps a second and the
    // same run every time, whatever the host's pace.
    int frame = 0;
    kit::Lib::setTimer([&frame] { return static_cast<int>(frame * 1000LL / 60); });
    for (frame = 1; frame <= *frames; ++frame) app.step();
    kit::Lib::setTimer(nullptr);
    if (!png) return 0;
    const auto window = app.get_window();
    const auto picture = window ? window->readPixels() : nullptr;
    if (!picture || !kit::display::opengl::FrameCapture::writePNG(*picture, *png)) {
        std::fprintf(stderr, "Could not write the picture \"%s\"\n", png->c_str());
        return 1;
    }
    return 0;
}

}  // namespace quorvane::system
