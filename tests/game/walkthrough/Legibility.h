#pragma once

#include <cstdint>
#include <string>

namespace kit::display {
class BitmapData;
}
namespace quorvane::text {
class QvBitmapText;
}

namespace game::testbed {

// Where a text lies on the 240 by 160 screen and how it reads there in a frame read back from the
// window (the game at 4 times).
struct Legibility {
    // False when no glyph of the text is on the screen.
    bool drawn = false;
    // The worst contrast between the text's glyph pixels and the pixels right round them (the
    // eight neighbours of any glyph pixel that are no glyph pixel themselves): the darkest glyph
    // pixel against the lightest neighbour for a light text, the other way round for a dark one.
    // Contrast as relative luminances, (lighter + 0.05) / (darker + 0.05).
    double contrast = 0;
    // The same against the pixels two straight steps from a glyph pixel that are neither glyph nor
    // neighbour (past a one-pixel outline): whether the word stands out from the ground it lies on;
    // 0 when there are none.
    double halo = 0;
    // The glyph pixels' bounds on the screen, in game pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    // For failure messages: the text, where it lies and the two colours that decided.
    std::string describe;
};

// Relative luminance of an ARGB colour (sRGB channels made linear, weighted 0.2126, 0.7152, 0.0722).
double luminance(std::uint32_t argb);

// The text as drawn in the frame: its glyphs placed as its laid-out glyph list says, through the
// default camera's scroll for a text in the town.
Legibility legibility(const kit::display::BitmapData& frame, quorvane::text::QvBitmapText& text);

}  // namespace game::testbed
