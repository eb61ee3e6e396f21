#pragma once

#include <memory>
#include <vector>

#include "quorvane/math/QvPoint.h"
#include "quorvane/tweens/motion/Motion.h"

namespace quorvane::tweens::motion {

/// Moves an object through straight legs between points at a constant rate along the length: the
/// eased progress is the fraction of the whole length covered. The points are pooled and owned by
/// the path. A leg of no length is entered at its start (fraction 0), never at a NaN position.
class LinearPath : public Motion {
public:
    using Motion::Motion;
    ~LinearPath() override;

    /// Appends a pooled copy of the point, which the path owns, and adds the leg to it to distance.
    LinearPath& addPoint(double x = 0, double y = 0);
    /// The stored point; an index past the end wraps, a negative one with a remainder gives null.
    math::QvPoint* getPoint(int index = 0);
    /// Works out each point's share of the length again when points were added since the last call;
    /// throws with fewer than 2 points.
    void updatePath();
    /// Measures the path and runs it in durationOrSpeed seconds or (useDuration false) at that many
    /// pixels a second; starts the tween.
    LinearPath& setMotion(double durationOrSpeed, bool useDuration = true);
    LinearPath& start() override;
    void update(double elapsed) override;
    /// Gives every point back to the pool; the path must not be used afterwards.
    void destroy() override;

    /// The legs' summed length in pixels.
    double distance = 0;
    /// The points in order, pooled and owned by the path.
    std::vector<math::QvPoint*> points;
    std::vector<double> _pointD{0};
    std::vector<double> _pointT{0};
    double _speed = 0;
    int _index = 0;
    math::QvPoint* _last = nullptr;
    math::QvPoint* _prevPoint = nullptr;
    math::QvPoint* _nextPoint = nullptr;

private:
    void releasePoints();
};

/// Moves an object through a chain of quadratic curves (start, control, end; each end starts the
/// next curve) at a constant rate along the summed curve lengths.
class QuadPath : public Motion {
public:
    using Motion::Motion;
    ~QuadPath() override;

    /// Appends a pooled copy of the point, which the path owns: start, control, end, control, end…
    QuadPath& addPoint(double x = 0, double y = 0);
    /// The stored point; an index past the end wraps, a negative one with a remainder gives null. Throws
    /// when there are none.
    math::QvPoint* getPoint(int index = 0);
    /// Measures the curves again when points were added since the last call; throws unless the points
    /// are an odd number, at least 3.
    void updatePath();
    /// Measures the path and runs it in durationOrSpeed seconds or (useDuration false) at that many
    /// pixels a second along the curves; starts the tween.
    QuadPath& setMotion(double durationOrSpeed, bool useDuration = true);
    QuadPath& start() override;
    void update(double elapsed) override;
    void destroy() override;
    /// A control point on an end is moved by 1e-7 on both axes for the measurement only.
    double getCurveLength(math::QvPoint* start, math::QvPoint* control, math::QvPoint* finish);

    std::vector<math::QvPoint*> _points;
    double _distance = 0;
    double _speed = 0;
    int _index = 0;
    int _numSegs = 0;
    bool _updateCurve = true;
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    math::QvPoint* _a = nullptr;
    math::QvPoint* _b = nullptr;
    math::QvPoint* _c = nullptr;

private:
    void releasePoints();
};

}  // namespace quorvane::tweens::motion
