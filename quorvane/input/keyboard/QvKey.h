#pragma once

#include <map>
#include <optional>
#include <string>

#include "quorvane/input/keyboard/QvKeyTable.h"

namespace quorvane::input::keyboard {

/// A key code is a plain int: the kit's KeyboardEvent keyCode after the keyboard's correction. Any
/// int can stand for a key; one outside the table names no key. ANY and NONE are pseudo-codes that
/// status checks by code resolve over all keys. \ref key_names lists every name with its code.
class QvKey {
public:
    QvKey() = delete;

    /// Any key.
    static constexpr int ANY = -2;
    /// No key.
    static constexpr int NONE = -1;
#define QV_KEY_CONSTANT(name, code) static constexpr int name = code;
    QV_KEY_TABLE(QV_KEY_CONSTANT)
#undef QV_KEY_CONSTANT

    /// Name to code and code to name, ANY and NONE included (101 entries each); filled once,
    /// never changed.
    static const std::map<std::string, int> fromStringMap;
    /// Each key code's name.
    static const std::map<int, std::string> toStringMap;

    /// Upper-cases the name and looks it up exactly (no trimming, no aliases); unknown: NONE.
    static int fromString(const std::optional<std::string>& name);
    /// The code's name, or no string at all for a code outside the table.
    static std::optional<std::string> toString(int code);
};

}  // namespace quorvane::input::keyboard
