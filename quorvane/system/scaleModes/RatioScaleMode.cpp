#include "quorvane/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "quorvane/QvG.h"

namespace quorvane::system::scaleModes {

void RatioScaleMode::updateGameSize(int width, int height) {
    if (QvG::width <= 0 || QvG::height <= 0) {
        gameSize->set(0, 0);
        return;
    }
    const double ratio = static_cast<double>(QvG::width) / QvG::height;
    // A minimised window (a height of 0) compares as infinitely wide: fit by height, no size.
    bool scaleY = height != 0 && ratio > static_cast<double>(width) / height;
    if (fillScreen) scaleY = !scaleY;
    if (scaleY) {
        gameSize->set_x(width);
        gameSize->set_y(std::floor(gameSize->x / ratio));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(std::floor(gameSize->y * ratio));
    }
}

}  // namespace quorvane::system::scaleModes
