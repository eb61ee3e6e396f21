/*
 * Answers action queries by trying the keyboard first, then the active controller's button, then
 * its left stick. Keys and buttons get their edges from the engine; the stick has none, so its
 * edges come from comparing the live position with the one latched after the previous step. That
 * makes the order matter: poll before the update, queries during it, latchStick after it. A
 * separate flag follows the last-used device and affects only the hint texts, not which device is
 * heard.
 */
#include "InputManager.h"

#include <array>
#include <initializer_list>
#include <memory>

#include "quorvane/QvG.h"
#include "quorvane/input/QvInputStatus.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadButton.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"

using quorvane::QvG;
using quorvane::input::INPUT_JUST_PRESSED;
using quorvane::input::INPUT_PRESSED;
using quorvane::input::QvInputStatus;
using quorvane::input::gamepad::QvGamepad;
using quorvane::input::gamepad::QvGamepadInputID;
using quorvane::input::gamepad::QvGamepadStick;
using quorvane::input::keyboard::QvKey;

const double InputManager::DEADZONE = 0.3;
// Group 1 is the bare name inside the braces; the "g" flag makes the replacement cover each token
// in a text, not just the first.
const runtime::Regex InputManager::HINT_TOKEN("\\{(\\w+)\\}", "g");
bool InputManager::usingGamepad = false;
double InputManager::prevStickX = 0;
double InputManager::prevStickY = 0;

namespace {

// One key may serve two actions: ESCAPE stands under both Cancel and Pause, so a single press
// answers true for either, and the caller decides by which it asks first.
struct Binding {
    std::initializer_list<int> keys;
    int button;  // -1: none
};

// By action code, Up to Pause; Any has its own rule.
const std::array<Binding, 10> kBindings{{
    {{QvKey::UP, QvKey::W}, QvGamepadInputID::DPAD_UP},
    {{QvKey::DOWN, QvKey::S}, QvGamepadInputID::DPAD_DOWN},
    {{QvKey::LEFT, QvKey::A}, QvGamepadInputID::DPAD_LEFT},
    {{QvKey::RIGHT, QvKey::D}, QvGamepadInputID::DPAD_RIGHT},
    {{QvKey::Z, QvKey::E, QvKey::ENTER, QvKey::SPACE}, QvGamepadInputID::A},
    {{QvKey::ESCAPE}, QvGamepadInputID::B},
    {{QvKey::Q}, QvGamepadInputID::Y},
    {{QvKey::M}, QvGamepadInputID::BACK},
    {{QvKey::F}, QvGamepadInputID::X},
    {{QvKey::ESCAPE, QvKey::P}, QvGamepadInputID::START},
}};

struct Label {
    const char* keyboard;
    const char* gamepad;
};
// By action code, Interact to Pause.
const std::array<Label, 6> kLabels{
    {{"E", "A"}, {"ESC", "B"}, {"Q", "Y"}, {"M", "SELECT"}, {"F", "X"}, {"ESC", "START"}}};
const std::array<const char*, 6> kTokenNames{"Interact", "Cancel", "QuestLog", "Minimap", "Photo", "Pause"};

// Null when there is no gamepad manager or no active controller; the pointer is not owned and is
// fetched anew for each query.
QvGamepad* pad() { return QvG::gamepads ? QvG::gamepads->firstActive.get() : nullptr; }

// One matching key is enough, so Up stays held on W after the arrow key is let go.
bool anyKey(const Binding& binding, QvInputStatus status) {
    if (!QvG::keys) return false;
    for (int code : binding.keys)
        if (QvG::keys->checkStatusUnsafe(code, status)) return true;
    return false;
}

bool button(const QvGamepad* gamepad, int id, QvInputStatus status) {
    // A null controller or a button of -1 answers false before the engine is asked.
    return gamepad && id >= 0 && gamepad->checkStatus(id, status);
}

struct Stick {
    double x = 0;
    double y = 0;
};

// Without a controller or a mapping the stick reads as centred, which no direction test accepts.
Stick leftStick(const QvGamepad* gamepad) {
    if (!gamepad || !gamepad->mapping) return {};
    const QvGamepadStick& stick = gamepad->mapping->getAnalogStick(QvGamepadInputID::LEFT_ANALOG_STICK);
    return {gamepad->getAnalogXAxisValue(stick), gamepad->getYAxisRaw(stick)};
}

// Beyond the threshold in the direction's sense (strict); false for other actions.
bool beyond(int action, const Stick& s) {
    // With the limit at 0.3, x = 0.3 is still neutral and 0.31 is Right. Negative y is Up. The
    // axes are tested apart, so (0.5, -0.5) is Right and Up at once.
    switch (action) {
        case InputManager::Up:
            return s.y < -InputManager::DEADZONE;
        case InputManager::Down:
            return s.y > InputManager::DEADZONE;
        case InputManager::Left:
            return s.x < -InputManager::DEADZONE;
        case InputManager::Right:
            return s.x > InputManager::DEADZONE;
        default:
            return false;
    }
}

// Reads the mapping unchecked: the caller must have made sure there is one.
bool isStickCell(const QvGamepad& gamepad, int raw) {
    for (int id : {QvGamepadInputID::LEFT_ANALOG_STICK, QvGamepadInputID::RIGHT_ANALOG_STICK}) {
        const QvGamepadStick& stick = gamepad.mapping->getAnalogStick(id);
        // A stick can show up as its two axis ids or as four direction ids, so all six are
        // compared.
        if (stick && (raw == stick->x || raw == stick->y || raw == stick->rawUp || raw == stick->rawDown ||
                      raw == stick->rawLeft || raw == stick->rawRight))
            return true;
    }
    return false;
}

// A button went down; the stick's axis and direction cells do not count, so moving the stick alone
// never claims the last-used device.
bool buttonWentDown(const QvGamepad& gamepad) {
    // With no mapping the stick's ids cannot be told apart, so whatever went down counts.
    if (!gamepad.mapping) return gamepad.justPressed.get_ANY();
    // A cell's ID is its raw id.
    return gamepad.someButton([&](const quorvane::input::gamepad::QvGamepadButton& cell) {
        return cell.hasState(INPUT_JUST_PRESSED) && !isStickCell(gamepad, cell.ID);
    }) != nullptr;
}

}  // namespace

bool InputManager::pressed(int action) {
    // Keeps the table index in range and limits held queries to movement; a held Interact answers
    // false.
    if (action < Up || action > Right) return false;
    const Binding& binding = kBindings[static_cast<std::size_t>(action)];
    if (anyKey(binding, INPUT_PRESSED)) return true;
    const QvGamepad* gamepad = pad();
    if (!gamepad) return false;
    return button(gamepad, binding.button, INPUT_PRESSED) || beyond(action, leftStick(gamepad));
}

bool InputManager::justPressed(int action) {
    const QvGamepad* gamepad = pad();
    // Any takes every key but only five controller buttons; the d-pad, BACK and the stick do not
    // count. It has no row in the table, so it must be handled before the range check below.
    if (action == Any) {
        if (QvG::keys && QvG::keys->justPressed->get_ANY()) return true;
        for (int id : {QvGamepadInputID::A, QvGamepadInputID::START, QvGamepadInputID::B, QvGamepadInputID::X,
                       QvGamepadInputID::Y})
            if (button(gamepad, id, INPUT_JUST_PRESSED)) return true;
        return false;
    }
    if (action < Up || action > Pause) return false;
    const Binding& binding = kBindings[static_cast<std::size_t>(action)];
    if (anyKey(binding, INPUT_JUST_PRESSED)) return true;
    if (!gamepad) return false;
    if (button(gamepad, binding.button, INPUT_JUST_PRESSED)) return true;
    // A stick edge is beyond the limit now and not beyond it at the last latch. Going from x = 0.1
    // to 0.5 gives one Right; at the next step the latched value is 0.5 too, so holding the stick
    // gives no more.
    return beyond(action, leftStick(gamepad)) && !beyond(action, {prevStickX, prevStickY});
}

std::string InputManager::label(int action) {
    if (action < Interact || action > Pause) return "?";
    // The table starts at Interact, so Pause, code 9, reads entry 5, the last.
    const Label& l = kLabels[static_cast<std::size_t>(action - Interact)];
    return usingGamepad ? l.gamepad : l.keyboard;
}

std::string InputManager::formatHints(const std::string& text) {
    return HINT_TOKEN.replace(text, [](const runtime::Regex::Match& m) {
        const std::string name = m.str(1);
        // The names stand in action order from Interact on: "{Photo}" is found at index 4, becomes
        // action 8 and yields "F" or "X". Reordering one table without the other would show wrong
        // hints.
        for (std::size_t i = 0; i < kTokenNames.size(); ++i)
            if (name == kTokenNames[i]) return label(Interact + static_cast<int>(i));
        // A token such as "{Up}" matches the pattern but is no listed name, so it goes back with
        // its braces.
        return m.str(0);
    });
}

void InputManager::poll() {
    // The keyboard wins when both devices are pressed in one step. With no press at all the flag
    // keeps its value.
    if (QvG::keys && QvG::keys->justPressed->get_ANY()) {
        usingGamepad = false;
        return;
    }
    const QvGamepad* gamepad = pad();
    if (gamepad && buttonWentDown(*gamepad)) usingGamepad = true;
}

// Called before the queries, this would compare the stick with itself and no stick edge would ever
// be seen. Without a controller it stores the centre.
void InputManager::latchStick() {
    const Stick s = leftStick(pad());
    prevStickX = s.x;
    prevStickY = s.y;
}
