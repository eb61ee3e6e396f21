#pragma once

namespace quorvane::system::replay {

/// The mouse in a replay: game position, left button status and wheel.
class MouseRecord {
public:
    /// The values as recorded.
    MouseRecord(int x, int y, int button, int wheel) : x(x), y(y), button(button), wheel(wheel) {}

    /// The pointer's x in game pixels.
    int x;
    /// The pointer's y in game pixels.
    int y;
    /// The left button's input status (-1 just released to 2 just pressed).
    int button;
    /// The wheel's movement in that step, as the last wheel event gave it; 0 when it did not turn.
    int wheel;
};

}  // namespace quorvane::system::replay
