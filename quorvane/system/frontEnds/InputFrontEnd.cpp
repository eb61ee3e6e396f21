/*
 * Passes each game event to the input managers in list order, and answers for the header's
 * templates whether a manager is already listed. That question has two forms: indexOf compares
 * addresses, hasType compares class names.
 */
#include "quorvane/system/frontEnds/InputFrontEnd.h"

#include <typeinfo>

#include "quorvane/util/QvStringUtil.h"
#include "runtime/Object.h"

namespace quorvane::system::frontEnds {

namespace {

// Both sides of a comparison get their name here, so the typeid fallback only has to be
// consistent, not readable.
std::string fullClassName(const input::IQvInputManager& input) {
    if (auto* object = dynamic_cast<const runtime::Object*>(&input))
        return util::QvStringUtil::getClassName(*object);
    return typeid(input).name();
}

}  // namespace

int InputFrontEnd::indexOf(const input::IQvInputManager* input) const {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == input) return static_cast<int>(i);
    return -1;
}

bool InputFrontEnd::hasType(const input::IQvInputManager& input) const {
    const std::string name = fullClassName(input);
    // Only the exact class matches: a listed subclass or base class of the input's type does not
    // count as the same type.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && fullClassName(*list[i]) == name) return true;
    return false;
}

// Managers may not remove managers, but the length is read again before each call all the same.
void InputFrontEnd::reset() {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->reset();
}

void InputFrontEnd::update() {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->update();
}

void InputFrontEnd::onFocus() {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->onFocus();
}

void InputFrontEnd::onFocusLost() {
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->onFocusLost();
}

void InputFrontEnd::onStateSwitch() {
    if (resetOnStateSwitch) reset();
}

void InputFrontEnd::destroy() {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->destroy();
}

}  // namespace quorvane::system::frontEnds
