/*
 * Moves an object along a chain of straight legs or quadratic curves, using a table of the share
 * of the total length at which each leg or curve ends. Points are added first; setMotion then has
 * updatePath build the table, derives duration and speed from the length, and starts the run. On
 * update the tween's scale is looked up in that table to find the current leg or curve and the
 * fraction within it. The remembered index moves only in the direction of travel, so a search
 * resumes where the last one stopped. Unlike the single motions, both paths place the new point in
 * the same update.
 */
#include "quorvane/tweens/motion/PathMotions.h"

#include <algorithm>
#include <cmath>

#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"

namespace quorvane::tweens::motion {

using math::QvPoint;

namespace {
// The empty check must come before the remainder, which would divide by zero. With 3 points, index
// 4 gives the second point, -1 gives null and -3 gives the first.
QvPoint* pointAt(std::vector<QvPoint*>& points, int index) {
    if (points.empty()) throw runtime::Error("No points have been added to the path yet.");
    int n = static_cast<int>(points.size());
    int i = index % n;
    if (i < 0) return nullptr;
    return points[static_cast<std::size_t>(i)];
}

// The local fraction within a leg between two boundaries; 0 for a leg of no length.
double fraction(double s, double from, double to) {
    double span = to - from;
    if (span == 0 || !std::isfinite(span)) return 0;
    return (s - from) / span;
}

// Emptying the list after the puts keeps a second release, such as the destructor's after destroy,
// from putting the same points back twice.
void putAll(std::vector<QvPoint*>& points) {
    for (QvPoint* point : points)
        if (point) point->put();
    points.clear();
}
}  // namespace

// --- LinearPath

LinearPath::~LinearPath() { releasePoints(); }

LinearPath& LinearPath::addPoint(double x, double y) {
    QvPoint* point = QvPoint::get(x, y);
    points.push_back(point);
    // The first point has no leg and uses the 0 that _pointD starts with. Adding (0, 0), (30, 0)
    // and (30, 10) leaves _pointD as 0, 30, 40.
    if (_last) {
        double dx = x - _last->x;
        double dy = y - _last->y;
        distance += std::sqrt(dx * dx + dy * dy);
        _pointD.resize(points.size(), 0);
        _pointD[points.size() - 1] = distance;
    }
    _last = point;
    return *this;
}

QvPoint* LinearPath::getPoint(int index) { return pointAt(points, index); }

void LinearPath::updatePath() {
    if (points.size() < 2) throw runtime::Error("A LinearPath must have at least 2 points to operate.");
    // Equal sizes mean no point was added since the last measurement, as addPoint lengthens only
    // _pointD.
    if (_pointD.size() == _pointT.size()) return;
    _pointT.resize(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) _pointT[i] = distance > 0 ? _pointD[i] / distance : 0;
    // The last share is set to exactly 1, whatever the rounding, and also on a path of zero length
    // whose other shares are 0.
    _pointT.back() = 1;
}

LinearPath& LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        _speed = distance / durationOrSpeed;
    } else {
        _speed = durationOrSpeed;
        duration = distance / durationOrSpeed;
    }
    start();
    return *this;
}

LinearPath& LinearPath::start() {
    // Going backward the index names the point a leg is left from, so it begins at the last point;
    // going forward it begins at the first.
    _index = backward ? static_cast<int>(points.size()) - 1 : 0;
    QvTween::start();
    return *this;
}

void LinearPath::update(double elapsed) {
    Motion::update(elapsed);
    // Only the points measured by the last updatePath take part; later ones wait for the next.
    int n = static_cast<int>(std::min(points.size(), _pointT.size()));
    if (n < 2) return;
    const std::vector<double>& f = _pointT;
    // With shares 0, 0.75 and 1, a forward scale of 0.875 passes 0.75 and lies halfway along the
    // second leg. The scale is not clamped, so an ease that goes past 1 carries on along the last
    // leg's line.
    double s = scale;
    QvPoint* prev;
    QvPoint* next;
    double t;
    if (!backward) {
        // A flip of direction mid-run can leave the index on the last point, where no leg starts.
        int i = std::clamp(_index, 0, n - 2);
        while (i < n - 2 && s > f[i + 1]) ++i;
        _index = i;
        prev = points[i];
        next = points[i + 1];
        t = fraction(s, f[i], f[i + 1]);
    } else {
        // The leg runs from point j down to j - 1, so j stays at least 1. With shares 0, 0.75 and
        // 1, a scale of 0.375 steps j from 2 to 1 and gives (0.375 - 0.75) / (0 - 0.75) = 0.5.
        int j = std::clamp(_index, 1, n - 1);
        while (j > 1 && f[j - 1] > s) --j;
        _index = j;
        prev = points[j];
        next = points[j - 1];
        t = fraction(s, f[j], f[j - 1]);
    }
    _prevPoint = prev;
    _nextPoint = next;
    x = (next->x - prev->x) * t + prev->x;
    y = (next->y - prev->y) * t + prev->y;
    postUpdate();
}

void LinearPath::releasePoints() {
    putAll(points);
    // These pointers refer to points just given back to the pool, so they must not outlive the
    // list.
    _last = _prevPoint = _nextPoint = nullptr;
}

void LinearPath::destroy() {
    Motion::destroy();
    releasePoints();
    _pointD.assign(1, 0);
    _pointT.assign(1, 0);
}

// --- QuadPath

QuadPath::~QuadPath() { releasePoints(); }

QuadPath& QuadPath::addPoint(double x, double y) {
    _points.push_back(QvPoint::get(x, y));
    _updateCurve = true;
    return *this;
}

QvPoint* QuadPath::getPoint(int index) { return pointAt(_points, index); }

void QuadPath::updatePath() {
    if (_points.size() <= 2 || _points.size() % 2 == 0)
        throw runtime::Error(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _updateCurve = false;
    _distance = 0;
    // Neighbouring curves share an end point, so 5 points make 2 curves: points 0 to 2 and points
    // 2 to 4.
    _numSegs = static_cast<int>((_points.size() - 1) / 2);
    _curveD.assign(static_cast<std::size_t>(_numSegs), 0);
    for (int i = 0; i < _numSegs; ++i) {
        _curveD[i] = getCurveLength(_points[2 * i], _points[2 * i + 1], _points[2 * i + 2]);
        _distance += _curveD[i];
    }
    // Holds one more entry than there are curves: lengths of 30 and 10 give 0, 0.75 and 1.
    _curveT.assign(1, 0);
    double r = 0;
    for (int j = 0; j < _numSegs; ++j) {
        r += _curveD[j];
        _curveT.push_back(_distance > 0 ? r / _distance : 0);
    }
    _curveT.back() = 1;
}

double QuadPath::getCurveLength(QvPoint* start, QvPoint* control, QvPoint* finish) {
    // Works on a copy so the stored control point stays put. A control point on either end makes
    // the logarithm in the closed form divide by zero, which the tiny shift avoids.
    const auto m = util::pooled(QvPoint::get(control->x, control->y));
    if (m->equals(start)) m->set(m->x + 1e-7, m->y + 1e-7);
    if (m->equals(finish)) m->set(m->x + 1e-7, m->y + 1e-7);
    return quadraticLength(start->x, start->y, m->x, m->y, finish->x, finish->y);
}

QuadPath& QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    // Must run first: it sets the _distance used below and the _numSegs from which start picks the
    // first curve of a backward run.
    updatePath();
    if (useDuration) {
        duration = durationOrSpeed;
        _speed = _distance / durationOrSpeed;
    } else {
        _speed = durationOrSpeed;
        duration = _distance / durationOrSpeed;
    }
    start();
    return *this;
}

QuadPath& QuadPath::start() {
    _index = backward ? _numSegs - 1 : 0;
    QvTween::start();
    return *this;
}

void QuadPath::update(double elapsed) {
    Motion::update(elapsed);
    // Points added since the last measurement are left out until updatePath runs again. After
    // destroy the table is empty, so segs is negative and the update returns before touching a
    // point.
    int segs = std::min(_numSegs, static_cast<int>(_curveT.size()) - 1);
    if (segs < 1 || _points.size() < static_cast<std::size_t>(2 * segs + 1)) return;
    const std::vector<double>& f = _curveT;
    double s = scale;
    int i = std::clamp(_index, 0, segs - 1);
    double t;
    if (!backward) {
        while (i < segs - 1 && s > f[i + 1]) ++i;
        _a = _points[2 * i];
        _c = _points[2 * i + 2];
        t = fraction(s, f[i], f[i + 1]);
    } else {
        while (i > 0 && f[i] > s) --i;
        // The curve is walked from its end to its start, so the two ends swap roles and the
        // fraction is taken from the upper boundary down; the control point serves both
        // directions.
        _a = _points[2 * i + 2];
        _c = _points[2 * i];
        t = fraction(s, f[i + 1], f[i]);
    }
    _index = i;
    _b = _points[2 * i + 1];
    double u = 1 - t;
    x = (2 * _b->x) * u * t + u * (_a->x * u) + (_c->x * t) * t;
    y = (2 * _b->y) * u * t + u * (_a->y * u) + (_c->y * t) * t;
    postUpdate();
}

void QuadPath::releasePoints() {
    putAll(_points);
    _a = _b = _c = nullptr;
}

void QuadPath::destroy() {
    Motion::destroy();
    releasePoints();
    _curveT.clear();
    _curveD.clear();
    _numSegs = 0;
}

}  // namespace quorvane::tweens::motion
