#pragma once

#include <memory>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {
class QvSprite;
}
namespace game::location {
class LocationManager;
}

namespace game::minimap {

// The whole town squeezed into a 32 x 32 square: a white dot per place, a yellow one for the cat.
class MinimapRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int X = 172;
    static constexpr int Y = 20;
    static constexpr int W = 64;
    static constexpr int H = 64;
    static constexpr int IX = X + 16;
    static constexpr int IY = Y + 16;
    static constexpr int IW = 32;
    static constexpr int IH = 32;
    static constexpr int DOT = 2;

    static std::shared_ptr<MinimapRenderer> make(int worldW, int worldH,
                                                 const location::LocationManager& locationManager);

    void updatePlayerPos(double x, double y);
    void toggle();
    // Inner-area pixels per world pixel; 0 for a map without tiles on that side.
    double scaleX() const;
    double scaleY() const;

    int worldW = 0;
    int worldH = 0;
    std::shared_ptr<quorvane::QvSprite> playerDot;
    std::unique_ptr<ui::PanelAnimator> anim;

protected:
    MinimapRenderer() = default;
    virtual void init(int worldW, int worldH, const location::LocationManager& locationManager);
};

}  // namespace game::minimap
