/*
 * Measures how far a point is from the character's picture by clamping the point into the
 * picture's rectangle.
 */
#include "game/actor/Actor.h"

#include <algorithm>

#include "quorvane/graphics/QvGraphic.h"

namespace game::actor {

double Actor::nearestX(double px) const { return std::clamp(px, x, x + (image ? image->width : 0)); }

double Actor::nearestY(double py) const { return std::clamp(py, y, y + (image ? image->height : 0)); }

// For a 16 by 16 picture at (0, 0), the point (19, 20) gives 9 + 16 = 25.
double Actor::distanceSqFrom(double px, double py) const {
    const double dx = nearestX(px) - px, dy = nearestY(py) - py;
    return dx * dx + dy * dy;
}

}  // namespace game::actor
