#pragma once

#include "quorvane/text/TypingAction.h"

namespace quorvane::text {

/// All the input-text manager knows of a field: whether it takes edits, its focus hooks and its
/// receiver of typing actions.
class IQvInputText {
public:
    virtual ~IQvInputText() = default;
    /// Whether the field takes edits; a focused editable field is what makes the manager report typing.
    virtual bool get_editable() const = 0;
    /// Called by the manager right after the field became its focus.
    virtual void startFocus() = 0;
    /// Called by the manager on the field that is losing its focus, while it still is the focus.
    virtual void endFocus() = 0;
    /// Applies one typing action to the field; the manager calls it on the focused field only.
    virtual void dispatchTypingAction(const TypingAction& action) = 0;
};

}  // namespace quorvane::text
