#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace runtime {

/// 32-bit integer arithmetic wraps: computed in 64 bits, cut to the low 32 bits.
constexpr int wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }
constexpr int wrapAdd(int a, int b) { return wrap32(static_cast<std::int64_t>(a) + b); }
constexpr int wrapSub(int a, int b) { return wrap32(static_cast<std::int64_t>(a) - b); }
constexpr int wrapMul(int a, int b) {
    // The product of two 32-bit values can overflow int64 only for INT_MIN * INT_MIN, whose low bits are 0;
    // unsigned multiplication gives the same low 32 bits without that edge.
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr int wrapNeg(int a) { return wrap32(-static_cast<std::int64_t>(a)); }

/// The one double-to-int conversion: truncation toward zero, the low 32 bits (read as signed) of the value
/// truncated to 64 bits. NaN gives INT_MIN. Values outside the 64-bit range, the infinities among them,
/// truncate to the 64-bit "indefinite" value whose low 32 bits are 0, so they give 0.
inline int toInt(double v) {
    if (std::isnan(v)) return INT_MIN;
    constexpr double two63 = 9223372036854775808.0;
    if (!(v > -two63 && v < two63)) return 0;
    return wrap32(static_cast<std::int64_t>(v));
}

/// "Round" in the engine: halves go toward positive infinity (2.5 gives 3, -2.5 gives -2).
inline double roundHalfUp(double v) { return std::floor(v + 0.5); }

/// roundHalfUp converted with toInt.
inline int roundToInt(double v) { return toInt(roundHalfUp(v)); }

}  // namespace runtime
