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
    /// A shared input manager.
    using Manager = std::shared_ptr<input::IQvInputManager>;

    template <class T>
    /// Adds the manager unless that very one is listed already; returns the argument.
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

    /// Resets every manager (a game reset, and state switches while resetOnStateSwitch).
    void reset();
    /// Updates every manager; once per game step, before the state's update.
    void update();
    /// Tells every manager the window has the focus again.
    void onFocus();
    /// Tells every manager the window lost the focus (the key managers let go of every held key).
    void onFocusLost();
    /// Resets every manager when resetOnStateSwitch is set; called at each state switch.
    void onStateSwitch();
    /// Destroys every manager; the list keeps them.
    void destroy();

    /// The managers in the order they were added.
    std::vector<Manager> list;
    /// Whether a state switch resets every manager.
    bool resetOnStateSwitch = true;

private:
    int indexOf(const input::IQvInputManager* input) const;
    bool hasType(const input::IQvInputManager& input) const;
};

}  // namespace quorvane::system::frontEnds
