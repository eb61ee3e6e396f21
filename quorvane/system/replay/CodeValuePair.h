#pragma once

namespace quorvane::system::replay {

/// One key of a keyboard replay record: its code and the status of its cell when recorded.
class CodeValuePair {
public:
    CodeValuePair(int code = 0, int value = 0) : code(code), value(value) {}

    int code;
    int value;
};

}  // namespace quorvane::system::replay
