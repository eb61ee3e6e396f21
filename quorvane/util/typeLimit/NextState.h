#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "quorvane/util/typeLimit/StateMaker.h"

namespace runtime {
class Class;
}

namespace quorvane {
class QvState;
}

namespace quorvane::util::typeLimit {

/// What a state switch takes: a ready state, a state class (made with no arguments) or a maker,
/// told apart in that order. A NextState that holds nothing counts as an empty maker, and calling
/// it throws.
class NextState {
public:
    /// A maker, a ready state or a state class.
    using Value = std::variant<StateMaker, std::shared_ptr<QvState>, const runtime::Class*>;

    NextState() = default;
    /// Copies and moves as the value does. Out of line, so that a file that switches state does not compile
    /// the variant's copies, moves and destruction.
    ///@{
    NextState(const NextState& other);
    NextState(NextState&& other) noexcept;
    NextState& operator=(const NextState& other);
    NextState& operator=(NextState&& other) noexcept;
    ~NextState();
    ///@}
    /// Switches to what the maker makes, called at switch time.
    NextState(StateMaker maker);
    /// Switches to this very state.
    NextState(std::shared_ptr<QvState> state);
    /// Switches to a new instance of the class, made with no arguments; null, or a class that is no
    /// state, yields no state.
    NextState(const runtime::Class* stateClass);
    /// A ready state of a subclass: `switchState(std::make_shared<PlayState>())`.
    template <class S, std::enable_if_t<std::is_convertible_v<S*, QvState*>, int> = 0>
    NextState(std::shared_ptr<S> state) : NextState(std::shared_ptr<QvState>(std::move(state))) {}
    /// A maker lambda: `switchState([] { return std::make_shared<PlayState>(); })`.
    template <class F, std::enable_if_t<isStateMakerLike<F>, int> = 0>
    NextState(F&& maker) : NextState(StateMaker(std::forward<F>(maker))) {}

    /// A NextState of a ready state.
    static NextState fromState(std::shared_ptr<QvState> state) { return NextState(std::move(state)); }
    /// A NextState of a maker.
    static NextState fromMaker(StateMaker maker) { return NextState(std::move(maker)); }
    /// The state to switch to: the ready state itself, else a new one; null when a class or maker
    /// yields no state.
    static std::shared_ptr<QvState> createInstance(const NextState& nextState);
    /// A maker that gives this kind of state again: for a ready state a maker of new instances of its
    /// class, else the class or maker itself.
    static NextState getConstructor(const NextState& nextState);
    /// Calls the held maker, or makes the state the class or the ready state describes.
    StateMaker toMaker() const;

    /// What the switch will use; a default NextState holds an empty maker.
    Value value;
};

/// What the game object takes as its first state: a state class or a maker.
class InitialState {
public:
    /// A maker or a state class.
    using Value = std::variant<StateMaker, const runtime::Class*>;

    InitialState() = default;
    /// Copies and moves as the value does. Out of line, so that a file that names a first state does not
    /// compile the variant's copies, moves and destruction.
    ///@{
    InitialState(const InitialState& other);
    InitialState(InitialState&& other) noexcept;
    InitialState& operator=(const InitialState& other);
    InitialState& operator=(InitialState&& other) noexcept;
    ~InitialState();
    ///@}
    /// Starts with what the maker makes.
    InitialState(StateMaker maker);
    /// Starts with a new instance of the class, made with no arguments.
    InitialState(const runtime::Class* stateClass);
    template <class F, std::enable_if_t<isStateMakerLike<F>, int> = 0>
    /// A maker lambda, such as `[] { return std::make_shared<PlayState>(); }`.
    InitialState(F&& maker) : InitialState(StateMaker(std::forward<F>(maker))) {}

    /// An InitialState of a state class.
    static InitialState fromType(const runtime::Class* stateClass) { return InitialState(stateClass); }
    /// An InitialState of a maker.
    static InitialState fromMaker(StateMaker maker) { return InitialState(std::move(maker)); }
    /// The NextState that makes the first state: always a maker, so a game reset makes a fresh one.
    static NextState toNextState(const InitialState& initialState);

    /// What the game starts with; a default InitialState holds an empty maker.
    Value value;
};

}  // namespace quorvane::util::typeLimit
