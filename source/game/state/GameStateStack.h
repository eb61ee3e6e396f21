#pragma once

#include <memory>
#include <vector>

#include "game/state/GameStateBase.h"

namespace runtime {
class Class;
}

namespace game::state {

// The play modes, bottom first. Removal goes by class rather than position, so a closing event
// takes out its own mode even when another has been pushed above it.
class GameStateStack {
public:
    void push(std::shared_ptr<GameStateBase> state);
    // Null on an empty stack.
    std::shared_ptr<GameStateBase> pop();
    // Takes out the uppermost mode of exactly that class (a subclass does not match); none: nothing.
    void popOfType(const runtime::Class& type);
    std::shared_ptr<GameStateBase> current() const;
    // Updates the top mode alone.
    void update(double elapsed);

    std::vector<std::shared_ptr<GameStateBase>> states;
};

}  // namespace game::state
