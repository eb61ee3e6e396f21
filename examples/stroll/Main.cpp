// A small game on the Quorvane engine: one state in a 240 × 160 picture at scale 4. Options as the
// engine reads them: --window-KEY=VALUE, --frames=N and --png=PATH for scripted runs, --debug for
// the debugger overlay (F2 shows it), --help and --version.
#include <cstdio>
#include <memory>

#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/text/Font.h"
#include "platform/system/System.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/system/QvCommandLine.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/system/debug/QvDebuggerOverlay.h"
#include "runtime/Entry.h"
#include "runtime/Resources.h"
#include "StrollState.h"

using quorvane::system::QvCommandLine;

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    const QvCommandLine line = QvCommandLine::parse(platform::system::System::arguments());
    if (line.error) {
        std::fprintf(stderr, "stroll: %s\n", line.error->c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(QvCommandLine::help("stroll", "A courier walks a little map; Space rings a bell.").c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::printf("Stroll, on %s\n", quorvane::QvG::VERSION->toString().c_str());
        return 0;
    }
    return runtime::runEntry([&line] {
        kit::display::Application app;
        platform::ui::WindowAttributes attributes;
        attributes.title = "Stroll";
        attributes.width = StrollState::GAME_WIDTH * 4;
        attributes.height = StrollState::GAME_HEIGHT * 4;
        platform::system::System::__parseArguments(attributes);
        app.createWindow(attributes);
        // The engine's two fonts, built in: text fields and the debugger overlay write in them.
        for (const char* font : {"quorvane/fonts/nokiafc22.ttf", "quorvane/fonts/monsterrat.ttf"})
            if (const auto bytes = runtime::Resources::find(font)) kit::text::Font::registerFont(*bytes);
        // Before the game starts, so that its first state's watches reach the overlay.
        if (line.debug) quorvane::system::debug::QvDebuggerOverlay::enable();

        quorvane::util::typeLimit::StateMaker maker(
            []() -> std::shared_ptr<quorvane::QvState> { return std::make_shared<StrollState>(); });
        auto game = std::make_shared<quorvane::QvGame>(StrollState::GAME_WIDTH, StrollState::GAME_HEIGHT,
                                                       quorvane::util::typeLimit::InitialState(maker), 60, 60, true);
        app.get_current()->addChild(game);
        return line.run(app);
    });
}
