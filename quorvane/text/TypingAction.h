#pragma once

#include <string>
#include <variant>

namespace quorvane::text {

/// Editing commands a key press can stand for.
enum class TypingCommand : int { NEW_LINE, DELETE_LEFT, DELETE_RIGHT, COPY, CUT, PASTE, SELECT_ALL };

/// Caret movements a key press can stand for.
enum class MoveCursorAction : int {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    TOP,
    BOTTOM,
    LINE_LEFT,
    LINE_RIGHT,
    WORD_LEFT,
    WORD_RIGHT
};

const char* toString(TypingCommand command);
const char* toString(MoveCursorAction movement);

/// What the input-text manager hands the focused field: text to insert, a caret movement (with
/// whether shift was held) or a command. Made afresh for every key press or piece of typed text.
class TypingAction {
public:
    struct ADD_TEXT {
        std::string text;
    };
    struct MOVE_CURSOR {
        MoveCursorAction type;
        bool shiftKey;
    };
    struct COMMAND {
        TypingCommand cmd;
    };

    TypingAction(ADD_TEXT v) : value(std::move(v)) {}
    TypingAction(MOVE_CURSOR v) : value(v) {}
    TypingAction(COMMAND v) : value(v) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    int index() const { return static_cast<int>(value.index()); }
    /// "ADD_TEXT(ab)", "MOVE_CURSOR(LEFT,true)", "COMMAND(COPY)".
    std::string toString() const;

    friend bool operator==(const TypingAction& a, const TypingAction& b);

    std::variant<ADD_TEXT, MOVE_CURSOR, COMMAND> value;
};

}  // namespace quorvane::text
