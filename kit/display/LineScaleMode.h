#pragma once

namespace kit::display {

/// Whether a line's thickness follows the object's scale: NORMAL scales it, NONE keeps it in pixels
/// (VERTICAL and HORIZONTAL scale it along one axis only).
enum class LineScaleMode { HORIZONTAL, NONE, NORMAL, VERTICAL };

}  // namespace kit::display
