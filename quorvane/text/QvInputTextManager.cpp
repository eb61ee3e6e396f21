/*
 * Routes the platform's key presses and typed text, as typing actions, to the one input text that
 * has the focus. Registering a field attaches the listeners when they are not yet there, and
 * unregistering the last one detaches them, while setFocus decides who receives. Both inputs,
 * onKeyDown and onTextInput, meet in dispatchTypingAction, which calls the field first and the
 * signal after it. The focus is a weak pointer, so a field that is gone stops receiving. Stage and
 * window are looked up afresh at each use, since either may be missing.
 */
#include "quorvane/text/QvInputTextManager.h"

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/events/TextEvent.h"
#include "platform/ui/Window.h"
#include "runtime/Class.h"

namespace quorvane::text {

namespace {

using KeyListener = runtime::Callback<void(platform::ui::KeyCode, platform::ui::KeyModifier)>;
using kit::events::Listener;
using MC = MoveCursorAction;
using TC = TypingCommand;

constexpr int KEY_PRIORITY = 1000;

}  // namespace

const runtime::Class& QvInputTextManager::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvInputTextManager>("quorvane.text.QvInputTextManager")
                                         .parent<QvBasic>()
                                         .factory()
                                         .done();
    return c;
}

QvInputTextManager::QvInputTextManager()
    : onTypingAction(std::make_shared<util::QvSignal1<const TypingAction&>>()) {}

// Nothing to take back here: fields keep their manager alive, and the last one to go, or destroy,
// removes the listeners; the stage may already be gone when the shared manager is dropped at exit.
QvInputTextManager::~QvInputTextManager() = default;

kit::display::Stage* QvInputTextManager::stage() {
    return kit::Lib::current ? kit::Lib::current->get_stage() : nullptr;
}

platform::ui::Window* QvInputTextManager::window() {
    auto* s = stage();
    auto* w = s ? s->get_window() : nullptr;
    return w ? &w->get_platformWindow() : nullptr;
}

// addEvents and removeEvents treat both listeners together, so the window's key listener stands
// for the pair; the stage is asked only when there is no window.
bool QvInputTextManager::listening() const {
    if (auto* w = window())
        return w->onKeyDown.has(
            KeyListener::bind(const_cast<QvInputTextManager*>(this), &QvInputTextManager::onKeyDown));
    auto* s = stage();
    return s && s->hasEventListener(kit::events::TextEvent::TEXT_INPUT);
}

// The list is cleared directly and not through unregisterInputText, so the listeners have to be
// removed here as well.
void QvInputTextManager::destroy() {
    QvBasic::destroy();
    focus_.reset();
    focusRaw_ = nullptr;
    _registeredInputTexts.clear();
    removeEvents();
}

void QvInputTextManager::addEvents() {
    if (auto* s = stage())
        s->addEventListener(kit::events::TextEvent::TEXT_INPUT,
                            Listener::bind(this, &QvInputTextManager::onTextInput));
    if (auto* w = window())
        w->onKeyDown.add(KeyListener::bind(this, &QvInputTextManager::onKeyDown), false, KEY_PRIORITY);
}

void QvInputTextManager::removeEvents() {
    if (auto* s = stage())
        s->removeEventListener(kit::events::TextEvent::TEXT_INPUT,
                               Listener::bind(this, &QvInputTextManager::onTextInput));
    if (auto* w = window()) w->onKeyDown.remove(KeyListener::bind(this, &QvInputTextManager::onKeyDown));
}

void QvInputTextManager::registerInputText(const FieldPtr& field) {
    if (!field) return;
    for (const auto& e : _registeredInputTexts)
        if (e.field == field.get()) return;
    // The raw address is kept beside the weak reference because a field that is being destroyed
    // can no longer be locked, yet unregisterInputText must still find its entry.
    _registeredInputTexts.push_back({field.get(), field});
    if (!listening()) addEvents();
}

void QvInputTextManager::unregisterInputText(IQvInputText* field) {
    for (std::size_t i = 0; i < _registeredInputTexts.size(); ++i) {
        if (_registeredInputTexts[i].field != field) continue;
        _registeredInputTexts.erase(_registeredInputTexts.begin() + static_cast<std::ptrdiff_t>(i));
        if (_registeredInputTexts.empty() && listening()) removeEvents();
        return;
    }
}

std::vector<QvInputTextManager::FieldPtr> QvInputTextManager::registeredInputTexts() const {
    std::vector<FieldPtr> out;
    for (const auto& e : _registeredInputTexts)
        if (auto f = e.ref.lock()) out.push_back(f);
    return out;
}

void QvInputTextManager::setFocus(const FieldPtr& field) {
    // focusPtr is null once the old field is gone, so a new field at the same address still counts
    // as a change.
    if (field.get() == focusPtr()) return;
    if (auto old = focus_.lock()) old->endFocus();
    // The old field's endFocus may already have moved the focus on.
    if (field.get() == focusPtr()) return;
    // Stored before startFocus runs, so a setFocus for the same field from inside it finds nothing
    // to change.
    focus_ = field;
    focusRaw_ = field.get();
    if (field) field->startFocus();
    // Asks focusPtr and not the argument, because startFocus may have moved the focus again.
    if (auto* w = window()) w->set_textInputEnabled(focusPtr() != nullptr);
}

void QvInputTextManager::onTextInput(kit::events::Event& event) {
    const auto* e = dynamic_cast<kit::events::TextEvent*>(&event);
    if (!e) return;
    // Return already gives NEW_LINE through the key map.
    if (e->text == "\r") return;
    if (!focusPtr()) return;
    dispatchTypingAction(TypingAction::ADD_TEXT{e->text});
}

void QvInputTextManager::dispatchTypingAction(const TypingAction& action) {
    // The lock keeps the field alive through both calls, even if the action makes its owner let go
    // of it.
    auto field = focus_.lock();
    if (!field) return;
    field->dispatchTypingAction(action);
    onTypingAction->dispatch(action);
}

void QvInputTextManager::onKeyDown(platform::ui::KeyCode key, platform::ui::KeyModifier modifier) {
    if (!focusPtr()) return;
    namespace keys = platform::ui::keys;
    const bool command = _mac ? modifier.metaKey() : modifier.ctrlKey();
    const bool alt = modifier.altKey();
    const bool shift = modifier.shiftKey();
    auto move = [&](MC m) { dispatchTypingAction(TypingAction::MOVE_CURSOR{m, shift}); };
    auto run = [&](TC c) { dispatchTypingAction(TypingAction::COMMAND{c}); };
    switch (key) {
        case keys::BACKSPACE:
            return run(TC::DELETE_LEFT);
        case keys::RETURN:
        case keys::NUMPAD_ENTER:
            return run(TC::NEW_LINE);
        case keys::DELETE:
            return run(TC::DELETE_RIGHT);
        // Without the command key the letters do nothing here; their characters arrive through
        // onTextInput.
        case keys::A:
            if (command) run(TC::SELECT_ALL);
            return;
        case keys::C:
            if (command) run(TC::COPY);
            return;
        case keys::V:
            if (command) run(TC::PASTE);
            return;
        case keys::X:
            if (command) run(TC::CUT);
            return;
        case keys::HOME:
            // The jump to the top or bottom of the text sits on different keys: Ctrl with Home or
            // End without _mac, Cmd with Up or Down with it. Home and End otherwise stay on the
            // line.
            return move(command && !_mac ? MC::TOP : MC::LINE_LEFT);
        case keys::END:
            return move(command && !_mac ? MC::BOTTOM : MC::LINE_RIGHT);
        case keys::RIGHT:
            // Command is tested before Alt, so with both held Right goes to the end of the line
            // and not to the next word.
            return move(command ? MC::LINE_RIGHT : alt ? MC::WORD_RIGHT : MC::RIGHT);
        case keys::LEFT:
            return move(command ? MC::LINE_LEFT : alt ? MC::WORD_LEFT : MC::LEFT);
        case keys::DOWN:
            return move(command && _mac ? MC::BOTTOM : MC::DOWN);
        case keys::UP:
            return move(command && _mac ? MC::TOP : MC::UP);
        default:
            return;
    }
}

bool QvInputTextManager::get_isTyping() const {
    auto field = focus_.lock();
    return field && field->get_editable();
}

}  // namespace quorvane::text
