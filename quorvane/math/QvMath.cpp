/*
 * Clamps, wraps, interpolates, rounds and compares plain numbers, and approximates sines cheaply.
 * No state is kept between calls, so they may come in any order. An optional bound that is absent
 * does not limit on that side. Integer sums go through the runtime's wrapping helpers, because
 * signed overflow is undefined in plain C++.
 */
#include "quorvane/math/QvMath.h"

#include <string>

#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"
#include "runtime/Std.h"

namespace quorvane::math {

// Shifts the wanted digits left of the point, rounds, and shifts back: 1.25 at precision 1 becomes
// 12.5, then 13, then 1.3. A precision of 0 or less rounds to a whole number.
double QvMath::roundDecimal(double value, int precision) {
    double mult = 1;
    for (int i = 0; i < precision; ++i) mult *= 10;
    return runtime::roundHalfUp(value * mult) / mult;
}

// max is applied last, so it wins when the bounds cross: 5 with min 8 and max 3 gives 3.
double QvMath::bound(double value, std::optional<double> min, std::optional<double> max) {
    double lowerBound = (min && value < *min) ? *min : value;
    return (max && lowerBound > *max) ? *max : lowerBound;
}

double QvMath::lerp(double a, double b, double ratio) { return a + (b - a) * ratio; }

// Compounds a per-frame ratio meant for 60 frames a second over the real time: 0.5 stays 0.5 for
// 1/60 s and becomes 0.75 for 1/30 s.
double QvMath::getElapsedLerp(double lerp, double elapsed) { return 1 - std::pow(1 - lerp, elapsed * 60); }

bool QvMath::inBounds(double value, std::optional<double> min, std::optional<double> max) {
    return (!min || value >= *min) && (!max || value <= *max);
}

bool QvMath::isOdd(double n) { return (runtime::toInt(n) & 1) != 0; }

bool QvMath::isEven(double n) { return (runtime::toInt(n) & 1) == 0; }

int QvMath::numericComparison(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

bool QvMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY && pointY <= rectY + rectHeight;
}

bool QvMath::pointInQvRect(double pointX, double pointY, const QvRect* rect) {
    return pointInCoordinates(pointX, pointY, rect->x, rect->y, rect->width, rect->height);
}

bool QvMath::pointInRectangle(double pointX, double pointY, const kit::geom::Rectangle& rect) {
    return pointX >= rect.x && pointX <= rect.get_right() && pointY >= rect.y && pointY <= rect.get_bottom();
}

int QvMath::maxAdd(int value, int amount, int max, int min) {
    int sum = runtime::wrapAdd(value, amount);
    if (sum > max) return max;
    if (sum < min) return min;
    return sum;
}

// Both ends belong to the range, hence the + 1. With 0 to 3 the range is 4: 5 wraps to 1, while -1
// is first lifted by one range to 3, since % would keep a negative sign.
int QvMath::wrap(int value, int min, int max) {
    int range = runtime::wrapAdd(runtime::wrapSub(max, min), 1);
    if (value < min) {
        double lift = static_cast<double>(runtime::wrapSub(min, value)) / range + 1;
        value = runtime::wrapAdd(value, runtime::wrapMul(range, runtime::toInt(lift)));
    }
    // The range is 0 when max is min - 1. The lift above divides in double, so it cannot trap
    // before this check.
    if (range == 0) throw runtime::Error("Mod by 0 Error.");
    int offset = runtime::wrapSub(value, min);
    // A range of -1 divides exactly; spelling it out keeps INT_MIN % -1 from trapping.
    int rem = range == -1 ? 0 : offset % range;
    return runtime::wrapAdd(min, rem);
}

// Nothing is clamped: from 0..10 to 100..200, 5 gives 150 and 15 gives 250.
double QvMath::remapToRange(double value, double start1, double end1, double start2, double end2) {
    return start2 + ((end2 - start2) / (end1 - start1)) * (value - start1);
}

double QvMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double QvMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

int QvMath::getDecimals(double n) {
    std::string text = runtime::Std::floatText(n);
    std::size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    std::size_t end = text.find('.', dot + 1);
    if (end == std::string::npos) end = text.size();
    return static_cast<int>(end - dot - 1);
}

bool QvMath::equal(double aValueA, double aValueB, double aDiff) {
    return std::abs(aValueA - aValueB) <= aDiff;
}

// Zero counts as positive, so sameSign(0, 5) holds and sameSign(0, -5) does not.
int QvMath::signOf(double n) { return n < 0 ? -1 : 1; }

bool QvMath::sameSign(double a, double b) { return signOf(a) == signOf(b); }

double QvMath::fastSin(double n) {
    n *= 0.3183098862;
    if (n > 1) {
        // One unit is now half a turn. Clearing the low bit removes only whole turns: 2.5 loses 2
        // and leaves 0.5, while 1.5 also loses 2 and leaves -0.5.
        n -= runtime::toInt(std::ceil(n)) & ~1;
    } else if (n < -1) {
        n += runtime::toInt(std::ceil(-n)) & ~1;
    }
    // The two polynomials mirror each other around 0: 0.5 gives 1 and -0.5 gives -1.
    if (n > 0) return n * (3.1 + n * (0.5 + n * (-7.2 + n * 3.6)));
    return n * (3.1 - n * (0.5 + n * (7.2 + n * 3.6)));
}

double QvMath::fastCos(double n) { return fastSin(n + 1.570796327); }

double QvMath::sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

int QvMath::maxInt(int a, int b) { return a >= b ? a : b; }

int QvMath::minInt(int a, int b) { return a <= b ? a : b; }

int QvMath::absInt(int n) { return n < 0 ? runtime::wrapNeg(n) : n; }

// floor keeps the result from going negative where % would: -1 mod 3 has k = -1 and gives 2. The
// sign of b is ignored.
double QvMath::mod(double a, double b) {
    double divisor = std::abs(b);
    int k = runtime::toInt(std::floor(a / divisor));
    return a - k * divisor;
}

}  // namespace quorvane::math
