#pragma once

#include <memory>

namespace quorvane::text {

/// When a word that does not fit on the current line is itself split across lines. A shared value
/// compared by identity: NEVER and LINE_WIDTH are single values, LENGTH and WIDTH new on every call.
class WordSplitConditions {
public:
    /// The constructors in their order.
    enum class Kind : int { NEVER = 0, LINE_WIDTH = 1, LENGTH = 2, WIDTH = 3 };

    /// Never: the word starts a new line whole.
    static const WordSplitConditions NEVER;
    /// When the word is wider than a whole line.
    static const WordSplitConditions LINE_WIDTH;
    /// When the word has at least this many characters.
    static WordSplitConditions LENGTH(int minChars) { return WordSplitConditions(Kind::LENGTH, minChars); }
    /// When the word is at least this many pixels wide.
    static WordSplitConditions WIDTH(double minPixels) { return WordSplitConditions(Kind::WIDTH, minPixels); }

    /// Which constructor made the value.
    Kind kind() const { return value->kind; }
    /// The argument of LENGTH or WIDTH; 0 for the others.
    double minimum() const { return value->minimum; }

    /// Identity, not contents: two LENGTH values with the same count differ.
    bool operator==(const WordSplitConditions& other) const { return value == other.value; }

private:
    struct Value {
        Kind kind;
        double minimum;
    };
    /// Out of line, so that a file including the conditions does not compile the making of a shared value.
    explicit WordSplitConditions(Kind kind, double minimum = 0);

    std::shared_ptr<const Value> value;
};

inline const WordSplitConditions WordSplitConditions::NEVER{Kind::NEVER};
inline const WordSplitConditions WordSplitConditions::LINE_WIDTH{Kind::LINE_WIDTH};

}  // namespace quorvane::text
