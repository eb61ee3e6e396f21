// The reference's calls of a sprite that name optional arguments, with the sprite's header alone.
#include "quorvane/QvSprite.h"

void spriteCalls(quorvane::QvSprite& sprite) {
    sprite.loadGraphic(std::string("assets/images/hero.png"), true, 16, 16, false, std::nullopt);
    sprite.loadGraphic(std::string("assets/images/hero.png"), false, 0, 0, true, std::string("hero"));
    sprite.makeGraphic(8, 8, quorvane::util::QvColor::RED, true, std::nullopt);
    sprite.loadRotatedGraphic(std::string("assets/images/arrow.png"), 16, -1, false, false, std::nullopt);
    sprite.set_blend(std::nullopt);
    sprite.setFrames(nullptr, false);
}
