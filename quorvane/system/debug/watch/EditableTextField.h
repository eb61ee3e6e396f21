#pragma once

#include <memory>

#include "kit/text/TextField.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/ValueType.h"

namespace kit::events {
class Event;
}

namespace quorvane::system::debug::watch {

/// The value column of a watch entry. It shows a value and, when editing is allowed, lets the user
/// change it in place: a click starts an edit, Enter commits, Escape or the loss of focus cancels,
/// Up and Down step a number, flip a boolean or cycle an enum's names. A commit turns the text back
/// into a value of the kind the watched value had when the entry was made. While an edit runs the
/// engine keyboard is disabled, so the game's key states stand still.
class EditableTextField : public kit::text::TextField, public util::IQvDestroyable {
public:
    using Submit = runtime::Callback<void(const runtime::Dynamic&)>;

    EditableTextField(bool allowEditing, std::shared_ptr<kit::text::TextFormat> defaultFormat,
                      Submit submitValue, runtime::ValueType expectedType);

    /// Ends an edit under way (keyboard back on, nothing committed), then drops the listeners.
    void destroy() override;

    void onMouseUp(kit::events::Event& event);
    void onKeyUp(kit::events::Event& event);
    void onKeyDown(kit::events::Event& event);
    void onFocusLost(kit::events::Event& event);

    void cycleValue(double modifier, int selectionIndex);
    void selectEnd();
    void cycleNumericValue(double modifier);
    void cycleEnumValue(const runtime::Enum& type, int direction);
    /// Never throws: text that reads as nothing commits an absent value (or NaN for floats), and
    /// errors of the submit function are dropped.
    void submit();
    void setIsEditing(bool editing);

    bool isEditing = false;
    const bool allowEditing;
    Submit submitValue;
    runtime::ValueType expectedType;
    std::shared_ptr<kit::text::TextFormat> defaultFormat;
    std::shared_ptr<kit::text::TextFormat> editFormat;  ///< null unless editing is allowed

private:
    runtime::Dynamic valueOfText() const;
    bool listening_ = false;
};

}  // namespace quorvane::system::debug::watch
