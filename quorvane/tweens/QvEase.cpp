/*
 * Turns linear progress into eased progress with closed formulas, so a call depends only on its
 * argument and the constants it reads. The power, circle, back and bounce families start from an
 * "in" curve near 0; the "out" form is that curve turned half round, 1 - in(1 - t), and the
 * "in-out" form joins half-size copies at 0.5. The exponential and elastic in and out forms stop
 * about 0.001 short of an end value, which QvTween::update hides by setting its last scale to
 * exactly 0 or 1.
 */
#include "quorvane/tweens/QvEase.h"

#include <cmath>

namespace quorvane::tweens {

namespace {
constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = PI + PI;

double smoothStep(double t) { return (-2 * t + 3) * (t * t); }
double smootherStep(double t) { return ((6 * t - 15) * t + 10) * (t * (t * t)); }
}  // namespace

double QvEase::linear(double t) { return t; }
double QvEase::quadIn(double t) { return t * t; }
double QvEase::quadOut(double t) { return (t - 2) * -t; }
// Both halves give 0.5 at the middle, so the join shows no jump: 0.25 gives 0.125 and 0.75 gives
// 0.875.
double QvEase::quadInOut(double t) {
    if (t <= 0.5) return t * t * 2;
    double u = t - 1;
    return 1 - u * u * 2;
}
double QvEase::cubeIn(double t) { return t * t * t; }
double QvEase::cubeOut(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double QvEase::cubeInOut(double t) {
    if (t <= 0.5) return t * (t * t) * 4;
    double u = t - 1;
    return u * (u * u) * 4 + 1;
}
double QvEase::quartIn(double t) { return t * t * t * t; }
double QvEase::quartOut(double t) {
    double u = t - 1;
    return 1 - u * u * u * u;
}
double QvEase::quartInOut(double t) {
    if (t <= 0.5) return t * (t * t * t) * 8;
    double v = t * 2 - 2;
    return (1 - v * v * v * v) * 0.5 + 0.5;
}
double QvEase::quintIn(double t) { return t * t * t * t * t; }
double QvEase::quintOut(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}
double QvEase::quintInOut(double t) {
    double s = t * 2;
    if (s < 1) return s * (s * s * s * s) * 0.5;
    double u = s - 2;
    return (u * u * u * u * u + 2) * 0.5;
}
// The inner argument runs from 0 to 0.5, where the step reaches 0.5; doubling brings the end to 1.
// For 0.5 this gives 2 * 0.15625 = 0.3125.
double QvEase::smoothStepIn(double t) { return 2 * smoothStep(t * 0.5); }
double QvEase::smoothStepOut(double t) { return 2 * smoothStep(t * 0.5 + 0.5) - 1; }
double QvEase::smoothStepInOut(double t) { return smoothStep(t); }
double QvEase::smootherStepIn(double t) { return 2 * smootherStep(t * 0.5); }
double QvEase::smootherStepOut(double t) { return 2 * smootherStep(t * 0.5 + 0.5) - 1; }
double QvEase::smootherStepInOut(double t) { return smootherStep(t); }
double QvEase::sineIn(double t) { return 1 - std::cos(t * PI2); }
double QvEase::sineOut(double t) { return std::sin(t * PI2); }
double QvEase::sineInOut(double t) { return 0.5 - std::cos(t * PI) * 0.5; }
double QvEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Four parabolas that meet at height 1. 7.5625 is 2.75 squared, so it belongs with the 2.75 in B1
// to B6: changing one without the other opens jumps at the joins.
double QvEase::bounceOut(double t) {
    if (t < B1) return t * (7.5625 * t);
    double u;
    if (t < B2) {
        u = t - B3;
        return u * (7.5625 * u) + 0.75;
    }
    if (t < B4) {
        u = t - B5;
        return u * (7.5625 * u) + 0.9375;
    }
    u = t - B6;
    return u * (7.5625 * u) + 0.984375;
}
// Each half plays a whole bounce at double speed and half height.
double QvEase::bounceInOut(double t) {
    if (t < 0.5) return (1 - bounceOut(1 - 2 * t)) * 0.5;
    return (bounceOut(t * 2 - 1) + 1) * 0.5;
}
// Progress above 1 makes the root's argument negative and the result NaN.
double QvEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double QvEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double QvEase::circInOut(double t) {
    if (t <= 0.5) return (std::sqrt(1 - t * t * 4) - 1) * -0.5;
    double v = t * 2 - 2;
    return (std::sqrt(1 - v * v) + 1) * 0.5;
}
// Starts at 2^-10, about 0.00098, not at 0.
double QvEase::expoIn(double t) { return std::pow(2, (t - 1) * 10); }
double QvEase::expoOut(double t) { return 1 - std::pow(2, -10 * t); }
double QvEase::expoInOut(double t) {
    double u = t * 2 - 1;
    if (t < 0.5) return std::pow(2, u * 10) * 0.5;
    return (2 - std::pow(2, u * -10)) * 0.5;
}
// Dips to about -0.1 near t = 0.42, so the eased value leaves the 0 to 1 range.
double QvEase::backIn(double t) { return (2.70158 * t - 1.70158) * (t * t); }
double QvEase::backOut(double t) {
    double u = t - 1;
    return 1 - (-2.70158 * u - 1.70158) * (u * u);
}
double QvEase::backInOut(double t) {
    double s = t * 2;
    if (s < 1) return s * s * (2.70158 * s - 1.70158) * 0.5;
    double u = s - 2;
    return (1 - (-2.70158 * u - 1.70158) * (u * u)) * 0.5 + 0.5;
}
double QvEase::elasticIn(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    // Shifts the sine so the swing meets the end value: 0.1 for amplitude 1 and period 0.4. An
    // amplitude between 0 and 1 puts asin out of its domain and gives NaN.
    double d = p / TWO_PI * std::asin(1 / a);
    double u = t - 1;
    return -(std::sin((u - d) * TWO_PI / p) * (a * std::pow(2, u * 10)));
}
double QvEase::elasticOut(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    double d = p / TWO_PI * std::asin(1 / a);
    return 1 + a * std::pow(2, t * -10) * std::sin((t - d) * TWO_PI / p);
}
// Reads only the period; ELASTIC_AMPLITUDE has no effect here.
double QvEase::elasticInOut(double t) {
    double p = ELASTIC_PERIOD;
    double u = t - 0.5;
    double w = std::sin((u - 0.25 * p) * TWO_PI / p);
    if (t < 0.5) return w * std::pow(2, u * 10) * -0.5;
    return w * std::pow(2, u * -10) * 0.5 + 1;
}

}  // namespace quorvane::tweens
