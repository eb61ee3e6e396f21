#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/Regex.h"

namespace runtime {
class Enum;
}

namespace quorvane::text {

/// Which characters typed text may keep. A mode is a shared value compared by identity: the four
/// modes without arguments are single shared values, while REG and CHARS make a new value on every
/// call, so assigning a fresh CHARS mode always filters again, even with the same characters.
class QvInputTextFilterMode {
public:
    /// The constructors in their order; a mode's index is its kind's value.
    enum class Kind : int { NONE = 0, ALPHABET = 1, NUMERIC = 2, ALPHANUMERIC = 3, REG = 4, CHARS = 5 };

    /// Keeps everything.
    static const QvInputTextFilterMode NONE;
    /// Keeps the ASCII letters a-z and A-Z.
    static const QvInputTextFilterMode ALPHABET;
    /// Keeps the digits 0-9.
    static const QvInputTextFilterMode NUMERIC;
    /// Keeps ASCII letters and digits.
    static const QvInputTextFilterMode ALPHANUMERIC;
    /// Every match of the expression is removed (only the first without the "g" flag); a bad
    /// pattern already failed when the expression was made. No expression filters nothing.
    static QvInputTextFilterMode REG(std::optional<runtime::Regex> expression);
    /// Keeps only the characters of the string.
    static QvInputTextFilterMode CHARS(std::string chars);

    /// "quorvane.text.QvInputTextFilterMode", its constructors in order.
    static const runtime::Enum& enumeration();

    /// Which constructor made the mode.
    Kind kind() const { return value->kind; }
    /// The constructor's position, 0 (NONE) to 5 (CHARS).
    int index() const { return static_cast<int>(value->kind); }
    /// The expression of a REG mode; none for every other mode.
    const std::optional<runtime::Regex>& regex() const { return value->regex; }
    /// The characters a CHARS mode keeps; empty for every other mode (and an empty CHARS keeps nothing).
    const std::string& chars() const { return value->chars; }
    /// The constructor name, with the argument for REG and CHARS: "CHARS(a-c)".
    std::string toString() const;

    /// The text without the characters this mode does not keep.
    std::string filter(const std::string& text) const;

    /// Identity, not contents.
    bool operator==(const QvInputTextFilterMode& other) const { return value == other.value; }

private:
    struct Value {
        Kind kind;
        std::optional<runtime::Regex> regex;
        std::string chars;
        /// The pattern of CHARS, made with the value.
        std::optional<runtime::Regex> charsPattern;
    };
    explicit QvInputTextFilterMode(Value v) : value(std::make_shared<const Value>(std::move(v))) {}
    static QvInputTextFilterMode shared(Kind kind);

    std::shared_ptr<const Value> value;
};

inline const QvInputTextFilterMode QvInputTextFilterMode::NONE = shared(Kind::NONE);
inline const QvInputTextFilterMode QvInputTextFilterMode::ALPHABET = shared(Kind::ALPHABET);
inline const QvInputTextFilterMode QvInputTextFilterMode::NUMERIC = shared(Kind::NUMERIC);
inline const QvInputTextFilterMode QvInputTextFilterMode::ALPHANUMERIC = shared(Kind::ALPHANUMERIC);

}  // namespace quorvane::text
