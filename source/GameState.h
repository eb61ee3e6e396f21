#pragma once

#include <memory>

#include "quorvane/QvState.h"

namespace game {
class World;
}

// The play screen: one world built on it, updated after the state's members each step. When the
// application ends during play (its window closed, or the process told to stop), the game is saved
// as "Quit to Title" saves it.
class GameState : public quorvane::QvState {
    QV_OBJECT
public:
    GameState();
    ~GameState() override;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    std::unique_ptr<game::World> world;

private:
    void onApplicationExit(int exitCode);
    void stopListening();
    bool listening_ = false;
};
