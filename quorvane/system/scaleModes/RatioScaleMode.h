#pragma once

#include "quorvane/system/scaleModes/BaseScaleMode.h"

namespace quorvane::system::scaleModes {

/// Keeps the game's aspect ratio: the whole picture inside the window (bars on two sides), or with
/// fillScreen the whole window covered (the picture overflows on two sides).
class RatioScaleMode : public BaseScaleMode {
public:
    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}
    void updateGameSize(int width, int height) override;

    bool fillScreen;
};

}  // namespace quorvane::system::scaleModes
