#pragma once

#include <algorithm>
#include <vector>

namespace quorvane::path {

/// Gives a point back to its pool unless the list (none: an empty one) still holds it. The points of a
/// path's list are the list's; one it no longer holds would belong to nobody.
template <class Point>
void putUnlessHeld(Point* point, const std::vector<Point*>* list) {
    if (!point) return;
    if (list && std::find(list->begin(), list->end(), point) != list->end()) return;
    point->put();
}

/// Puts what the new list no longer holds: every point of the old list missing from the new one.
template <class Point>
void putDropped(const std::vector<Point*>& old, const std::vector<Point*>* kept) {
    for (Point* point : old) putUnlessHeld(point, kept);
}

}  // namespace quorvane::path
