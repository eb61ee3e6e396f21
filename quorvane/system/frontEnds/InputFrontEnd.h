#pragma once

#include <memory>
#include <vector>

#include "quorvane/input/IQvInputManager.h"

namespace quorvane::system::frontEnds {

/// The input managers (keyboard, mouse, controllers), called in the order they were added: one
/// update per step, reset on a game reset and on every state switch while resetOnStateSwitch,
/// the focus calls while autoPause is set.
class InputFrontEnd {
public:
    using Manager = std::shared_ptr<input::IQvInputManager>;

    template <class T>
    std::shared_ptr<T> addInput(std::shared_ptr<T> input) {
        if (indexOf(input.get()) < 0) list.push_back(input);
        return input;
    }
    /// Adds the manager unless one of the same full class name is listed; returns the argument.
    template <class T>
    std::shared_ptr<T> addUniqueType(std::shared_ptr<T> input) {
        if (!hasType(*input)) list.push_back(input);
        return input;
    }
    /// Puts the new manager in the old one's place; null (and nothing changed) when it is not listed.
    template <class T>
    std::shared_ptr<T> replace(const Manager& oldInput, const std::shared_ptr<T>& newInput,
                               bool destroyOld = false) {
        int index = indexOf(oldInput.get());
        if (index < 0) return nullptr;
        if (destroyOld) oldInput->destroy();
        list[static_cast<std::size_t>(index)] = newInput;
        return newInput;
    }

    void reset();
    void update();
    void onFocus();
    void onFocusLost();
    void onStateSwitch();
    void destroy();

    std::vector<Manager> list;
    bool resetOnStateSwitch = true;

private:
    int indexOf(const input::IQvInputManager* input) const;
    bool hasType(const input::IQvInputManager& input) const;
};

}  // namespace quorvane::system::frontEnds
