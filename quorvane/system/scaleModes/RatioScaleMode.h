#pragma once

#include "quorvane/system/scaleModes/BaseScaleMode.h"

namespace quorvane::system::scaleModes {

/// Keeps the game's aspect ratio: the whole picture inside the window (bars on two sides), or with
/// fillScreen the whole window covered (the picture overflows on two sides).
class RatioScaleMode : public BaseScaleMode {
public:
    /// Fits the picture inside the window, or with fillScreen covers the window; the engine's default mode is
    /// the former.
    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}
    /// The largest size of the game's aspect ratio inside the window (with fillScreen the smallest that
    /// covers it), the derived side floored; 0 × 0 for a game of no size.
    void updateGameSize(int width, int height) override;

    /// Cover the whole window, cutting off two sides of the picture, rather than fit it inside with bars.
    bool fillScreen;
};

}  // namespace quorvane::system::scaleModes
