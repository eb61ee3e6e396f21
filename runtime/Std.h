#pragma once

#include <string>

namespace runtime::Std {

// The run time's text of a double: printf's "%.15g" (at most 15 significant digits, no trailing zeros,
// no decimal point for whole values, exponent form below 1e-4 and from 1e15 on: 1e+21, 1.5e-07),
// independent of the C locale. NaN is "nan", the infinities "inf" and "-inf", negative zero "-0".
std::string floatText(double v);

// An integer in plain decimal.
std::string intText(int v);

}  // namespace runtime::Std
