// PNG bytes made into a bitmap as the assets make pictures: within the size limits, the pixels
// read back as stored, and a copy of a corner matches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "platform/graphics/Image.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(bitmap_data) {
    using kit::display::BitmapData;
    const bool transparent = size > 0 && (data[size - 1] & 1);
    auto bitmap = BitmapData::fromBytes(std::span<const unsigned char>(data, size), transparent);
    if (!bitmap) return 0;
    const int w = bitmap->get_width(), h = bitmap->get_height();
    if (w < 1 || h < 1 || static_cast<long long>(w) * h > platform::graphics::Image::MAX_PIXELS) std::abort();
    const int cw = w < 8 ? w : 8, ch = h < 8 ? h : 8;
    BitmapData corner(cw, ch, true, 0);
    corner.copyPixels(*bitmap, kit::geom::Rectangle(0, 0, cw, ch), kit::geom::Point(0, 0));
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (corner.getPixel32(x, y) != bitmap->getPixel32(x, y)) std::abort();
    return 0;
}
