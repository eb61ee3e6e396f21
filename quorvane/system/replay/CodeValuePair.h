#pragma once

namespace quorvane::system::replay {

/// One key of a keyboard replay record: its code and the status of its cell when recorded.
class CodeValuePair {
public:
    /// A key's code and status as stored.
    CodeValuePair(int code = 0, int value = 0) : code(code), value(value) {}

    /// The key code (a QvKey value); playback ignores a code the keyboard has no key for.
    int code;
    /// The key's status when recorded: an input status (-1 just released to 2 just pressed); only held keys
    /// are recorded.
    int value;
};

}  // namespace quorvane::system::replay
