#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "runtime/Callback.h"

namespace runtime {
class Class;
}

namespace quorvane {
class QvState;
}

namespace quorvane::util::typeLimit {

/// A maker of a state: no arguments, a new state (or null when what it made is no state).
using StateMaker = runtime::Callback<std::shared_ptr<QvState>()>;

/// A callable with no arguments that answers a pointer to some kind of state, e.g.
/// `[] { return std::make_shared<PlayState>(); }`; StateMaker itself is taken by its own constructor.
template <class F>
inline constexpr bool isStateMakerLike =
    !std::is_same_v<std::decay_t<F>, StateMaker> && !std::is_pointer_v<std::decay_t<F>> &&
    std::is_invocable_r_v<std::shared_ptr<QvState>, F&>;

/// What a state switch takes: a ready state, a state class (made with no arguments) or a maker,
/// told apart in that order. A NextState that holds nothing counts as an empty maker, and calling
/// it throws.
class NextState {
public:
    using Value = std::variant<StateMaker, std::shared_ptr<QvState>, const runtime::Class*>;

    NextState() = default;
    NextState(StateMaker maker) : value(std::move(maker)) {}
    NextState(std::shared_ptr<QvState> state) : value(std::move(state)) {}
    NextState(const runtime::Class* stateClass) : value(stateClass) {}
    /// A ready state of a subclass: `switchState(std::make_shared<PlayState>())`.
    template <class S, std::enable_if_t<std::is_convertible_v<S*, QvState*>, int> = 0>
    NextState(std::shared_ptr<S> state) : value(std::shared_ptr<QvState>(std::move(state))) {}
    /// A maker lambda: `switchState([] { return std::make_shared<PlayState>(); })`.
    template <class F, std::enable_if_t<isStateMakerLike<F>, int> = 0>
    NextState(F&& maker) : value(StateMaker(std::forward<F>(maker))) {}

    static NextState fromState(std::shared_ptr<QvState> state) { return NextState(std::move(state)); }
    static NextState fromMaker(StateMaker maker) { return NextState(std::move(maker)); }
    /// The state to switch to: the ready state itself, else a new one; null when a class or maker
    /// yields no state.
    static std::shared_ptr<QvState> createInstance(const NextState& nextState);
    /// A maker that gives this kind of state again: for a ready state a maker of new instances of its
    /// class, else the class or maker itself.
    static NextState getConstructor(const NextState& nextState);
    /// Calls the held maker, or makes the state the class or the ready state describes.
    StateMaker toMaker() const;

    Value value;
};

/// What the game object takes as its first state: a state class or a maker.
class InitialState {
public:
    using Value = std::variant<StateMaker, const runtime::Class*>;

    InitialState() = default;
    InitialState(StateMaker maker) : value(std::move(maker)) {}
    InitialState(const runtime::Class* stateClass) : value(stateClass) {}
    template <class F, std::enable_if_t<isStateMakerLike<F>, int> = 0>
    InitialState(F&& maker) : value(StateMaker(std::forward<F>(maker))) {}

    static InitialState fromType(const runtime::Class* stateClass) { return InitialState(stateClass); }
    static InitialState fromMaker(StateMaker maker) { return InitialState(std::move(maker)); }
    static NextState toNextState(const InitialState& initialState);

    Value value;
};

}  // namespace quorvane::util::typeLimit
