/*
 * Intersects and joins rectangles by comparing their edges, then turns the edges back into a
 * corner and size.
 */
#include "kit/geom/Rectangle.h"

#include <algorithm>

#include "runtime/Std.h"

namespace kit::geom {

Rectangle Rectangle::intersection(const Rectangle& o) const {
    if (isEmpty() || o.isEmpty()) return {};
    double left = std::max(x, o.x);
    double top = std::max(y, o.y);
    double right = std::min(get_right(), o.get_right());
    double bottom = std::min(get_bottom(), o.get_bottom());
    // Rectangles that merely touch, one ending at 10 where the other starts, have right equal to
    // left and count as apart.
    if (!(right > left) || !(bottom > top)) return {};
    return {left, top, right - left, bottom - top};
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    // Skipping empties keeps a default rectangle at (0, 0) from stretching the union to the
    // origin.
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double left = std::min(x, o.x);
    double top = std::min(y, o.y);
    double right = std::max(get_right(), o.get_right());
    double bottom = std::max(get_bottom(), o.get_bottom());
    return {left, top, right - left, bottom - top};
}

std::string Rectangle::toString() const {
    return "(x=" + runtime::Std::floatText(x) + ", y=" + runtime::Std::floatText(y) +
           ", w=" + runtime::Std::floatText(width) + ", h=" + runtime::Std::floatText(height) + ")";
}

}  // namespace kit::geom
