#pragma once

namespace quorvane::tweens {

/// The stock ease functions: each maps the linear progress of a run to the eased progress. None
/// clamps its argument or result, and no end point is special-cased. The constants are writable
/// and read at every call, so assigning one reshapes every later call of the eases that use it.
class QvEase {
public:
    QvEase() = delete;

    /// Half of pi, the sine eases' quarter turn.
    static inline double PI2 = 0.5 * 3.141592653589793;
    /// For callers only; no ease reads it.
    static inline double EL = (3.141592653589793 + 3.141592653589793) / 0.45;
    /// The first bounce's end, in the bounce eases.
    static inline double B1 = 1 / 2.75;
    /// The second bounce's end, in the bounce eases.
    static inline double B2 = 2 / 2.75;
    /// The second bounce's middle, in the bounce eases.
    static inline double B3 = 1.5 / 2.75;
    /// The third bounce's end, in the bounce eases.
    static inline double B4 = 2.5 / 2.75;
    /// The third bounce's middle, in the bounce eases.
    static inline double B5 = 2.25 / 2.75;
    /// The last bounce's middle, in the bounce eases.
    static inline double B6 = 2.625 / 2.75;
    /// How far the elastic eases overshoot.
    static inline double ELASTIC_AMPLITUDE = 1;
    /// How fast the elastic eases swing.
    static inline double ELASTIC_PERIOD = 0.4;

    /// No easing: the progress itself.
    static double linear(double t);
    /// Squared: slow at the start.
    static double quadIn(double t);
    /// Squared: slow at the end.
    static double quadOut(double t);
    /// Squared: slow at both ends.
    static double quadInOut(double t);
    /// Cubed: slow at the start.
    static double cubeIn(double t);
    /// Cubed: slow at the end.
    static double cubeOut(double t);
    /// Cubed: slow at both ends.
    static double cubeInOut(double t);
    /// To the fourth power: slow at the start.
    static double quartIn(double t);
    /// To the fourth power: slow at the end.
    static double quartOut(double t);
    /// To the fourth power: slow at both ends.
    static double quartInOut(double t);
    /// To the fifth power: slow at the start.
    static double quintIn(double t);
    /// To the fifth power: slow at the end.
    static double quintOut(double t);
    /// To the fifth power: slow at both ends.
    static double quintInOut(double t);
    /// The first half of a smooth step, stretched over the run.
    static double smoothStepIn(double t);
    /// The second half of a smooth step, stretched over the run.
    static double smoothStepOut(double t);
    /// A smooth step: gentle at both ends.
    static double smoothStepInOut(double t);
    /// The first half of a smoother step, stretched over the run.
    static double smootherStepIn(double t);
    /// The second half of a smoother step, stretched over the run.
    static double smootherStepOut(double t);
    /// A smoother step: gentler still at both ends.
    static double smootherStepInOut(double t);
    /// A quarter sine: slow at the start.
    static double sineIn(double t);
    /// A quarter sine: slow at the end.
    static double sineOut(double t);
    /// A half sine: slow at both ends.
    static double sineInOut(double t);
    /// Bounces before leaving the start.
    static double bounceIn(double t);
    /// Bounces on arriving at the end.
    static double bounceOut(double t);
    /// Bounces at both ends.
    static double bounceInOut(double t);
    /// A quarter circle: slow at the start.
    static double circIn(double t);
    /// A quarter circle: slow at the end.
    static double circOut(double t);
    /// Quarter circles: slow at both ends.
    static double circInOut(double t);
    /// Exponential: very slow at the start.
    static double expoIn(double t);
    /// Exponential: very slow at the end.
    static double expoOut(double t);
    /// Exponential: very slow at both ends.
    static double expoInOut(double t);
    /// Backs away from the start before setting off.
    static double backIn(double t);
    /// Overshoots the end and comes back.
    static double backOut(double t);
    /// Backs away at the start and overshoots the end.
    static double backInOut(double t);
    /// Swings about the start with growing swings before leaving it.
    static double elasticIn(double t);
    /// Overshoots the end and settles in shrinking swings.
    static double elasticOut(double t);
    /// Elastic at both ends.
    static double elasticInOut(double t);
};

}  // namespace quorvane::tweens
