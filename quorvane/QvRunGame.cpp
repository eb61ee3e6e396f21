#include "quorvane/QvRunGame.h"

#include <cstdio>
#include <optional>

#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Bitmap.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/FullSizeNote.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/text/Font.h"
#include "platform/graphics/opengl/GLThread.h"
#include "platform/system/System.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/system/QvCommandLine.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "runtime/Entry.h"
#include "runtime/Resources.h"

namespace quorvane {

namespace {

// The engine's own display objects in the line that says what kept a pixel-art frame at full size,
// named as a game reaches them, with what the game can change.
std::string engineObjectName(const kit::display::DisplayObject& o, const std::string& reason) {
    if (const auto& mouse = QvG::mouse; mouse && (mouse->get__cursor().get() == &o || mouse->cursorContainer.get() == &o))
        return "the mouse cursor (QvG::mouse) has " + reason +
               ": it follows the pointer between the game's pixels; show the system's cursor instead "
               "(QvG::mouse->set_useSystemCursor(true)) or hide it (QvG::mouse->set_visible(false))";
    for (std::size_t i = 0; QvG::cameras && i < QvG::cameras->list.size(); ++i) {
        const auto& camera = QvG::cameras->list[i];
        if (!camera || (camera->canvas.get() != &o && camera->flashSprite.get() != &o)) continue;
        return "camera " + std::to_string(i) + " (QvG::cameras->list[" + std::to_string(i) + "]) has " + reason +
               ": keep its scroll, zoom and what it draws at whole pixels of the game's picture (its "
               "pixelPerfectRender set draws sprites so), unturned";
    }
    return "";
}

}  // namespace

int runProgram(int argc, char** argv, const QvRunSettings& settings,
               const std::function<int(const system::QvCommandLine&)>& start) {
    // From the first moment: a stop signal before the window is open ends the start with its line.
    const platform::app::Application::StopsFromTheStart stops;
    platform::system::System::setArguments(argc, argv);
    auto line = system::QvCommandLine::parse(platform::system::System::arguments());
    const char* program = settings.program.c_str();
    if (!line.error && !line.showHelp && !line.showVersion) line.error = line.checkPaths();
    if (line.error) {
        std::fprintf(stderr, "%s: %s\nTry \"%s --help\" for the options.\n", program, line.error->c_str(), program);
        return 2;
    }
    if (line.showHelp) {
        std::fputs(
            system::QvCommandLine::help(settings.program, settings.summary, settings.helpFooter).c_str(),
            stdout);
        return 0;
    }
    if (line.showVersion) {
        const std::string text =
            settings.version.empty() ? settings.title + ", on " + QvG::VERSION->toString() + "\n" : settings.version;
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // Before anything runs, so that what the game's first state logs is seen too.
    if (line.debug) {
        QvG::log->echo = true;
        // A GL error is written out with the call that made it.
        platform::graphics::opengl::GLThread::setChecking(true);
        // And what keeps a pixel-art frame at full size is named.
        kit::display::opengl::GLRenderer::setExplainFullSize(true);
        kit::display::opengl::FullSizeNote::setNamer(engineObjectName);
    }
    // Before the program makes its game: its first frame is the clock's first.
    std::optional<system::QvCommandLine::ScriptedClock> clock;
    if (line.frames) clock.emplace();
    return runtime::runEntry([&] { return start(line); });
}

int runGame(int argc, char** argv, const QvRunSettings& settings,
            const std::function<std::shared_ptr<QvGame>()>& makeGame) {
    return runProgram(argc, argv, settings, [&](const system::QvCommandLine& line) {
        kit::display::Application app;
        // The save slot is named after the program.
        app.meta.set("file", settings.program);
        app.meta.set("name", settings.title);
        platform::ui::WindowAttributes attributes;
        attributes.title = settings.title;
        attributes.width = settings.width * settings.scale;
        attributes.height = settings.height * settings.scale;
        attributes.frameRate = settings.drawFramerate;
        platform::system::System::__parseArguments(attributes);
        app.createWindow(attributes);
        // The engine's two fonts, built in: text fields and the debugger overlay write in them.
        for (const char* font : {"quorvane/fonts/nokiafc22.ttf", "quorvane/fonts/monsterrat.ttf"})
            if (const auto bytes = runtime::Resources::find(font)) kit::text::Font::registerFont(*bytes);
        // The overlay is enabled before the game is made, so that its first state's watches reach it.
        return line.run(app, [&] { app.get_current()->addChild(makeGame()); });
    });
}

int runGame(int argc, char** argv, const QvRunSettings& settings, const util::typeLimit::InitialState& firstState) {
    return runGame(argc, argv, settings, std::function<std::shared_ptr<QvGame>()>([&] {
                       return std::make_shared<QvGame>(settings.width, settings.height,
                                                       firstState,
                                                       settings.updateFramerate, settings.drawFramerate,
                                                       settings.skipSplash, settings.startFullscreen);
                   }));
}

}  // namespace quorvane
