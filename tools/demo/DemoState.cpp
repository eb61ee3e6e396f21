/*
 * Builds a still grid of markers and a handful of squares from a constant table, then reverses the
 * squares' velocities at the world's edges. create() has to run before update(), which walks the
 * movers group made there. Positions are only read at the edges, never clamped, so a square can
 * stick out briefly before it returns.
 */
#include "tools/demo/DemoState.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvColor.h"

namespace demo {

using quorvane::QvG;
using quorvane::QvSprite;

namespace {

struct Mover {
    double x, y, vx, vy;
    std::uint32_t color;
};

constexpr Mover kMovers[] = {
    {40, 30, 70, 45, 0xFFE07A3Fu},
    {300, 60, -55, 60, 0xFFF2E6C9u},
    {120, 240, 40, -75, 0xFF6FBF73u},
    {400, 200, -80, -35, 0xFFC94F6Du},
};
constexpr int kMoverSide = 16;
constexpr int kMarkerSide = 6;
constexpr int kMarkerSpacing = 48;
constexpr std::uint32_t kMarkerColor = 0xFF4A6A8Au;

// The top alpha byte 0xFF makes these values exceed a signed int's range, so the cast turns them
// negative with the same bits.
quorvane::util::QvColor colour(std::uint32_t argb) { return quorvane::util::QvColor(static_cast<int>(argb)); }

}  // namespace

void DemoState::create() {
    set_bgColor(static_cast<int>(kBackground));
    markers = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>();
    // Starting half a spacing in gives x = 24 to 456 and y = 24 to 312: 10 by 7 markers.
    for (int y = kMarkerSpacing / 2; y < kWorldHeight; y += kMarkerSpacing) {
        for (int x = kMarkerSpacing / 2; x < kWorldWidth; x += kMarkerSpacing) {
            auto marker = QvSprite::make(x, y);
            marker->makeGraphic(kMarkerSide, kMarkerSide, colour(kMarkerColor));
            markers->add(marker);
        }
    }
    add(markers);
    movers = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>();
    for (const Mover& m : kMovers) {
        auto sprite = QvSprite::make(m.x, m.y);
        sprite->makeGraphic(kMoverSide, kMoverSide, colour(m.color));
        sprite->velocity->set(m.vx, m.vy);
        movers->add(sprite);
    }
    add(movers);
    QvG::camera->setScrollBoundsRect(0, 0, kWorldWidth, kWorldHeight);
    // Follows the first row of kMovers, so reordering the table changes the followed square.
    QvG::camera->follow(movers->members[0]);
}

void DemoState::update(double elapsed) {
    QvState::update(elapsed);
    // Bounce off the world's edges: the velocity turns back toward the inside.
    for (const auto& sprite : movers->members) {
        // The sign test stops a square still outside from being flipped again: past 480 - 16 =
        // 464, 70 becomes -70 and then stays.
        if ((sprite->x < 0 && sprite->velocity->x < 0) ||
            (sprite->x > kWorldWidth - kMoverSide && sprite->velocity->x > 0))
            sprite->velocity->set_x(-sprite->velocity->x);
        if ((sprite->y < 0 && sprite->velocity->y < 0) ||
            (sprite->y > kWorldHeight - kMoverSide && sprite->velocity->y > 0))
            sprite->velocity->set_y(-sprite->velocity->y);
    }
}

}  // namespace demo
