/*
 * Turns the ways of naming a state (a maker function, a finished object or a runtime class) into a
 * state object or a maker. The variant's current alternative decides the path, and classes go
 * through makeOf, at once or when a maker is called.
 */
#include "quorvane/util/typeLimit/NextState.h"

#include "quorvane/QvState.h"
#include "runtime/Class.h"

namespace quorvane::util::typeLimit {

namespace {

std::shared_ptr<QvState> makeOf(const runtime::Class* stateClass) {
    if (!stateClass) return nullptr;
    // The cast gives null when the class makes something other than a QvState, so callers must
    // expect null here too.
    return std::dynamic_pointer_cast<QvState>(stateClass->create());
}

StateMaker makerOf(const runtime::Class* stateClass) {
    // Captures only the class pointer; nothing is created until the maker runs, and each run
    // creates another object.
    return StateMaker([stateClass] { return makeOf(stateClass); });
}

}  // namespace

NextState::NextState(StateMaker maker) : value(std::move(maker)) {}
NextState::NextState(std::shared_ptr<QvState> state) : value(std::move(state)) {}
NextState::NextState(const runtime::Class* stateClass) : value(stateClass) {}
NextState::NextState(const NextState& other) = default;
NextState::NextState(NextState&& other) noexcept = default;
NextState& NextState::operator=(const NextState& other) = default;
NextState& NextState::operator=(NextState&& other) noexcept = default;
NextState::~NextState() = default;

std::shared_ptr<QvState> NextState::createInstance(const NextState& nextState) {
    // A stored object is handed out as it is, so repeated calls return the same state, not a fresh
    // one.
    if (auto* state = std::get_if<std::shared_ptr<QvState>>(&nextState.value)) return *state;
    if (auto* stateClass = std::get_if<const runtime::Class*>(&nextState.value)) return makeOf(*stateClass);
    return std::get<StateMaker>(nextState.value)();
}

// Replaces a stored object by a maker of its class, which does not carry over the object's field
// values. The other two kinds already create on demand and are returned unchanged.
NextState NextState::getConstructor(const NextState& nextState) {
    if (auto* state = std::get_if<std::shared_ptr<QvState>>(&nextState.value)) {
        // The class of the object as it is now; a null state keeps nothing to make.
        const runtime::Class* stateClass = *state ? &(*state)->getClass() : nullptr;
        return NextState(makerOf(stateClass));
    }
    return nextState;
}

StateMaker NextState::toMaker() const {
    if (auto* maker = std::get_if<StateMaker>(&value)) return *maker;
    // The lambda owns a copy, so the maker stays usable after this object is gone. If the copy
    // holds a finished state, every call returns that same state, unlike a maker from
    // getConstructor.
    NextState self = *this;
    return StateMaker([self] { return createInstance(self); });
}

InitialState::InitialState(StateMaker maker) : value(std::move(maker)) {}
InitialState::InitialState(const runtime::Class* stateClass) : value(stateClass) {}
InitialState::InitialState(const InitialState& other) = default;
InitialState::InitialState(InitialState&& other) noexcept = default;
InitialState& InitialState::operator=(const InitialState& other) = default;
InitialState& InitialState::operator=(InitialState&& other) noexcept = default;
InitialState::~InitialState() = default;

NextState InitialState::toNextState(const InitialState& initialState) {
    if (auto* stateClass = std::get_if<const runtime::Class*>(&initialState.value))
        return NextState::fromMaker(makerOf(*stateClass));
    return NextState::fromMaker(std::get<StateMaker>(initialState.value));
}

}  // namespace quorvane::util::typeLimit
