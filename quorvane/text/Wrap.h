#pragma once

#include <memory>
#include <optional>

#include "quorvane/text/WordSplitConditions.h"

namespace quorvane::text {

/// How bitmap text breaks lines wider than its field: cut them (NONE), break at any character
/// (CHAR) or between words (WORD, with the conditions for splitting a word). A shared value compared
/// by identity: NONE and CHAR are single values, WORD makes a new value on every call, so setting a
/// WORD value always counts as a change.
class Wrap {
public:
    /// The constructors in their order.
    enum class Kind : int { NONE = 0, CHAR = 1, WORD = 2 };

    /// No wrapping: the characters past the field's width are cut (unless the text sizes itself).
    static const Wrap NONE;
    /// Breaks a line at whichever character reaches the field's edge.
    static const Wrap CHAR;
    /// Breaks between words; the conditions say when a word too long for a line is itself split.
    static Wrap WORD(WordSplitConditions conditions) { return Wrap(Kind::WORD, std::move(conditions)); }

    /// Which constructor made the value.
    Kind kind() const { return value->kind; }
    /// The split conditions of a WORD value; NEVER for the others.
    const WordSplitConditions& conditions() const { return value->conditions; }

    /// Identity, not contents: two WORD values with the same conditions differ.
    bool operator==(const Wrap& other) const { return value == other.value; }

private:
    struct Value {
        Kind kind;
        WordSplitConditions conditions;
    };
    /// Out of line, so that a file including the wraps does not compile the making of a shared value.
    explicit Wrap(Kind kind, WordSplitConditions conditions = WordSplitConditions::NEVER);

    std::shared_ptr<const Value> value;
};

inline const Wrap Wrap::NONE{Kind::NONE};
inline const Wrap Wrap::CHAR{Kind::CHAR};

}  // namespace quorvane::text
