#pragma once

#include <memory>

#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvMatrix.h"

namespace quorvane {
class QvCamera;
class QvSprite;
namespace math {
class QvBasePoint;
using QvPoint = QvBasePoint;
class QvRect;
}  // namespace math
namespace group {
template <class T>
class QvTypedGroup;
}
namespace tile {
class QvTileblock;
}
}  // namespace quorvane

namespace quorvane::util {

/// Sprite-against-sprite pixel tests, solid walls round a camera, and where a segment enters or
/// leaves a rectangle. A static class: the scratch objects below are made once at start-up and
/// overwritten by every call, so the pixel test must not run twice at once.
class QvCollision {
public:
    QvCollision() = delete;

    /// Scratch points never read by the operations; kept for code that borrows them.
    ///@{
    static math::QvPoint* pointA;
    static math::QvPoint* pointB;
    static math::QvPoint* centerA;
    static math::QvPoint* centerB;
    ///@}
    /// The pixel test's shift from the contact's (matrixA) and the target's (matrixB) screen bounds to
    /// their overlap.
    ///@{
    static math::QvMatrix matrixA;
    static math::QvMatrix matrixB;
    ///@}
    /// The pixel test's transform for redrawing a turned or scaled sprite about its origin.
    static math::QvMatrix testMatrix;
    /// The pixel test's screen bounds of the contact (boundsA) and the target (boundsB), then the
    /// overlap's place within each.
    ///@{
    static math::QvRect* boundsA;
    static math::QvRect* boundsB;
    ///@}
    /// The pixel test's overlap of the two sprites' screen bounds.
    static math::QvRect* intersect;
    /// boundsB of the last pixel test as a kit rectangle; written for callers, never read here.
    static kit::geom::Rectangle flashRect;

    /// True when some screen pixel inside both sprites' bounds has an alpha of at least the
    /// tolerance in both. Rotated or scaled sprites are redrawn into two pool bitmaps, which go back
    /// before the call returns. Bounds that do not overlap by a whole pixel, non-finite bounds and a
    /// sprite without frame pixels answer false.
    static bool pixelPerfectCheck(QvSprite* contact, QvSprite* target, int alphaTolerance = 1,
                                  QvCamera* camera = nullptr);

    /// Four solid blocks (left, right, top, bottom) of the thickness round the camera's rectangle,
    /// outside it or inside it; optionally the world bounds become the walled area.
    static std::shared_ptr<group::QvTypedGroup<tile::QvTileblock>> createCameraWall(
        QvCamera* camera, bool placeOutside, int thickness, bool adjustWorldBounds = false);

    /// Where the segment from start to end enters the rectangle (the start itself when inside),
    /// or null when it misses. The result goes into result when one is given, else into a new
    /// pooled point. Weak arguments go back to their pools, also on a miss.
    static math::QvPoint* calcRectEntry(math::QvRect* rect, math::QvPoint* start, math::QvPoint* end,
                                        math::QvPoint* result = nullptr);
    /// Where the segment leaves the rectangle: the entry of the reversed segment.
    static math::QvPoint* calcRectExit(math::QvRect* rect, math::QvPoint* start, math::QvPoint* end,
                                       math::QvPoint* result = nullptr);
};

}  // namespace quorvane::util
