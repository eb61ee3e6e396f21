#pragma once

#include <cstdint>

#include "kit/display/BitmapData.h"

namespace quorvane::input::mouse {

/// The default software cursor: the embedded 24 × 32 arrow, its tip (the hot spot) at (0, 0).
class GraphicCursor : public kit::display::BitmapData {
public:
    /// The size arguments are not used: the content is always the embedded image.
    explicit GraphicCursor(int width = 0, int height = 0, bool transparent = true,
                           std::uint32_t fillRGBA = 0xFFFFFFFF);

    /// The embedded resource the image is decoded from.
    static constexpr const char* resourceName = "quorvane/input/mouse/GraphicCursor.png";
};

}  // namespace quorvane::input::mouse
