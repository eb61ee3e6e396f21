#include "game/Fonts.h"

#include "kit/utils/Assets.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/bmfont/BMFont.h"
#include "runtime/Error.h"

namespace game {

namespace {

// The reader takes a description cut short as a font missing glyphs; the game's own fonts must be
// whole, so a copy cut short is named as bad data and ends the start.
Fonts::FontPtr load(const char* image, const char* description) {
    if (const auto text = kit::utils::Assets::getText(description))
        if (auto why = quorvane::graphics::frames::bmfont::BMFont::whyCutShort(*text)) {
            kit::utils::Assets::reportBadData(description, *why);
            throw runtime::Error(*why);
        }
    return quorvane::graphics::frames::QvBitmapFont::fromAngelCode(std::string(image), std::string(description));
}

}  // namespace

Fonts::FontPtr Fonts::_glasstown;
Fonts::FontPtr Fonts::_glasstownBold;

Fonts::FontPtr Fonts::get_glasstown() {
    if (!_glasstown) _glasstown = load("assets/fonts/glasstown.png", "assets/fonts/glasstown.fnt");
    return _glasstown;
}

Fonts::FontPtr Fonts::get_glasstownBold() {
    if (!_glasstownBold) _glasstownBold = load("assets/fonts/glasstown_bold.png", "assets/fonts/glasstown_bold.fnt");
    return _glasstownBold;
}

}  // namespace game
