#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/graphics/Image.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(png) {
    using platform::graphics::Image;
    auto image = Image::fromBytes(std::span<const unsigned char>(data, size));
    if (image && static_cast<long long>(image->get_width()) * image->get_height() > Image::MAX_PIXELS) std::abort();
    return 0;
}
