#pragma once

namespace quorvane::system::replay {

/// The mouse in a replay: game position, left button status and wheel.
class MouseRecord {
public:
    MouseRecord(int x, int y, int button, int wheel) : x(x), y(y), button(button), wheel(wheel) {}

    int x;
    int y;
    int button;
    int wheel;
};

}  // namespace quorvane::system::replay
