// The engine's demo: a 240 × 160 game at scale 4 in a 960 × 640 window, squares moving through a
// camera that follows one of them. Options: --frames=N runs N frames on a clock of 60 steps a
// second and exits; --png=PATH then writes the last frame there.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/FrameCapture.h"
#include "quorvane/QvGame.h"
#include "runtime/Callback.h"
#include "runtime/Entry.h"
#include "tools/demo/DemoState.h"

namespace {

struct Options {
    std::optional<int> frames;
    std::optional<std::string> png;
};

// Null after printing why when an argument is not understood.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--frames=", 0) == 0) {
            const std::string number(arg.substr(9));
            char* end = nullptr;
            const long frames = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || frames < 1 || frames > 1000000) {
                std::fprintf(stderr, "demo: --frames wants a whole number from 1 to 1000000, not \"%s\"\n",
                             number.c_str());
                return std::nullopt;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg.rfind("--png=", 0) == 0 && arg.size() > 6) {
            options.png = std::string(arg.substr(6));
        } else {
            std::fprintf(stderr, "demo: unknown argument \"%s\" (use --frames=N and --png=PATH)\n", argv[i]);
            return std::nullopt;
        }
    }
    if (options.png && !options.frames) {
        std::fprintf(stderr, "demo: --png needs --frames\n");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) return 2;
    return runtime::runEntry([&options] {
        kit::display::Application app;
        platform::ui::WindowAttributes attributes;
        attributes.title = "Quorvane demo";
        attributes.width = 960;
        attributes.height = 640;
        attributes.frameRate = 60;
        auto window = app.createWindow(attributes);
        quorvane::util::typeLimit::StateMaker maker(
            []() -> std::shared_ptr<quorvane::QvState> { return std::make_shared<demo::DemoState>(); });
        auto game =
            std::make_shared<quorvane::QvGame>(demo::DemoState::kGameWidth, demo::DemoState::kGameHeight,
                                               quorvane::util::typeLimit::InitialState(maker), 60, 60, true);
        int frame = 0;
        if (options->frames) {
            // Exactly 60 steps a second, whatever the host's pace.
            game->getTimer = runtime::Callback<int()>([&frame] { return frame * 1000 / 60; });
        }
        app.get_current()->addChild(game);
        if (!options->frames) return app.exec();
        for (frame = 1; frame <= *options->frames; ++frame) app.step();
        if (options->png) {
            auto picture = window->readPixels();
            if (!picture || !kit::display::opengl::FrameCapture::writePNG(*picture, *options->png)) {
                std::fprintf(stderr, "demo: could not write \"%s\"\n", options->png->c_str());
                return 1;
            }
        }
        return 0;
    });
}
