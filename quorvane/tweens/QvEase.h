#pragma once

namespace quorvane::tweens {

/// The stock ease functions: each maps the linear progress of a run to the eased progress. None
/// clamps its argument or result, and no end point is special-cased. The constants are writable
/// and read at every call, so assigning one reshapes every later call of the eases that use it.
class QvEase {
public:
    QvEase() = delete;

    static inline double PI2 = 0.5 * 3.141592653589793;
    /// For callers only; no ease reads it.
    static inline double EL = (3.141592653589793 + 3.141592653589793) / 0.45;
    static inline double B1 = 1 / 2.75;
    static inline double B2 = 2 / 2.75;
    static inline double B3 = 1.5 / 2.75;
    static inline double B4 = 2.5 / 2.75;
    static inline double B5 = 2.25 / 2.75;
    static inline double B6 = 2.625 / 2.75;
    static inline double ELASTIC_AMPLITUDE = 1;
    static inline double ELASTIC_PERIOD = 0.4;

    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);
    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

}  // namespace quorvane::tweens
