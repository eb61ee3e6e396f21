#pragma once

#include <string>

#include "quorvane/math/QvRect.h"

namespace quorvane::util {
class IQvPooled;
}
namespace quorvane::graphics {
class QvGraphic;
}

namespace quorvane::graphics::frames {

/// A pooled rectangle seen as texture coordinates: x, y, width and height hold the left, top, right
/// and bottom edges as fractions of the graphic's size (edges, not extents, so rectangle operations
/// on it mean nothing). No wrapper exists: every operation takes the rectangle first.
class QvUVRect {
public:
    QvUVRect() = delete;

    /// A rectangle from the rectangle pool, neither weak nor in the pool.
    static math::QvRect* get(double left = 0, double top = 0, double right = 0, double bottom = 0);
    /// Writes the four edges, as fractions of the graphic's size.
    static void set(math::QvRect* uv, double left, double top, double right, double bottom);
    /// No guard for a graphic of zero size: the values become infinite or NaN.
    static void setFromFrameRect(math::QvRect* uv, const math::QvRect* rect, const QvGraphic* graphic);
    /// Copies the four stored values into target unchanged: edges stay edges.
    static void copyTo(const math::QvRect* uv, math::QvRect* target);
    /// Copies source's four values into uv unchanged, taking them as edges.
    static void copyFrom(math::QvRect* uv, const math::QvRect* source);

    /// Reads or writes one edge, a fraction of the graphic's size: left and top in x and y, right and
    /// bottom in width and height. Each setter answers the value written.
    ///@{
    static double get_left(const math::QvRect* uv) { return uv->x; }
    static double get_top(const math::QvRect* uv) { return uv->y; }
    static double get_right(const math::QvRect* uv) { return uv->width; }
    static double get_bottom(const math::QvRect* uv) { return uv->height; }
    static double set_left(math::QvRect* uv, double value) { return uv->x = value; }
    static double set_top(math::QvRect* uv, double value) { return uv->y = value; }
    static double set_right(math::QvRect* uv, double value) { return uv->width = value; }
    static double set_bottom(math::QvRect* uv, double value) { return uv->height = value; }
    ///@}

    /// The rectangle as a pooled object, to give back to its pool.
    static util::IQvPooled* toIQvPooled(math::QvRect* uv) { return uv; }
    /// "(l: … | t: … | r: … | b: …)".
    static std::string toString(const math::QvRect* uv);
};

}  // namespace quorvane::graphics::frames
