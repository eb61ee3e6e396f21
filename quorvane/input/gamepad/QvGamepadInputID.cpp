#include "quorvane/input/gamepad/QvGamepadInputID.h"

#include <cctype>

namespace quorvane::input::gamepad {

namespace {

#define QV_GAMEPAD_INPUT_IDS(ENTRY)  \
    ENTRY(ANY)                       \
    ENTRY(A)                         \
    ENTRY(B)                         \
    ENTRY(X)                         \
    ENTRY(Y)                         \
    ENTRY(LEFT_SHOULDER)             \
    ENTRY(RIGHT_SHOULDER)            \
    ENTRY(BACK)                      \
    ENTRY(START)                     \
    ENTRY(LEFT_STICK_CLICK)          \
    ENTRY(RIGHT_STICK_CLICK)         \
    ENTRY(GUIDE)                     \
    ENTRY(DPAD_UP)                   \
    ENTRY(DPAD_DOWN)                 \
    ENTRY(DPAD_LEFT)                 \
    ENTRY(DPAD_RIGHT)                \
    ENTRY(LEFT_TRIGGER_BUTTON)       \
    ENTRY(RIGHT_TRIGGER_BUTTON)      \
    ENTRY(LEFT_TRIGGER)              \
    ENTRY(RIGHT_TRIGGER)             \
    ENTRY(LEFT_ANALOG_STICK)         \
    ENTRY(RIGHT_ANALOG_STICK)        \
    ENTRY(DPAD)                      \
    ENTRY(TILT_PITCH)                \
    ENTRY(TILT_ROLL)                 \
    ENTRY(POINTER_X)                 \
    ENTRY(POINTER_Y)                 \
    ENTRY(EXTRA_0)                   \
    ENTRY(EXTRA_1)                   \
    ENTRY(EXTRA_2)                   \
    ENTRY(EXTRA_3)                   \
    ENTRY(LEFT_STICK_DIGITAL_UP)     \
    ENTRY(LEFT_STICK_DIGITAL_RIGHT)  \
    ENTRY(LEFT_STICK_DIGITAL_DOWN)   \
    ENTRY(LEFT_STICK_DIGITAL_LEFT)   \
    ENTRY(RIGHT_STICK_DIGITAL_UP)    \
    ENTRY(RIGHT_STICK_DIGITAL_RIGHT) \
    ENTRY(RIGHT_STICK_DIGITAL_DOWN)  \
    ENTRY(RIGHT_STICK_DIGITAL_LEFT)  \
    ENTRY(ACCEPT)                    \
    ENTRY(CANCEL)

std::unordered_map<std::string, int> makeFromStringMap() {
    std::unordered_map<std::string, int> map;
#define QV_ENTRY(name) map.emplace(#name, QvGamepadInputID::name);
    QV_GAMEPAD_INPUT_IDS(QV_ENTRY)
#undef QV_ENTRY
    return map;
}

std::unordered_map<int, std::string> makeToStringMap() {
    std::unordered_map<int, std::string> map;
#define QV_ENTRY(name) map.emplace(QvGamepadInputID::name, #name);
    QV_GAMEPAD_INPUT_IDS(QV_ENTRY)
#undef QV_ENTRY
    return map;
}

}  // namespace

const std::unordered_map<std::string, int> QvGamepadInputID::fromStringMap = makeFromStringMap();
const std::unordered_map<int, std::string> QvGamepadInputID::toStringMap = makeToStringMap();

int QvGamepadInputID::fromString(const std::string& name) {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto it = fromStringMap.find(upper);
    return it == fromStringMap.end() ? NONE : it->second;
}

std::optional<std::string> QvGamepadInputID::toString(int id) {
    const auto it = toStringMap.find(id);
    if (it == toStringMap.end()) return std::nullopt;
    return it->second;
}

}  // namespace quorvane::input::gamepad
