#pragma once

#include <string>

#include "quorvane/math/QvPoint.h"
#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::input {

/// One finished press and release of a pointer button. It lives in QvG::swipes until the end of
/// the update step of its release; its properties are computed on every read.
class QvSwipe : public util::IQvDestroyable {
public:
    /// Takes over both points; the end time is the game's ticks now.
    QvSwipe(int ID, math::QvPoint* startPosition, math::QvPoint* endPosition, int startTimeInTicks);
    ~QvSwipe() override;

    /// Straight-line distance from start to end, in the positions' units (view pixels for the mouse).
    double get_distance() const;
    /// Direction from start to end; positive angles turn towards +y (down the screen).
    double get_degrees() const;
    /// The direction in radians, -pi to pi; 0 along +x.
    double get_radians() const;
    /// Seconds from press to release.
    double get_duration() const;
    /// ID, start, end, distance, degrees and duration as a debug text, for logs.
    std::string toString() const;
    /// Gives both points back to the pool.
    void destroy() override;

    /// The ID of the input that made it: for the mouse the button's, MOUSE_LEFT -1, MOUSE_MIDDLE -2,
    /// MOUSE_RIGHT -3.
    int ID;
    /// Where the press began; the swipe's own pooled point, null after destroy.
    math::QvPoint* startPosition;
    /// Where the release happened; the swipe's own pooled point, null after destroy.
    math::QvPoint* endPosition;
    int _startTimeInTicks;
    int _endTimeInTicks;
};

}  // namespace quorvane::input
