// Font files as the assets read them: a font, or null; a font read opens its faces, plain and with
// the synthetic styles, and shapes and measures at a size.
#include <hb.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kit/text/Font.h"
#include "kit/text/FontFace.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(truetype_font) {
    auto font = kit::text::Font::fromBytes(std::span<const unsigned char>(data, size), "fuzz-font");
    if (!font) return 0;
    for (int style = 0; style < 4; ++style) {
        kit::text::FontFace* face = font->face(style & 1, style & 2);
        if (!face) std::abort();  // read once, it opens again
        const double size = 12;
        if (!std::isfinite(face->ascent(size)) || !std::isfinite(face->descent(size))) std::abort();
        (void)face->underlinePosition(size);
        (void)face->underlineThickness(size);
        hb_buffer_t* text = hb_buffer_create();
        hb_buffer_add_utf8(text, "Tibby 1,2 \xC3\x84\xE2\x82\xAC fi", -1, 0, -1);
        hb_buffer_guess_segment_properties(text);
        hb_shape(face->shapingFont(size), text, nullptr, 0);
        hb_buffer_destroy(text);
    }
    return 0;
}
