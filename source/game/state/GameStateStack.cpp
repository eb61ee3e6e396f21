/*
 * Keeps the play modes in a vector whose back is the top. A mode is entered once it is on the
 * stack; pop calls exit after taking it off, popOfType just before. Null entries are skipped over.
 */
#include "game/state/GameStateStack.h"

#include "runtime/Class.h"

namespace game::state {

void GameStateStack::push(std::shared_ptr<GameStateBase> state) {
    states.push_back(state);
    if (state) state->enter();
}

std::shared_ptr<GameStateBase> GameStateStack::pop() {
    if (states.empty()) return nullptr;
    std::shared_ptr<GameStateBase> top = states.back();
    states.pop_back();
    if (top) top->exit();
    return top;
}

void GameStateStack::popOfType(const runtime::Class& type) {
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping
    // inside the body. Returning right after the erase matters, as the reference into the vector
    // is then stale.
    for (std::size_t i = states.size(); i-- > 0;) {
        const auto& state = states[i];
        if (state && state->getClass().name() == type.name()) {
            state->exit();
            states.erase(states.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

std::shared_ptr<GameStateBase> GameStateStack::current() const {
    return states.empty() ? nullptr : states.back();
}

void GameStateStack::update(double elapsed) {
    if (!states.empty() && states.back()) states.back()->update(elapsed);
}

}  // namespace game::state
