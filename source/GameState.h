#pragma once

#include <memory>

#include "quorvane/QvState.h"

namespace game {
class World;
}

// The play screen: one world built on it, updated after the state's members each step.
class GameState : public quorvane::QvState {
    QV_OBJECT
public:
    GameState();
    ~GameState() override;

    void create() override;
    void update(double elapsed) override;

    std::unique_ptr<game::World> world;
};
