/*
 * Draws a fixed panel with a dot for each known place and one for the player, scaled from world
 * pixels into the panel's inner area. The place dots are set once in init, while updatePlayerPos
 * moves the player's dot later. That method and toggle both use what init creates, so a map has to
 * come from make.
 */
#include "game/minimap/MinimapRenderer.h"

#include <cmath>
#include <cstdint>

#include "game/Palette.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/ui/NineSlice.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "runtime/Numbers.h"

namespace game::minimap {

namespace {

std::shared_ptr<quorvane::QvSprite> dot(double x, double y, std::uint32_t argb) {
    auto sprite = quorvane::QvSprite::make(x, y);
    sprite->makeGraphic(MinimapRenderer::DOT, MinimapRenderer::DOT,
                        quorvane::util::QvColor(static_cast<int>(argb)), false);
    sprite->scrollFactor->set(0, 0);
    return sprite;
}

}  // namespace

std::shared_ptr<MinimapRenderer> MinimapRenderer::make(int worldW, int worldH,
                                                       const location::LocationManager& locationManager) {
    std::shared_ptr<MinimapRenderer> map(new MinimapRenderer());
    map->init(worldW, worldH, locationManager);
    return map;
}

// A side of 0 tiles would divide by zero; its dots then stay on the inner area's edge.
double MinimapRenderer::scaleX() const { return worldW > 0 ? IW / (worldW * 8.0) : 0; }
double MinimapRenderer::scaleY() const { return worldH > 0 ? IH / (worldH * 8.0) : 0; }

void MinimapRenderer::init(int w, int h, const location::LocationManager& locationManager) {
    worldW = w;
    worldH = h;
    // The dark set: the place dots are white, the same as the panels' pale ground.
    add(ui::NineSlice::make(X, Y, W, H, ui::NineSlice::MAP_PANEL));
    const double sx = scaleX(), sy = scaleY();
    // In a world 64 tiles wide, sx is 32 / 512 = 0.0625, so a place at x 256 gets its dot at 188 +
    // 16 - 1 = 203. Taking off half the dot centres it on the point.
    for (const auto& place : locationManager.getAllLocations())
        add(dot(IX + sx * place->x - DOT / 2.0, IY + sy * place->y - DOT / 2.0, Palette::WHITE));
    playerDot = dot(IX + IW / 2.0, IY + IH / 2.0, Palette::YELLOW);
    add(playerDot);
    set_visible(false);
    anim = std::make_unique<ui::PanelAnimator>(*this, -(H + Y));
}

void MinimapRenderer::updatePlayerPos(double x, double y) {
    playerDot->x = IX + scaleX() * x - DOT / 2.0;
    // Each call sets y afresh, so the panel's current slide offset has to be added again, or the
    // dot would sit at its resting height while the panel moves.
    playerDot->y = IY + scaleY() * y - DOT / 2.0 + runtime::roundHalfUp(anim->offset);
}

void MinimapRenderer::toggle() { anim->toggle(); }

}  // namespace game::minimap
