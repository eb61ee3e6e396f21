/*
 * Builds the two lookup tables between controller input names and ids and answers lookups in both
 * directions. One macro list fills both tables during static initialization, so an input added to
 * that list reaches both. After that the lookups only read them.
 */
#include "quorvane/input/gamepad/QvGamepadInputID.h"

#include <cctype>

namespace quorvane::input::gamepad {

namespace {

#define QV_GAMEPAD_INPUT_IDS(ENTRY) ENTRY(ANY) QV_GAMEPAD_INPUT_NAMES(ENTRY)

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
    // The table's names are upper case, so "dpad_up" becomes "DPAD_UP" and gives 11. The cast to
    // unsigned char is needed because toupper is undefined for negative char values.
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
