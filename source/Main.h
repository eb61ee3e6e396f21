#pragma once

#include "kit/display/Sprite.h"

// The game's top-level sprite: it holds the game object, its only child.
class Main : public kit::display::Sprite {
public:
    Main();
};
