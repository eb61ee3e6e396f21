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

    double get_distance() const;
    /// Direction from start to end; positive angles turn towards +y (down the screen).
    double get_degrees() const;
    double get_radians() const;
    /// Seconds from press to release.
    double get_duration() const;
    std::string toString() const;
    /// Gives both points back to the pool.
    void destroy() override;

    int ID;
    math::QvPoint* startPosition;
    math::QvPoint* endPosition;
    int _startTimeInTicks;
    int _endTimeInTicks;
};

}  // namespace quorvane::input
