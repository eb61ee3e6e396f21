#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InitState;

namespace kit::display {
class Application;
class BitmapData;
class Window;
}  // namespace kit::display
namespace quorvane {
class QvState;
}
namespace game {
class World;
}

namespace game::testbed {

// The window shows the 240 by 160 game at this many times (960 by 640).
constexpr int SCALE = 4;

// The real game in an offscreen window, as the program starts it: the application settings, the
// embedded fonts, the game object with its first screen. Its clock is scripted: each frame() is one
// host frame worth exactly `stride` update steps of 1/60 s, as on a host that draws less often
// than the game updates. Keys go in as SDL events, so they reach the engine's keyboard and
// InputManager the way a player's do; a key event counts from the first step of the next frame.
// Saves go to a temporary folder.
class GameDriver {
public:
    // `prepare` runs once the application holds its settings, before the window opens and the game
    // binds its save slot: the place to leave files in the save folder.
    explicit GameDriver(const std::function<void(GameDriver&)>& prepare = nullptr);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Every frame drawn into the window too, as the program draws it (frames are not drawn
    // otherwise: readFrame draws the stage it reads).
    void drawsLikeThePlayer();

    // One host frame: pending events, `steps` update steps (0: `stride`), one draw.
    void frame(int steps = 0);
    void frames(int count);
    // Frames until the test holds, at most `seconds` of game time; answers whether it held.
    bool runUntil(const std::function<bool()>& test, double seconds);

    void keyDown(SDL_Keycode key);
    // The system's repeat of a key that is down.
    void keyRepeat(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    // Down for one frame, then up for one frame.
    void tap(SDL_Keycode key);

    // Update steps a frame runs by default. Drawing is what costs; 1 for exact timings.
    int stride = 1;
    // Called after every frame, for checks that must hold all along a walk.
    std::function<void()> afterFrame;
    // Called last when the driver goes, once the game is gone: a test's own assets are let go there.
    std::function<void()> atEnd;

    // Update steps run so far; seconds of game time.
    int steps() const { return steps_; }
    double seconds() const { return steps_ / 60.0; }

    quorvane::QvState* state() const;
    template <class S>
    S* stateAs() const {
        return dynamic_cast<S*>(state());
    }
    // The world of the play screen, or null on another screen.
    World* world() const;
    // The class name of the play mode on top, "" outside play.
    std::string mode() const;

    // Where the game stands, for failure messages: screen, mode, the cat and the nearest place, and
    // every visible text.
    std::string describe() const;
    // Every visible, non-empty text of the current screen, in drawing order.
    std::vector<std::string> textsOnScreen() const;

    // The window's picture as drawn by the last frame (960 by 640, the 240 by 160 game at 4 times).
    std::shared_ptr<kit::display::BitmapData> readFrame();
    // With PAWRINDLE_SHOTS naming a folder, the last frame's picture into it as NAME.png, for a
    // person to look at; nothing otherwise.
    void shot(const std::string& name);

    // The folder that holds the save files.
    const std::string& saveRoot() const { return root_; }
    // The game's save file.
    static std::string saveFile();

    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<InitState> game;

private:
    void pushKey(SDL_Keycode key, bool down, bool repeat = false);

    std::string root_;
    std::optional<std::string> oldXdg_;
    int steps_ = 0;
    bool tile_ = true, blit_ = false, pixelPerfect_ = false, echo_ = false;
};

}  // namespace game::testbed
