#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit::display {
class BitmapData;
}

namespace kit::display::opengl {

/// Pictures of drawn frames for tests and tools: PNG encoding of a BitmapData (stage pixels read back
/// with GLRenderer::renderToBitmapData or kit::display::Window::readPixels).
class FrameCapture {
public:
    /// The bitmap as PNG bytes (8-bit RGBA, straight alpha); empty for a 0 × 0 or disposed bitmap.
    static std::vector<std::uint8_t> encodePNG(const BitmapData& bitmap);
    /// Writes encodePNG's bytes to the file; answers false when there is nothing to write (errno
    /// EINVAL) or the file cannot be opened, written or closed (errno says why).
    static bool writePNG(const BitmapData& bitmap, const std::string& path);
};

}  // namespace kit::display::opengl
