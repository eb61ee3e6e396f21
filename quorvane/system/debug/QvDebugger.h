#pragma once

#include "kit/display/Sprite.h"

namespace quorvane::system::debug {

/// The overlay's root. It adds nothing: the interaction window counts a display object as part of
/// the debugger when it is one of these or lies inside one.
class QvDebugger : public kit::display::Sprite {
public:
    QvDebugger() = default;
};

/// The layouts the debugger front end accepts; nothing applies them.
enum class QvDebuggerLayout : int { STANDARD = 0, MICRO = 1, BIG = 2, TOP = 3, LEFT = 4, RIGHT = 5 };

}  // namespace quorvane::system::debug
