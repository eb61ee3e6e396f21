#pragma once

#include <memory>

#include "quorvane/tweens/QvTween.h"

namespace quorvane {
class QvObject;
}

namespace quorvane::tweens::motion {

/// Moves one object by placing it (never through velocity) and holds it immovable while attached;
/// onEnd gives its flag back. During a run the object shows the point of the previous update.
class Motion : public QvTween {
public:
    /// A motion of the options' kind, ease, callbacks and delays, answering to the manager (none: the
    /// global one); the manager's factories make one.
    explicit Motion(QvTweenOptionSet* options = nullptr,
                    const std::shared_ptr<QvTweenManager>& manager = nullptr)
        : QvTween(options, manager) {}

    /// Attaches the object to place: remembers its immovable flag and holds it immovable until onEnd.
    /// Null attaches none, and the motion only moves x and y.
    Motion& setObject(const std::shared_ptr<QvObject>& object);
    void update(double elapsed) override;
    /// Puts the object's corner at (x, y); each motion calls it after computing the point.
    void postUpdate();
    void onEnd() override;
    /// Does not give the immovable flag back.
    void destroy() override;
    /// The object's own motion, for no field or the fields "x" and "y".
    bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field) override;

    /// The x the motion has reached, where the object's corner goes.
    double x = 0;
    /// The y the motion has reached, where the object's corner goes.
    double y = 0;
    std::shared_ptr<QvObject> _object;
    bool _wasObjectImmovable = false;
};

/// The closed-form arc length of a quadratic curve; where it has no finite value (a control point on
/// the chord) the length is summed over short chords instead.
double quadraticLength(double fromX, double fromY, double controlX, double controlY, double toX, double toY);

/// Moves an object along the straight line from one point to another.
class LinearMotion : public Motion {
public:
    using Motion::Motion;

    /// The line from (fromX, fromY) to (toX, toY), in durationOrSpeed seconds or (useDuration false)
    /// at that many pixels a second; starts the tween.
    LinearMotion& setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                            bool useDuration = true);
    void update(double elapsed) override;
    /// The length of the line in pixels.
    double get_distance();

    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    double _distance = -1;
};

/// Moves an object along a quadratic curve from one point to another, pulled towards a control point.
class QuadMotion : public Motion {
public:
    using Motion::Motion;

    /// The curve from (fromX, fromY) to (toX, toY) pulled towards (controlX, controlY), in
    /// durationOrSpeed seconds or (useDuration false) at that many pixels a second along it; starts
    /// the tween.
    QuadMotion& setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                          double toY, double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;
    /// The length of the curve from the current point, measured on first use.
    double get_distance();

    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;
};

/// Moves an object along a cubic curve from one point to another, shaped by two control points.
class CubicMotion : public Motion {
public:
    using Motion::Motion;

    /// The curve from (fromX, fromY) to (toX, toY) shaped by (aX, aY) and then (bX, bY), over duration
    /// seconds (its length is not measured, so there is no speed form); starts the tween.
    CubicMotion& setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY, double toX,
                           double toY, double duration);
    void update(double elapsed) override;

    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;
};

/// One full turn; angles in radians, growing clockwise on screen (y grows downwards).
class CircularMotion : public Motion {
public:
    using Motion::Motion;

    /// The start angle is in degrees, 90 straight above the centre.
    CircularMotion& setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                              double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;
    /// The circle's length, 2π × radius, in pixels.
    double get_circumference() const;

    /// The angle reached, in radians, growing clockwise on screen.
    double angle = 0;
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    double _angleFinish = 0;
};

}  // namespace quorvane::tweens::motion
