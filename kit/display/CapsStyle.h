#pragma once

namespace kit::display {

/// Line ends.
enum class CapsStyle { NONE, ROUND, SQUARE };

}  // namespace kit::display
