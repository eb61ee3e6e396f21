#pragma once

namespace kit::display {

/// Window state: full screen (0), full screen with keyboard (1), normal (2).
enum class StageDisplayState { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };

}  // namespace kit::display
