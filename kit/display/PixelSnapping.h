#pragma once

namespace kit::display {

/// Whether a Bitmap is moved to whole pixels when drawn: never, always, or when it is neither rotated
/// nor scaled (AUTO).
enum class PixelSnapping { ALWAYS, AUTO, NEVER };

}  // namespace kit::display
