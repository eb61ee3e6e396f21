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
    /// Takes a committed value to the watched thing; its errors are dropped.
    using Submit = runtime::Callback<void(const runtime::Dynamic&)>;

    /// A value field shown in defaultFormat; with allowEditing it listens for clicks, keys and focus and
    /// edits in black on a background.
    EditableTextField(bool allowEditing, std::shared_ptr<kit::text::TextFormat> defaultFormat,
                      Submit submitValue, runtime::ValueType expectedType);

    /// Ends an edit under way (keyboard back on, nothing committed), then drops the listeners.
    void destroy() override;

    /// A click starts an edit.
    void onMouseUp(kit::events::Event& event);
    /// Enter commits the edit, Escape cancels it.
    void onKeyUp(kit::events::Event& event);
    /// Up and Down step the value by 1 (Alt: 0.1, Shift: 10), up and down.
    void onKeyDown(kit::events::Event& event);
    /// Cancels the edit.
    void onFocusLost(kit::events::Event& event);

    /// Steps a number by modifier, flips a boolean or moves an enum's name one way by modifier's sign, then
    /// puts the caret at the end; for other kinds only puts the caret at selectionIndex.
    void cycleValue(double modifier, int selectionIndex);
    /// Puts the caret after the last character.
    void selectEnd();
    /// Adds modifier to the number in the text, rounded to QvG.debugger.precision decimals; text that is no
    /// number stays.
    void cycleNumericValue(double modifier);
    /// The next (direction 1) or previous (-1) constructor name, wrapping around; a text that names none
    /// becomes the first name.
    void cycleEnumValue(const runtime::Enum& type, int direction);
    /// Never throws: text that reads as nothing commits an absent value (or NaN for floats), and
    /// errors of the submit function are dropped.
    void submit();
    /// Starts or ends an edit: the field becomes input or display text in the matching format, and the engine
    /// keyboard is off while editing.
    void setIsEditing(bool editing);

    /// Whether an edit is under way; written through setIsEditing.
    bool isEditing = false;
    /// Whether the value may be edited; fixed when made.
    const bool allowEditing;
    /// Where a committed value goes.
    Submit submitValue;
    /// The kind of the watched value when the entry was made, which a commit turns the text back into.
    runtime::ValueType expectedType;
    /// The format of the value when not editing.
    std::shared_ptr<kit::text::TextFormat> defaultFormat;
    std::shared_ptr<kit::text::TextFormat> editFormat;  ///< null unless editing is allowed

private:
    runtime::Dynamic valueOfText() const;
    bool listening_ = false;
};

}  // namespace quorvane::system::debug::watch
