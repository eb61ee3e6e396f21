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
    /// Typed text to insert at the caret, replacing any selection.
    struct ADD_TEXT {
        /// The text as typed, UTF-8; the field filters it before inserting.
        std::string text;
    };
    /// A caret movement.
    struct MOVE_CURSOR {
        /// Where the caret goes.
        MoveCursorAction type;
        /// Shift was held: the selection's anchor stays, so the move selects; otherwise the selection
        /// collapses onto the caret.
        bool shiftKey;
    };
    /// An editing command.
    struct COMMAND {
        /// Which command.
        TypingCommand cmd;
    };

    /// Implicit, so that an ADD_TEXT, MOVE_CURSOR or COMMAND can be passed where an action is wanted.
    TypingAction(ADD_TEXT v) : value(std::move(v)) {}
    /// A caret movement action.
    TypingAction(MOVE_CURSOR v) : value(v) {}
    /// A command action.
    TypingAction(COMMAND v) : value(v) {}

    template <class T>
    /// The action as ADD_TEXT, MOVE_CURSOR or COMMAND; null when it is another kind.
    const T* as() const {
        return std::get_if<T>(&value);
    }
    /// 0 ADD_TEXT, 1 MOVE_CURSOR, 2 COMMAND.
    int index() const { return static_cast<int>(value.index()); }
    /// "ADD_TEXT(ab)", "MOVE_CURSOR(LEFT,true)", "COMMAND(COPY)".
    std::string toString() const;

    /// Same kind and same contents.
    friend bool operator==(const TypingAction& a, const TypingAction& b);

    /// The action itself.
    std::variant<ADD_TEXT, MOVE_CURSOR, COMMAND> value;
};

}  // namespace quorvane::text
