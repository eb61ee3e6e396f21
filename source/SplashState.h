#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorvane/QvState.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::sound {
class QvSound;
}
namespace quorvane::util {
class QvTimer;
}

// The first screen: two logos, each fading in, holding and fading out over a quiet city loop, then
// a fade to white and the title menu. It reads no input, so it cannot be skipped.
class SplashState : public quorvane::QvState {
    QV_OBJECT
public:
    static constexpr double FADE_DURATION = 0.35;
    static constexpr double HOLD_DURATION = 1.8;

    SplashState();
    ~SplashState() override;

    void create() override;
    void showNext();
    // Ends the sequence; runs once.
    void advance();
    void destroy() override;

    std::vector<std::string> splashes{"assets/images/splash_marrowfen.png",
                                      "assets/images/splash_brightmoot.png"};
    int currentIdx = 0;
    std::shared_ptr<quorvane::QvSprite> sprite;
    std::shared_ptr<quorvane::sound::QvSound> citySound;
    std::shared_ptr<quorvane::util::QvTimer> holdTimer;
    bool done = false;
};
