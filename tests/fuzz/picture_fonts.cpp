// Fonts drawn as pictures: a sheet whose size and pixels come from the input (a few colours, so
// that separators and boxes occur), read as glyph boxes (fromXNA) and as an even grid of cells
// (fromMonospace, sizes and spacing from the input), with the input's tail as the letters. A font
// or a runtime::Error; every glyph a font holds is painted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/NoAssets.h"

namespace {

void paintAll(const quorvane::graphics::frames::QvBitmapFont::Ptr& font) {
    auto target = std::make_shared<kit::display::BitmapData>(32, 32, true, 0);
    const kit::geom::Point at(1, 1);
    for (const auto& glyph : font->frames)
        if (glyph) glyph->paint(target, &at, true);
}

}  // namespace

QV_FUZZ_INITIALIZE(picture_fonts) {
    useNoAssets();
}

QV_FUZZ_TARGET(picture_fonts) {
    using quorvane::QvG;
    using quorvane::graphics::QvGraphic;
    using quorvane::graphics::frames::QvBitmapFont;
    if (size < 8) return 0;
    const int w = 1 + data[0] % 48, h = 1 + data[1] % 48;
    static const std::uint32_t colours[4] = {0xFF000000u, 0xFFFFFFFFu, 0x00000000u, 0xFFFF00FFu};
    std::size_t at = 8;
    auto sheet = std::make_shared<kit::display::BitmapData>(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t b = at < size ? data[at++] : 0;
            sheet->setPixel32(x, y, colours[b & 3]);
        }
    std::optional<std::string> letters;
    if (at < size) letters = std::string(reinterpret_cast<const char*>(data + at), size - at);
    if (data[2] & 1) letters.reset();
    try {
        paintAll(QvBitmapFont::fromXNA(QvGraphic::fromBitmapData(sheet->clone(), true, "fuzz-xna"), letters,
                                       static_cast<int>(colours[data[3] & 3])));
    } catch (const runtime::Error&) {
    }
    try {
        using quorvane::math::QvPoint;
        using quorvane::math::QvRect;
        QvRect* region = data[4] & 1 ? QvRect::weak(data[5] % 8, data[6] % 8, data[4] % 40, data[7] % 40) : nullptr;
        paintAll(QvBitmapFont::fromMonospace(QvGraphic::fromBitmapData(sheet, true, "fuzz-grid"), letters,
                                             QvPoint::weak(data[5] % 12, data[6] % 12), region,
                                             QvPoint::weak(data[7] % 4, data[3] % 4)));
    } catch (const runtime::Error&) {
    }
    QvG::bitmap->reset();
    return 0;
}
