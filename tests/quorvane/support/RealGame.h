#pragma once

#include <memory>
#include <string>

#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Window.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/support/EngineReset.h"

namespace tests {

// A real game in an offscreen window of the test's own. stop takes the game off the stage, lets go
// of it and its state and of what it left in the engine's globals, then closes the window and the
// application; it does nothing when no window was opened.
struct RealGame {
    void openWindow(int width, int height, const std::string& title = "") {
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        if (!title.empty()) a.title = title;
        a.width = width;
        a.height = height;
        window = app->createWindow(a);
        gputest::pinGraphicsDriver();
    }

    void show(std::shared_ptr<quorvane::QvGame> made) {
        game = std::move(made);
        app->get_current()->addChild(game);
    }

    template <class State>
    void stop(std::shared_ptr<State>& state) {
        if (!app) return;
        app->get_current()->removeChild(game);
        quorvane::QvG::game = nullptr;
        quorvane::QvG::state = nullptr;
        game = nullptr;
        state = nullptr;
        releaseGameGlobals();
        window.reset();
        app.reset();
    }

    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<quorvane::QvGame> game;
};

}  // namespace tests
