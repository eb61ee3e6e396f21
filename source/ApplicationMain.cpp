/*
 * Brings the program up in one pass: main hands an empty config to create, which fills in the
 * settings, opens the window, wires the loading display and then runs the loop until the process
 * ends. Control comes back through callbacks: when the libraries are loaded the display is told to
 * finish, and when it has finished, start puts the game's document on the stage. The application
 * and the loading display live in create's own frame, so the callbacks that refer to them depend
 * on the loop running inside that call.
 */
#include "ApplicationMain.h"

#include <string>

#include "DocumentClass.h"
#include "ManifestResources.h"
#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Preloader.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/events/FullScreenEvent.h"
#include "platform/system/System.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/QvG.h"
#include "quorvane/system/QvPreloader.h"
#include "quorvane/system/QvVersion.h"
#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

quorvane::system::QvCommandLine ApplicationMain::commandLine;

// Fills a throwaway ApplicationMeta, so it needs no Application or window and can answer before
// either exists. The first line comes out as "Pawrindle 0.0.1"; a missing setting would leave its
// place blank.
std::string ApplicationMain::versionText() {
    platform::app::ApplicationMeta meta;
    writeSettings(meta);
    return meta.get("name").value_or("") + " " + meta.get("version").value_or("") + "\n" +
           quorvane::QvG::VERSION->toString() + "\n";
}

quorvane::QvRunSettings ApplicationMain::runSettings() {
    quorvane::QvRunSettings settings;
    settings.program = "pawrindle";
    settings.summary =
        "Pawrindle: Tibby, a cat courier, runs tasks across a top-down town.\n"
        "\n"
        "Controls (keyboard / controller):\n"
        "  arrow keys or W A S D / pad or left stick   walk, move through menus\n"
        "  E, Z, Enter or Space / A                    talk, look, choose, read on\n"
        "  Escape / B                                  go back, close the store\n"
        "  Q / Y                                       quest log\n"
        "  M / Select                                  minimap, once bought\n"
        "  F / X                                       take a photo\n"
        "  P or Escape / Start                         pause";
    settings.helpFooter =
        "The environment's switches for a driver or a machine are listed under ENVIRONMENT\n"
        "in the manual page, pawrindle(6).";
    settings.version = versionText();
    return settings;
}

void ApplicationMain::main() {
    // Registered first, because create ends the process and nothing placed after it would run.
    platform::system::System::__registerEntryPoint("Pawrindle", [] { create(runtime::Dynamic()); });
    create(runtime::Dynamic());
}

void ApplicationMain::writeSettings(platform::app::ApplicationMeta& meta) {
    meta.set("build", "1");
    meta.set("company", "Marrowfen");
    meta.set("file", "Pawrindle");
    meta.set("name", "Pawrindle");
    meta.set("packageName", "com.marrowfen.pawrindle");
    meta.set("version", "0.0.1");
}

platform::ui::WindowAttributes ApplicationMain::windowAttributes(const runtime::Dynamic& config) {
    platform::ui::WindowAttributes attributes;
    attributes.allowHighDPI = false;
    attributes.alwaysOnTop = false;
    attributes.borderless = false;
    attributes.frameRate = 60;
    attributes.fullscreen = false;
    attributes.height = 640;
    attributes.hidden = false;
    attributes.maximized = false;
    attributes.minimized = false;
    attributes.resizable = true;
    attributes.title = "Pawrindle";
    attributes.width = 960;
    // Left empty rather than set to 0, so that "no position given" stays distinct from position 0.
    attributes.x.reset();
    attributes.y.reset();
    attributes.context.antialiasing = 0;
    attributes.context.background = 0;
    attributes.context.colorDepth = 32;
    attributes.context.depth = true;
    attributes.context.hardware = true;
    attributes.context.stencil = true;
    attributes.context.type.reset();
    attributes.context.vsync = false;
    if (!config.hasFields()) return attributes;

    const auto& known = platform::ui::WindowAttributes::keys();
    for (const std::string& name : config.fieldNames()) {
        // The config also carries names that are no window attribute, such as rootPath, so an
        // unknown name is passed over without a message.
        if (std::find(known.begin(), known.end(), name) == known.end()) continue;
        const runtime::Dynamic value = config.field(name);
        const std::string text = value.isString() ? value.asString() : value.toString();
        // A value that does not fit its setting changes nothing; say so rather than start oddly.
        if (auto problem = attributes.setFromText(name, text))
            QV_TRACE("Setting " + name + " ignored: " + *problem);
    }
    return attributes;
}

void ApplicationMain::create(const runtime::Dynamic& config) {
    kit::display::Application app;
    ManifestResources::init(config);
    writeSettings(app.meta);

    // The config's overrides count only while the application has no window yet; otherwise the
    // compiled-in attributes stand alone.
    platform::ui::WindowAttributes attributes =
        windowAttributes(app.get_window() ? runtime::Dynamic() : config);
    // Comes after the config and before createWindow, so whatever it changes in the attributes
    // overrides the config and still reaches the window.
    platform::system::System::__parseArguments(attributes);
    app.createWindow(attributes);

    auto display = quorvane::system::QvPreloader::make();
    kit::display::Preloader preloader(display);
    // The handlers are all in place before load is called, so a load that completes at once is
    // still noticed.
    app.preloader.onProgress.add([&preloader](int loaded, int total) { preloader.update(loaded, total); });
    app.preloader.onComplete.add([&preloader] { preloader.start(); });
    preloader.onComplete.add([&app] { start(app.get_window()->get_stage()); });

    for (const auto& library : ManifestResources::preloadLibraries) app.preloader.addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames) app.preloader.addLibraryName(name);
    app.preloader.load();

    platform::system::System::exit(commandLine.run(app));
}

namespace {

// Builds the document in the stage's first child when that is a container; an empty stage, or a
// first child of another kind, gets a new MovieClip instead.
void placeDocument(kit::display::Stage& stage) {
    std::shared_ptr<kit::display::DisplayObjectContainer> container;
    if (stage.get_numChildren() > 0)
        container = std::dynamic_pointer_cast<kit::display::DisplayObjectContainer>(stage.getChildAt(0));
    if (!container) {
        container = std::make_shared<kit::display::MovieClip>();
        stage.addChild(container);
    }
    DocumentClass::make(*container);
    // Sent after the document is made, so that listeners it adds while being built hear the event.
    kit::events::Event resize(kit::events::Event::RESIZE, false, false);
    stage.dispatchEvent(resize);
    if (stage.get_displayState() != kit::display::StageDisplayState::NORMAL) {
        kit::events::FullScreenEvent fullScreen(kit::events::FullScreenEvent::FULL_SCREEN, false, false, true,
                                                true);
        stage.dispatchEvent(fullScreen);
    }
}

}  // namespace

void ApplicationMain::start(const std::shared_ptr<kit::display::Stage>& stage) {
    if (!stage) return;
    // With catching off, an exception leaves through the caller; with it on, the stage handles
    // those derived from std::exception and others still pass.
    if (!stage->catchUncaughtErrors) {
        placeDocument(*stage);
        return;
    }
    try {
        placeDocument(*stage);
    } catch (const std::exception& error) {
        stage->__handleError(error);
    }
}
