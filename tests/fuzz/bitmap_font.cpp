// Bitmap-font descriptions in all three forms (binary when the bytes start with "BMF", else XML or
// text): a font is filled over a fresh sheet, or a runtime::Error says why not; every glyph it
// holds is then painted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Point.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/NoAssets.h"

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::frames::QvBitmapFont;

QV_FUZZ_INITIALIZE(bitmap_font) {
    useNoAssets();
}

QV_FUZZ_TARGET(bitmap_font) {
    auto sheet = std::make_shared<kit::display::BitmapData>(64, 32, true, 0xFF808080u);
    auto graphic = QvGraphic::fromBitmapData(sheet, false, "fuzz-font");
    auto bytes = std::make_shared<kit::utils::ByteArray>(std::vector<std::uint8_t>(data, data + size));
    try {
        auto font = QvBitmapFont::fromAngelCode(graphic, bytes);
        auto target = std::make_shared<kit::display::BitmapData>(32, 32, true, 0);
        const kit::geom::Point at(3, 2);
        for (const auto& glyph : font->frames)
            if (glyph) glyph->paint(target, &at, true);
    } catch (const runtime::Error&) {
    }
    QvG::bitmap->reset();
    return 0;
}
