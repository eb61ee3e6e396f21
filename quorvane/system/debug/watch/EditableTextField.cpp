/*
 * Turns a debugger text field into a small editor for a watched value. A click makes the field an
 * input; the keys then step the text, commit it or cancel, and setIsEditing is the one place where
 * field type, background, format and engine keyboard change together. A commit runs the text
 * through valueOfText, which reads it by expectedType, hands the result to submitValue and ends
 * the edit whatever happened. Stepping changes only the text, so nothing reaches the watched
 * object before Enter.
 */
#include "quorvane/system/debug/watch/EditableTextField.h"

#include <cmath>

#include "kit/events/FocusEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/ui/Keyboard.h"
#include "quorvane/QvG.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Enum.h"
#include "runtime/Std.h"
#include "runtime/Utf8.h"

namespace quorvane::system::debug::watch {

namespace {

using kit::events::Event;
using kit::events::KeyboardEvent;
using runtime::Dynamic;

const std::string kKeyUp = "keyUp";
const std::string kKeyDown = "keyDown";
const std::string kMouseUp = "mouseUp";
const std::string kFocusOut = "focusOut";

// Caret positions count characters, so the UTF-8 helper is asked rather than size(), which counts
// bytes and would overshoot on text such as "é".
int textLength(const std::string& text) { return static_cast<int>(runtime::utf8::length(text)); }

}  // namespace

EditableTextField::EditableTextField(bool allowEditing, std::shared_ptr<kit::text::TextFormat> defaultFormat,
                                     Submit submitValue, runtime::ValueType expectedType)
    : allowEditing(allowEditing),
      submitValue(std::move(submitValue)),
      expectedType(expectedType),
      defaultFormat(std::move(defaultFormat)) {
    // A read-only field stops here with editFormat null and listening_ false, so destroy has no
    // listeners to take off.
    if (!allowEditing) return;
    editFormat = std::make_shared<kit::text::TextFormat>();
    // The parameter of the same name was moved from in the initializer list and is now empty;
    // this-> reaches the member that holds the format.
    if (this->defaultFormat) {
        editFormat->font = this->defaultFormat->font;
        editFormat->size = this->defaultFormat->size;
    }
    editFormat->color = 0x000000;
    addEventListener(kKeyUp, kit::events::Listener::bind(this, &EditableTextField::onKeyUp));
    addEventListener(kKeyDown, kit::events::Listener::bind(this, &EditableTextField::onKeyDown));
    addEventListener(kMouseUp, kit::events::Listener::bind(this, &EditableTextField::onMouseUp));
    addEventListener(kFocusOut, kit::events::Listener::bind(this, &EditableTextField::onFocusLost));
    listening_ = true;
}

void EditableTextField::destroy() {
    // Left mid-edit, the engine keyboard would stay disabled for good.
    if (isEditing) setIsEditing(false);
    // Lets destroy run twice, and run on a read-only field, without removing listeners that are
    // not there.
    if (!listening_) return;
    listening_ = false;
    // The listeners are not stored but bound again from the same object and method, so a listener
    // added in the constructor needs its matching line here.
    removeEventListener(kKeyUp, kit::events::Listener::bind(this, &EditableTextField::onKeyUp));
    removeEventListener(kKeyDown, kit::events::Listener::bind(this, &EditableTextField::onKeyDown));
    removeEventListener(kMouseUp, kit::events::Listener::bind(this, &EditableTextField::onMouseUp));
    removeEventListener(kFocusOut, kit::events::Listener::bind(this, &EditableTextField::onFocusLost));
}

void EditableTextField::onMouseUp(Event&) { setIsEditing(true); }

void EditableTextField::onKeyUp(Event& event) {
    auto* key = dynamic_cast<KeyboardEvent*>(&event);
    if (!key) return;
    if (key->keyCode == kit::ui::Keyboard::ENTER) {
        submit();
    } else if (key->keyCode == kit::ui::Keyboard::ESCAPE) {
        // The typed text is left as it is; with isEditing false, the next WatchEntry::updateValue
        // writes the real value over it.
        setIsEditing(false);
    }
}

void EditableTextField::onKeyDown(Event& event) {
    auto* key = dynamic_cast<KeyboardEvent*>(&event);
    if (!key) return;
    double step = 1;
    if (key->altKey) step = 0.1;
    // Tested after Alt, so with both keys held the step is 10.
    if (key->shiftKey) step = 10;
    if (key->keyCode == kit::ui::Keyboard::UP) {
        // The second argument matters only for kinds that cannot be stepped: there Up puts the
        // caret at the start and Down at the end.
        cycleValue(step, 0);
    } else if (key->keyCode == kit::ui::Keyboard::DOWN) {
        cycleValue(-step, textLength(get_text()));
    }
}

void EditableTextField::onFocusLost(Event&) { setIsEditing(false); }

void EditableTextField::cycleValue(double modifier, int selectionIndex) {
    namespace vt = runtime::valueType;
    if (std::holds_alternative<vt::Int>(expectedType) || std::holds_alternative<vt::Float>(expectedType)) {
        cycleNumericValue(modifier);
    } else if (std::holds_alternative<vt::Bool>(expectedType)) {
        // Text other than "true" becomes "true", so half-typed text also ends up as a valid
        // boolean.
        set_text(get_text() == "true" ? "false" : "true");
    } else if (const auto* e = std::get_if<vt::EnumValue>(&expectedType); e && e->type) {
        // Only the sign counts for names: a Shift step of -10 still moves back by one.
        cycleEnumValue(*e->type, modifier < 0 ? -1 : 1);
    } else {
        setSelection(selectionIndex, selectionIndex);
        // Leaves early because selectEnd below would undo the caret position just set.
        return;
    }
    selectEnd();
}

void EditableTextField::selectEnd() {
    const int end = textLength(get_text());
    setSelection(end, end);
}

void EditableTextField::cycleNumericValue(double modifier) {
    const double value = runtime::Std::parseFloat(get_text());
    if (std::isnan(value)) return;
    // Rounding hides binary residue: 0.1 + 0.2 gives 0.30000000000000004, which at a precision of
    // 3 is shown as 0.3.
    set_text(runtime::Std::floatText(math::QvMath::roundDecimal(value + modifier, QvG::debugger->precision)));
}

void EditableTextField::cycleEnumValue(const runtime::Enum& type, int direction) {
    const auto& names = type.constructors();
    if (names.empty()) return;
    const auto index = type.indexOf(get_text());
    if (!index) {
        set_text(names.front());
        return;
    }
    const int last = static_cast<int>(names.size()) - 1;
    // Both ends of the range are valid indexes. With three names last is 2, so stepping on from 2
    // gives 3 and wraps to 0, and stepping back from 0 gives -1 and wraps to 2.
    set_text(names[static_cast<std::size_t>(math::QvMath::wrap(*index + direction, 0, last))]);
}

Dynamic EditableTextField::valueOfText() const {
    namespace vt = runtime::valueType;
    const std::string& text = get_text();
    if (std::holds_alternative<vt::Int>(expectedType)) {
        // An integer may be typed as a colour; these prefixes go to the colour parser, and text it
        // cannot read gives an absent value.
        if (text.starts_with("#") || text.starts_with("0x")) {
            const auto color = util::QvColor::fromString(text);
            return color ? Dynamic(*color) : Dynamic();
        }
        const auto value = runtime::Std::parseInt(text);
        return value ? Dynamic(*value) : Dynamic();
    }
    if (std::holds_alternative<vt::Float>(expectedType)) return Dynamic(runtime::Std::parseFloat(text));
    if (std::holds_alternative<vt::Bool>(expectedType)) {
        if (text == "true") return Dynamic(true);
        if (text == "false") return Dynamic(false);
        return Dynamic(text);
    }
    if (const auto* e = std::get_if<vt::EnumValue>(&expectedType)) {
        if (!e->type) return Dynamic();
        try {
            return Dynamic(e->type->make(text));
        } catch (const runtime::Error&) {
            return Dynamic();  // no such name, or a constructor that needs arguments
        }
    }
    return Dynamic(text);
}

void EditableTextField::submit() {
    Dynamic value;
    // Conversion and submission are guarded apart, so a conversion that throws still commits, with
    // an absent value.
    try {
        value = valueOfText();
    } catch (...) {
        value = Dynamic();
    }
    try {
        submitValue(value);
    } catch (...) {
        // The watched object's own errors (and a missing submit function) end here: the edit still ends.
    }
    setIsEditing(false);
}

void EditableTextField::setIsEditing(bool editing) {
    isEditing = editing;
    if (QvG::keys) QvG::keys->enabled = !editing;
    set_type(editing ? kit::text::TextFieldType::INPUT : kit::text::TextFieldType::DYNAMIC);
    set_background(editing);
    const auto& format = editing ? editFormat : defaultFormat;
    if (format) {
        // The default format covers text set from now on, while setTextFormat restyles the
        // characters already shown; both are needed for the whole field to change.
        set_defaultTextFormat(*format);
        setTextFormat(*format);
    }
}

}  // namespace quorvane::system::debug::watch
