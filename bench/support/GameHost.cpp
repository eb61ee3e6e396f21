/*
 * Puts one game in an offscreen window and lets the caller drive it by hand. frame() moves a
 * scripted clock on and passes the game an ENTER_FRAME event directly; present() renders the stage
 * and swaps the buffers. Neither calls the other, so each can be timed alone.
 */
#include "bench/support/GameHost.h"

#include <cstdlib>
#include <utility>

#include "kit/display/Application.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/events/Event.h"
#include "platform/ui/Window.h"
#include "quorvane/QvGame.h"

namespace bench {

GameHost::GameHost(const std::string& title, int gameWidth, int gameHeight,
                   std::optional<quorvane::util::typeLimit::InitialState> initialState) {
    // Must come before SDL starts its video, which reads this variable; the 0 keeps a value
    // already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app = std::make_unique<kit::display::Application>();
    platform::ui::WindowAttributes a;
    a.title = title;
    a.width = WIDTH;
    a.height = HEIGHT;
    a.context.vsync = false;
    window = app->createWindow(a);
    game = std::make_shared<quorvane::QvGame>(gameWidth, gameHeight, std::move(initialState), 60, 60, true);
    // Holds a raw this, so the game must not ask for the time once the host is gone.
    game->getTimer = runtime::Callback<int()>([this] { return now; });
    window->get_stage()->addChild(game);
}

GameHost::~GameHost() = default;

void GameHost::frame() {
    now += 17;
    kit::events::Event event(kit::events::Event::ENTER_FRAME);
    game->onEnterFrame(event);
}

void GameHost::present() {
    window->get_platformWindow().makeCurrent();
    window->renderer().renderStage(*window->get_stage(), WIDTH, HEIGHT);
    window->get_platformWindow().swap();
}

}  // namespace bench
