#pragma once

#include <memory>
#include <vector>

#include "platform/ui/KeyCode.h"
#include "quorvane/QvBasic.h"
#include "quorvane/text/IQvInputText.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/Object.h"

namespace kit::display {
class Stage;
}
namespace kit::events {
class Event;
}
namespace platform::ui {
class Window;
}

namespace quorvane::text {

/// Listens to the platform's key presses and text input for every registered input text, keeps
/// which one has the focus and turns keys and typed text into typing actions for it. It refers to
/// fields without owning them (a field unregisters itself when it goes); it listens only while at
/// least one field is registered, and never holds a key back from the rest of the program.
class QvInputTextManager : public QvBasic {
    QV_OBJECT
    /// A registered field; the manager keeps only weak references to it.
    using FieldPtr = std::shared_ptr<IQvInputText>;

    QvInputTextManager();
    ~QvInputTextManager() override;

    /// Forgets the focus (without calling the field) and every field, and stops listening.
    void destroy() override;
    /// The stage's "textInput" and the window's key presses (priority 1000, ahead of the stage's
    /// own keyboard events); a stage without a window has only the text input.
    void addEvents();
    /// Stops listening to text input and key presses; called when the last field unregisters.
    void removeEvents();
    /// A field already registered is not added twice.
    void registerInputText(const FieldPtr& field);
    /// The focus stays as it is.
    void unregisterInputText(IQvInputText* field);
    /// Moves the focus to field (null: none), calling endFocus on the old field first and startFocus on
    /// the new one, and turns the window's text input on exactly while something has the focus. The
    /// same field again changes nothing.
    void setFocus(const FieldPtr& field);
    /// The stage's text input: typed text becomes an ADD_TEXT for the focus; a lone carriage return
    /// is skipped, since the Return key already gives NEW_LINE.
    void onTextInput(kit::events::Event& event);
    /// Hands the action to the focused field, then to onTypingAction; nothing without a focus.
    void dispatchTypingAction(const TypingAction& action);
    /// Turns editing keys into actions for the focus: Backspace, Delete and Return or Enter into
    /// commands, Ctrl (Cmd with _mac) with A, C, V or X into select-all, copy, paste or cut, and the
    /// arrows, Home and End into caret moves (Alt: by word). Nothing without a focus.
    void onKeyDown(platform::ui::KeyCode key, platform::ui::KeyModifier modifier);
    /// Whether the focused field is editable; the sound front end then leaves its volume keys alone.
    bool get_isTyping() const;

    /// Null when nothing has the focus (or the focused field is gone).
    FieldPtr get_focus() const { return focus_.lock(); }
    /// Registered fields that still exist, in registration order.
    std::vector<FieldPtr> registeredInputTexts() const;

    /// Fired with each action after the focused field took it.
    std::shared_ptr<util::QvSignal1<const TypingAction&>> onTypingAction;
    bool _mac = false;

private:
    struct Entry {
        IQvInputText* field;
        std::weak_ptr<IQvInputText> ref;
    };
    IQvInputText* focusPtr() const { return focus_.expired() ? nullptr : focusRaw_; }
    static kit::display::Stage* stage();
    static platform::ui::Window* window();
    bool listening() const;

    std::weak_ptr<IQvInputText> focus_;
    IQvInputText* focusRaw_ = nullptr;
    std::vector<Entry> _registeredInputTexts;
};

}  // namespace quorvane::text
