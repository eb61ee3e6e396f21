#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/util/typeLimit/NextState.h"

namespace kit::display {
class Application;
class Window;
}  // namespace kit::display
namespace quorvane {
class QvGame;
}

namespace bench {

// One offscreen 960 x 640 application window and one game object in it for the whole program (the
// engine's globals are per process). Frames run on a scripted clock of 17 ms a frame.
class GameHost {
public:
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 640;

    GameHost(const std::string& title, int gameWidth, int gameHeight,
             std::optional<quorvane::util::typeLimit::InitialState> initialState);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // The game object's frame: its update step and its draw.
    void frame();
    // The stage's picture, rendered and shown as the host loop shows it.
    void present();

    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<quorvane::QvGame> game;
    int now = 0;
};

}  // namespace bench
