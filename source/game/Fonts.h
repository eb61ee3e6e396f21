#pragma once

#include <memory>

namespace quorvane::graphics::frames {
class QvBitmapFont;
}

namespace game {

// The game's two bitmap fonts, each loaded on first use and shared by every text for the whole run.
class Fonts {
public:
    using FontPtr = std::shared_ptr<quorvane::graphics::frames::QvBitmapFont>;

    Fonts() = delete;

    static FontPtr get_glasstown();
    static FontPtr get_glasstownBold();

    static FontPtr _glasstown;
    static FontPtr _glasstownBold;
};

}  // namespace game
