/*
 * Builds four solid tile blocks round a camera's rectangle and returns them as a new group, in the
 * order left, right, top, bottom. Top and bottom span the corners, so the side blocks fit between
 * them without overlap. The world bounds are replaced only on request.
 */
#include <cmath>

#include "quorvane/QvCamera.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/tile/QvTileblock.h"
#include "quorvane/util/QvCollision.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Numbers.h"

// Kept apart from the pixel and segment tests so that they do not pull in the tile blocks.
namespace quorvane::util {

namespace {

// The walls' rectangle becomes the rectangle the quad tree divides.
void setWorldBounds(double x, double y, double width, double height) {
    if (math::QvRect* bounds = utilWorldBounds()) bounds->set(x, y, width, height);
}

std::shared_ptr<tile::QvTileblock> block(double x, double y, int width, int height) {
    // Flooring moves a fractional corner left and up, also below zero: -10.5 becomes -11.
    return tile::QvTileblock::make(runtime::toInt(std::floor(x)), runtime::toInt(std::floor(y)), width,
                                   height);
}

}  // namespace

std::shared_ptr<group::QvTypedGroup<tile::QvTileblock>> QvCollision::createCameraWall(
    QvCamera* camera, bool placeOutside, int thickness, bool adjustWorldBounds) {
    const double x = camera->x;
    const double y = camera->y;
    const int w = camera->width;
    const int h = camera->height;
    const int t = thickness;

    std::shared_ptr<tile::QvTileblock> left, right, top, bottom;
    if (placeOutside) {
        // A 320 by 240 camera at (0, 0) with thickness 16 gets sides 240 high and a top block 352
        // wide at (-16, -16).
        left = block(x - t, y, t, h);
        right = block(x + w, y, t, h);
        top = block(x - t, y - t, w + 2 * t, t);
        bottom = block(x - t, y + h, w + 2 * t, t);
        if (adjustWorldBounds) setWorldBounds(x - t, y - t, w + 2 * t, h + 2 * t);
    } else {
        // The same camera walled inside gets sides 208 high, starting at y = 16.
        left = block(x, y + t, t, h - 2 * t);
        right = block(x + w - t, y + t, t, h - 2 * t);
        top = block(x, y, w, t);
        bottom = block(x, y + h - t, w, t);
        if (adjustWorldBounds) setWorldBounds(x, y, w, h);
    }

    auto walls = std::make_shared<group::QvTypedGroup<tile::QvTileblock>>();
    walls->add(left);
    walls->add(right);
    walls->add(top);
    walls->add(bottom);
    return walls;
}

}  // namespace quorvane::util
