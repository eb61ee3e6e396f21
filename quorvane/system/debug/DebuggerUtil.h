#pragma once

#include <cstdint>
#include <memory>

namespace kit::display {
class BitmapData;
}
namespace kit::text {
class TextField;
}

namespace quorvane::system::debug {

/// Makers of the overlay's text fields: the debugger font, one line, left auto-size, the colour's
/// alpha byte as the whole field's alpha.
class DebuggerUtil {
public:
    DebuggerUtil() = delete;

    /// A new overlay text field at (x, y), its text in the ARGB colour at size points.
    static std::shared_ptr<kit::text::TextField> createTextField(double x = 0, double y = 0,
                                                                 std::uint32_t color = 0xFFFFFFFF,
                                                                 int size = 12);
    /// Makes an existing field an overlay text field at (x, y) in the ARGB colour at size points, and answers
    /// it.
    static std::shared_ptr<kit::text::TextField> initTextField(std::shared_ptr<kit::text::TextField> field,
                                                               double x = 0, double y = 0,
                                                               std::uint32_t color = 0xFFFFFFFF,
                                                               int size = 12);
    /// The bitmap as given: the overlay's pictures are drawn at their own size.
    static std::shared_ptr<kit::display::BitmapData> fixSize(std::shared_ptr<kit::display::BitmapData> bitmap) {
        return bitmap;
    }
};

}  // namespace quorvane::system::debug
