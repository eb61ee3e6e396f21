/*
 * Builds a swipe from a finished press: the constructor stamps the end time, and distance,
 * direction and duration are worked out from the two points and tick counts on each read. Distance
 * and direction dereference both points, so they must not be read after destroy.
 */
#include "quorvane/input/QvSwipe.h"

#include <cmath>
#include <numbers>

#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::input {

QvSwipe::QvSwipe(int ID, math::QvPoint* startPosition, math::QvPoint* endPosition, int startTimeInTicks)
    : ID(ID),
      startPosition(startPosition),
      endPosition(endPosition),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(QvG::game ? QvG::game->ticks : 0) {}

QvSwipe::~QvSwipe() { destroy(); }

double QvSwipe::get_distance() const {
    const double dx = startPosition->x - endPosition->x;
    const double dy = startPosition->y - endPosition->y;
    return std::sqrt(dx * dx + dy * dy);
}

// From (10, 10) to (10, 30) this is atan2(20, 0), pi / 2, which get_degrees turns into 90.
double QvSwipe::get_radians() const {
    return std::atan2(endPosition->y - startPosition->y, endPosition->x - startPosition->x);
}

double QvSwipe::get_degrees() const { return (180 / std::numbers::pi) * get_radians(); }

// The 1000.0 keeps the fraction: ticks 1200 to 1450 give 0.25, where integer division would give
// 0.
double QvSwipe::get_duration() const { return (_endTimeInTicks - _startTimeInTicks) / 1000.0; }

std::string QvSwipe::toString() const {
    using util::LabelValuePair;
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", startPosition),
         LabelValuePair::weak("end", endPosition), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("degrees", get_degrees()), LabelValuePair::weak("duration", get_duration())});
}

// The destructor calls this too, so the fields are cleared to keep a second call from returning
// the same points twice.
void QvSwipe::destroy() {
    util::QvDestroyUtil::put(startPosition);
    util::QvDestroyUtil::put(endPosition);
    startPosition = nullptr;
    endPosition = nullptr;
}

}  // namespace quorvane::input
