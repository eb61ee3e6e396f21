/*
 * Renders typing actions as text and compares them by contents. Both work by asking the variant
 * which alternative it holds, with COMMAND as the last case once the other two are ruled out.
 */
#include "quorvane/text/TypingAction.h"

namespace quorvane::text {

const char* toString(TypingCommand command) {
    switch (command) {
        case TypingCommand::NEW_LINE:
            return "NEW_LINE";
        case TypingCommand::DELETE_LEFT:
            return "DELETE_LEFT";
        case TypingCommand::DELETE_RIGHT:
            return "DELETE_RIGHT";
        case TypingCommand::COPY:
            return "COPY";
        case TypingCommand::CUT:
            return "CUT";
        case TypingCommand::PASTE:
            return "PASTE";
        case TypingCommand::SELECT_ALL:
            return "SELECT_ALL";
    }
    return "?";
}

const char* toString(MoveCursorAction movement) {
    // Indexed by the enum's value, so the order must match MoveCursorAction: WORD_LEFT is 8 and
    // picks the ninth name. A new movement needs an entry here and a higher bound below.
    static const char* const names[] = {"LEFT",   "RIGHT",     "UP",         "DOWN",      "TOP",
                                        "BOTTOM", "LINE_LEFT", "LINE_RIGHT", "WORD_LEFT", "WORD_RIGHT"};
    const int i = static_cast<int>(movement);
    return i >= 0 && i < 10 ? names[i] : "?";
}

std::string TypingAction::toString() const {
    if (const auto* a = as<ADD_TEXT>()) return "ADD_TEXT(" + a->text + ")";
    // The text:: prefix is needed because the member toString hides the free overloads.
    if (const auto* m = as<MOVE_CURSOR>())
        return std::string("MOVE_CURSOR(") + text::toString(m->type) + (m->shiftKey ? ",true)" : ",false)");
    return std::string("COMMAND(") + text::toString(std::get<COMMAND>(value).cmd) + ")";
}

bool operator==(const TypingAction& a, const TypingAction& b) {
    // Must come first: with equal indices, the lookups on b below cannot return null once the same
    // lookup on a has succeeded.
    if (a.value.index() != b.value.index()) return false;
    if (const auto* x = a.as<TypingAction::ADD_TEXT>())
        return x->text == b.as<TypingAction::ADD_TEXT>()->text;
    if (const auto* x = a.as<TypingAction::MOVE_CURSOR>()) {
        const auto* y = b.as<TypingAction::MOVE_CURSOR>();
        return x->type == y->type && x->shiftKey == y->shiftKey;
    }
    return a.as<TypingAction::COMMAND>()->cmd == b.as<TypingAction::COMMAND>()->cmd;
}

}  // namespace quorvane::text
