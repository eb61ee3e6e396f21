#pragma once

#include "runtime/Object.h"

namespace game {
class World;
}

namespace game::state {

// A play mode: it sits on the world's mode stack, and only the mode on top is updated. enter and
// exit mark joining and leaving the stack; no mode gives them a body.
class GameStateBase : public runtime::Object {
    QV_OBJECT
    explicit GameStateBase(World* world) : world(world) {}

    void enter() {}
    void exit() {}
    virtual void update(double elapsed);

    // The world that owns the stack; it outlives every mode.
    World* world;
};

}  // namespace game::state
