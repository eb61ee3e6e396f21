#pragma once

#include "quorvane/QvGame.h"

// The game object: fixes the game size, frame rates and first screen and sets up the engine.
class InitState : public quorvane::QvGame {
public:
    InitState();

    void create(kit::events::Event& event) override;
};
