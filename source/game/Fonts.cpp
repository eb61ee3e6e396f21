#include "game/Fonts.h"

#include "quorvane/graphics/frames/QvBitmapFont.h"

namespace game {

Fonts::FontPtr Fonts::_glasstown;
Fonts::FontPtr Fonts::_glasstownBold;

Fonts::FontPtr Fonts::get_glasstown() {
    if (!_glasstown)
        _glasstown = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(
            std::string("assets/fonts/glasstown.png"), std::string("assets/fonts/glasstown.fnt"));
    return _glasstown;
}

Fonts::FontPtr Fonts::get_glasstownBold() {
    if (!_glasstownBold)
        _glasstownBold = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(
            std::string("assets/fonts/glasstown_bold.png"), std::string("assets/fonts/glasstown_bold.fnt"));
    return _glasstownBold;
}

}  // namespace game
