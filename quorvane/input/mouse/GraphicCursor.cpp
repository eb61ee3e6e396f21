/*
 * Starts as an empty 0 by 0 bitmap and then loads the embedded picture.
 */
#include "quorvane/input/mouse/GraphicCursor.h"

namespace quorvane::input::mouse {

GraphicCursor::GraphicCursor(int, int, bool transparent, std::uint32_t fillRGBA)
    : BitmapData(0, 0, transparent, fillRGBA) {
    __loadResource(resourceName);
}

}  // namespace quorvane::input::mouse
