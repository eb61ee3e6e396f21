#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every number-to-text and text-to-number rule of the system. Nothing else formats or parses numbers
// on its own, so all texts agree (debug strings, cache keys, CSV grids, save text, map files).
// None of these depend on the C locale.
namespace runtime::Std {

// ---- Numbers to text ----

/// The run time's text of a double: printf's "%.15g" (at most 15 significant digits, no trailing zeros,
/// no decimal point for whole values, exponent form with a sign and at least two digits when the decimal
/// exponent is below -4 or at least 15: 1e+21, 1.5e-07). NaN is "nan", the infinities "inf" and "-inf",
/// negative zero "-0".
std::string floatText(double v);

/// floatText when its digits read back as the same double, otherwise the 17 significant digits that
/// always do (1/3 gives "0.33333333333333331"): for texts that must bring a value back exactly.
std::string exactFloatText(double v);

/// An integer in plain decimal.
std::string intText(int v);

/// floor(value * m + 0.5) / m with m = 10 multiplied by itself `decimals` times (1 for 0 or fewer):
/// halves go up (-2.5 gives -2 at 0 decimals), 1.23456 at 3 decimals gives 1.235.
double roundDecimal(double value, int decimals);

/// The text of a number in a debug string or watch: roundDecimal, then floatText (0.1 + 0.2 at
/// 3 decimals gives "0.3", 2/3 gives "0.667", -0.0004 gives "0").
std::string debugText(double value, int decimals);

/// A number with a fixed count of decimals made from its scaled integer digits: "-" for a negative
/// value, "0" when its magnitude is below 1, the digits of trunc(|v| * 10^decimals) with a "." before
/// the last `decimals` of them, the fraction padded with leading zeros to `decimals` digits: (1.2345, 2)
/// gives "1.23", (0.5, 2) "0.50", (45, 1) "45.0", (-3.5, 2) "-3.50", (0, 2) "0.00", (0.05, 2) "0.05".
std::string fixedText(double value, int decimals = 2);

/// The low 32 bits of value in hexadecimal, at least minDigits digits (padded with "0").
std::string hexText(std::uint32_t value, int minDigits = 1, bool upperCase = true);

// ---- Text to numbers ----

/// The integer parse of text values: leading white space (codes 9 to 13 and 32) skipped, an optional
/// "+" or "-", "0x" or "0X" then hexadecimal digits, else decimal digits, read up to the first character
/// that cannot continue the number; the value is cut to 32 bits (two's complement, so "4294967295"
/// gives -1). None when no digit is read ("", "abc", "- 7"). "0x" followed by no hexadecimal digit
/// reads as the number 0 (its "0" is a digit).
std::optional<int> parseInt(std::string_view text);

/// The float parse: the standard text-to-double conversion of the longest valid prefix (leading white
/// space skipped; sign, decimal point, exponent, hexadecimal floats, "inf", "infinity" and "nan" in any
/// case). NaN when the text holds no number. Out-of-range values give an infinity or 0.
double parseFloat(std::string_view text);

/// Reads at `pos` an optional "-" (only as the very first character) and decimal digits in 32-bit
/// arithmetic, stopping at the first other character; no digits give 0. Moves `pos` past what it read.
int readDecimal(std::string_view text, std::size_t& pos);

/// A whole text as a 64-bit decimal integer: white space at both ends trimmed, an optional leading "-",
/// digits only. Throws runtime::Error "NumberFormatError" for any other character or no digit,
/// "NumberFormatError: Overflow" above the 64-bit range and "NumberFormatError: Underflow" below it.
std::int64_t parseInt64(std::string_view text);

}  // namespace runtime::Std
