/*
 * Builds the name and code lookups from the key table during static initialisation; afterwards
 * both conversions only search them.
 */
#include "quorvane/input/keyboard/QvKey.h"

#include <cctype>

namespace quorvane::input::keyboard {

namespace {

std::map<std::string, int> makeFromStringMap() {
    std::map<std::string, int> map{{"ANY", QvKey::ANY}, {"NONE", QvKey::NONE}};
#define QV_KEY_ENTRY(name, code) map.emplace(#name, code);
    QV_KEY_TABLE(QV_KEY_ENTRY)
#undef QV_KEY_ENTRY
    return map;
}

std::map<int, std::string> makeToStringMap() {
    std::map<int, std::string> map;
    // emplace keeps the first entry, so if two names shared a code, the alphabetically first would
    // be its name.
    for (const auto& [name, code] : QvKey::fromStringMap) map.emplace(code, name);
    return map;
}

}  // namespace

const std::map<std::string, int> QvKey::fromStringMap = makeFromStringMap();
// Must stay below fromStringMap, which it reads: statics here are initialised in order of
// definition.
const std::map<int, std::string> QvKey::toStringMap = makeToStringMap();

// "space" becomes "SPACE" and gives 32; NONE can mean an unknown name or "none" itself.
int QvKey::fromString(const std::optional<std::string>& name) {
    std::string upper = name.value_or("");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto found = fromStringMap.find(upper);
    return found == fromStringMap.end() ? NONE : found->second;
}

std::optional<std::string> QvKey::toString(int code) {
    auto found = toStringMap.find(code);
    if (found == toStringMap.end()) return std::nullopt;
    return found->second;
}

}  // namespace quorvane::input::keyboard
