/*
 * Places an object along a line, a quadratic or cubic curve, or a circle as a tween runs. The
 * setMotion methods store the shape, work out the duration and start the tween last. On update the
 * base tween runs first and the object is put at the point computed last time; only then does the
 * subclass turn scale into a new x and y. That new point reaches the object on the next update, or
 * at once when the run has finished.
 */
#include "quorvane/tweens/motion/Motion.h"

#include <cmath>

#include "quorvane/QvObject.h"

namespace quorvane::tweens::motion {

namespace {
constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = PI + PI;
// Enough chords that a curve folded back on its chord is measured to a fraction of a pixel.
constexpr int kChords = 256;
}  // namespace

double quadraticLength(double fromX, double fromY, double controlX, double controlY, double toX, double toY) {
    // The squared speed along the curve is A·t² + B·t + C, and the length is the integral of its
    // square root from 0 to 1. S and C2 are twice the speed at the end and at the start.
    double ax = fromX - 2 * controlX + toX;
    double ay = fromY - 2 * controlY + toY;
    double bx = 2 * controlX - 2 * fromX;
    double by = 2 * controlY - 2 * fromY;
    double A = 4 * (ax * ax + ay * ay);
    double B = 4 * (ax * bx + ay * by);
    double C = bx * bx + by * by;
    double S = 2 * std::sqrt(A + B + C);
    double A2 = std::sqrt(A);
    double A32 = 2 * A * A2;
    double C2 = 2 * std::sqrt(C);
    double BA = B / A2;
    double length =
        (A2 * B * (S - C2) + S * A32 + (4 * C * A - B * B) * std::log((2 * A2 + BA + S) / (BA + C2))) /
        (4 * A32);
    // A control point exactly midway, such as (5, 0) between (0, 0) and (10, 0), makes A zero, so
    // B / A2 is 0 / 0 and the result NaN; the chords below then give 10.
    if (std::isfinite(length)) return length;

    double sum = 0;
    double lastX = fromX;
    double lastY = fromY;
    for (int i = 1; i <= kChords; ++i) {
        double t = static_cast<double>(i) / kChords;
        double u = 1 - t;
        double px = u * u * fromX + 2 * u * t * controlX + t * t * toX;
        double py = u * u * fromY + 2 * u * t * controlY + t * t * toY;
        sum += std::hypot(px - lastX, py - lastY);
        lastX = px;
        lastY = py;
    }
    return sum;
}

// --- Motion

Motion& Motion::setObject(const std::shared_ptr<QvObject>& object) {
    _object = object;
    if (!object) return *this;
    // The flag has to be read before the next line overwrites it, or onEnd would have nothing true
    // to give back.
    _wasObjectImmovable = object->immovable;
    object->set_immovable(true);
    return *this;
}

void Motion::update(double elapsed) {
    QvTween::update(elapsed);
    postUpdate();
}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

void Motion::onEnd() {
    // The flag goes back before the base's onEnd, so whatever that runs already finds the object
    // as it was before the motion.
    if (_object) _object->set_immovable(_wasObjectImmovable);
    QvTween::onEnd();
}

void Motion::destroy() {
    QvTween::destroy();
    _object = nullptr;
}

bool Motion::isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) {
    if (!(object == runtime::Dynamic::borrowed(_object.get()))) return false;
    return !field || *field == "x" || *field == "y";
}

// --- LinearMotion

LinearMotion& LinearMotion::setMotion(double fromX, double fromY, double toX, double toY,
                                      double durationOrSpeed, bool useDuration) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // A negative value marks the length as not yet measured, so get_distance can't return that of
    // an earlier line.
    _distance = -1;
    if (useDuration) {
        duration = durationOrSpeed;
    } else {
        // From (0, 0) to (30, 40) the length is 50, so a speed of 25 gives a duration of 2
        // seconds.
        _distance = std::sqrt(_moveY * _moveY + _moveX * _moveX);
        duration = _distance / durationOrSpeed;
    }
    start();
    return *this;
}

void LinearMotion::update(double elapsed) {
    Motion::update(elapsed);
    x = _fromX + _moveX * scale;
    y = _fromY + _moveY * scale;
    // Ends the run once the point equals the target exactly and the full duration has passed; the
    // time check keeps an ease that touches the target early from stopping it.
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration)
        finished = true;
    // The call in Motion::update placed the previous point, so without this one the object would
    // stop a step short of the end.
    if (finished) postUpdate();
}

double LinearMotion::get_distance() {
    if (_distance >= 0) return _distance;
    _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
    return _distance;
}

// --- QuadMotion

QuadMotion& QuadMotion::setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                  double toY, double durationOrSpeed, bool useDuration) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    _distance = -1;
    // get_distance measures from x and y, so these, the control and end points and the reset of
    // _distance must all come first.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    start();
    return *this;
}

void QuadMotion::update(double elapsed) {
    Motion::update(elapsed);
    double t = scale;
    double u = 1 - t;
    // The weights are u², 2ut and t²: at t = 0.5 the point is a quarter start, half control and a
    // quarter end.
    x = (2 * _controlX) * u * t + u * (_fromX * u) + (_toX * t) * t;
    y = (2 * _controlY) * u * t + u * (_fromY * u) + (_toY * t) * t;
    if (finished) postUpdate();
}

double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    _distance = quadraticLength(x, y, _controlX, _controlY, _toX, _toY);
    return _distance;
}

// --- CubicMotion

CubicMotion& CubicMotion::setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                    double toX, double toY, double duration) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    this->duration = duration;
    start();
    return *this;
}

void CubicMotion::update(double elapsed) {
    Motion::update(elapsed);
    double t = scale;
    double t3 = t * t * t;
    double t2x3 = t * (3 * t);
    // The cubic is expanded into powers of t; at t = 1 the control terms cancel and only the end
    // point remains, at t = 0 only the start.
    x = t3 * (3 * (_aX - _bX) + _toX - _fromX) + t2x3 * (_fromX - 2 * _aX + _bX) + 3 * t * (_aX - _fromX) +
        _fromX;
    y = t3 * (3 * (_aY - _bY) + _toY - _fromY) + t2x3 * (_fromY - 2 * _aY + _bY) + 3 * t * (_aY - _fromY) +
        _fromY;
    if (finished) postUpdate();
}

// --- CircularMotion

CircularMotion& CircularMotion::setMotion(double centerX, double centerY, double radius, double angle,
                                          bool clockwise, double durationOrSpeed, bool useDuration) {
    // The negative divisor flips the sign because y grows downwards: 90 becomes -π/2, whose sine
    // of -1 puts the point one radius above the centre.
    this->angle = _angleStart = angle * PI / -180;
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    _angleFinish = clockwise ? TWO_PI : -TWO_PI;
    x = _radius * std::cos(this->angle) + _centerX;
    y = _radius * std::sin(this->angle) + _centerY;
    duration = useDuration ? durationOrSpeed : (_radius * TWO_PI) / durationOrSpeed;
    start();
    return *this;
}

void CircularMotion::update(double elapsed) {
    Motion::update(elapsed);
    // _angleFinish is the signed sweep, not an end angle: starting at 90 degrees clockwise, a
    // scale of 0.25 gives -π/2 + π/2 = 0, right of the centre.
    angle = _angleFinish * scale + _angleStart;
    x = _radius * std::cos(angle) + _centerX;
    y = _radius * std::sin(angle) + _centerY;
    if (finished) postUpdate();
}

double CircularMotion::get_circumference() const { return TWO_PI * _radius; }

}  // namespace quorvane::tweens::motion
