#pragma once

namespace kit::display {

/// Rendering quality; LOW is 2.
enum class StageQuality { BEST = 0, HIGH = 1, LOW = 2, MEDIUM = 3 };

}  // namespace kit::display
