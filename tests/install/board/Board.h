#pragma once

#include <memory>
#include <vector>

#include "quorvane/Quorvane.h"

// A row of gems pressed with the mouse, each press a burst of sparks and a chime; a marker crossing
// the top by a tween, a clock ticking by a timer and music; a PAUSE button that opens a pause over it
// all, and a RESUME button on the pause that closes it.
namespace board {

constexpr int GAME_WIDTH = 160;
constexpr int GAME_HEIGHT = 100;

class BoardState : public quorvane::QvState {
public:
    void create() override;

    // What the install check compares: the presses the board took, and the marker and the clock.
    void say(const std::string& what) const;

    std::vector<std::shared_ptr<quorvane::QvSprite>> gems;
    std::shared_ptr<quorvane::QvSprite> pauseButton;
    std::shared_ptr<quorvane::QvSprite> marker;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> sparks;
    int ticks = 0;

private:
    void burst(double x, double y);
};

// [pause-state]
// The pause: a dimmed cover over the whole game that takes every press, a button that closes the
// pause, and the global tweens and timers, the music and the sound effects held while it is open.
class PauseState : public quorvane::QvSubState {
public:
    PauseState();
    void create() override;
    void destroy() override;

    std::shared_ptr<quorvane::QvSprite> cover;
    std::shared_ptr<quorvane::QvSprite> resume;
};
// [pause-state]

}  // namespace board
