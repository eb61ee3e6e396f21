/*
 * Converts numbers to text and back under rules that ignore the user's locale: floating-point
 * output goes through std::to_chars, and parseFloat hands strtod_l an explicit "C" locale. The
 * other float formatters fall back on or build upon floatText, so they share its notation. Parsing
 * is lenient in parseInt, parseFloat and readDecimal, which stop at the first character they
 * cannot use, and strict in parseInt64, which takes the whole trimmed text or throws.
 */
#include "runtime/Std.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/Error.h"

namespace runtime::Std {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // 99 exceeds both bases parseInt uses, so any other character fails its digit test.
    return 99;
}

// The "C" locale, so that number texts never follow the user's locale settings.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

std::string floatText(double v) {
    if (std::isnan(v)) return "nan";  // the sign of a NaN carries no meaning
    char buf[32];
    // The longest result, such as "-1.23456789012345e-308", has 22 characters and fits the buffer.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

std::string exactFloatText(double v) {
    std::string text = floatText(v);
    // NaN never equals itself, so without the isfinite test it would go on to the 17-digit form.
    // 0.1 reads back equal from "0.1" and stays short.
    if (!std::isfinite(v) || parseFloat(text) == v) return text;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, res.ptr);
}

std::string intText(int v) { return std::to_string(v); }

double roundDecimal(double value, int decimals) {
    double m = 1;
    for (int i = 0; i < decimals; ++i) m *= 10;
    // For 1.23456 at 3 decimals: 1234.56 + 0.5 is 1235.06, floored to 1235, divided to 1.235.
    return std::floor(value * m + 0.5) / m;
}

std::string debugText(double value, int decimals) { return floatText(roundDecimal(value, decimals)); }

std::string fixedText(double value, int decimals) {
    std::string prefix;
    if (value < 0) prefix = "-";
    double magnitude = std::fabs(value);
    if (magnitude < 1) prefix += "0";
    double m = 1;
    for (int i = 0; i < decimals; ++i) m *= 10;
    // The surplus decimals are cut, not rounded: 1.2345 at 2 decimals becomes 123, later split
    // into "1" and "23".
    double scaled = std::trunc(magnitude * m);
    std::string digits;
    if (std::isfinite(scaled)) {
        // The largest double has 309 digits before the point, so 400 characters hold any finite
        // value.
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::fixed, 0);
        digits.assign(buf, res.ptr);
    } else {
        digits = floatText(scaled);
    }
    std::size_t p = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    // When the digits only fill the fraction, the whole part stays empty and the prefix supplies
    // the "0": 0.5 at 2 decimals scales to "50", giving "0" + "." + "50".
    std::string whole = digits.size() > p ? digits.substr(0, digits.size() - p) : std::string();
    std::string fraction = digits.size() > p ? digits.substr(digits.size() - p) : digits;
    // Leading zeros of the fraction are lost in the scaled integer: 0.05 at 2 decimals scales to 5.
    if (fraction.size() < p) fraction.insert(0, p - fraction.size(), '0');
    return prefix + whole + "." + fraction;
}

std::string hexText(std::uint32_t value, int minDigits, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The body runs once even for 0, which therefore gives "0" and not an empty text. Digits come
    // lowest first, hence the insertion at the front.
    do {
        out.insert(out.begin(), digits[value & 15]);
        value >>= 4;
    } while (value);
    while (static_cast<int>(out.size()) < minDigits) out.insert(out.begin(), '0');
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t base = 10;
    bool digits = false;
    // "0x" selects hexadecimal only when something follows it; its "0" alone still reads as 0.
    if (i + 2 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
        digits = true;
    }
    std::uint32_t value = 0;  // unsigned arithmetic wraps modulo 2^32 as the cut asks
    for (; i < n; ++i) {
        int d = digitValue(text[i]);
        // The base decides where reading ends: "12a" stops at "a" (value 10) in decimal, while
        // "0x12a" takes it in.
        if (d >= static_cast<int>(base)) break;
        value = value * base + static_cast<std::uint32_t>(d);
        digits = true;
    }
    if (!digits) return std::nullopt;
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

double parseFloat(std::string_view text) {
    std::string copy(text);  // strtod needs a terminated text
    const char* start = copy.c_str();
    char* end = nullptr;
    locale_t loc = cLocale();
    double v = loc ? strtod_l(start, &end, loc) : std::strtod(start, &end);
    // strtod also answers 0 when it reads nothing; only the unmoved end pointer tells that apart
    // from a real "0".
    if (end == start) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// Leaves pos on the character that stopped it, so calls can be chained: "12,-3" from 0 gives 12
// with pos 2, and the caller must step over the comma before the next call, which would otherwise
// give 0 and not move.
int readDecimal(std::string_view text, std::size_t& pos) {
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<std::uint32_t>(text[pos] - '0');
        ++pos;
    }
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

std::int64_t parseInt64(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    text = text.substr(b, e - b);
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) throw Error("NumberFormatError");
    // All characters are checked before any arithmetic, so a long text with a stray letter reports
    // a format error and not an overflow.
    for (char c : text)
        if (c < '0' || c > '9') throw Error("NumberFormatError");
    // Accumulate the magnitude as unsigned so that INT64_MIN's magnitude still fits.
    const std::uint64_t limit = negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX);
    std::uint64_t value = 0;
    for (char c : text) {
        auto d = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, as value * 10 + d could pass the limit. With limit
        // 9223372036854775807 and value 922337203685477580, a final 7 is accepted and an 8 throws.
        if (value > (limit - d) / 10)
            throw Error(negative ? "NumberFormatError: Underflow" : "NumberFormatError: Overflow");
        value = value * 10 + d;
    }
    // The magnitude of INT64_MIN does not fit a signed 64-bit integer, so it cannot be cast and
    // then negated like the others.
    if (negative)
        return value == std::uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(value);
    return static_cast<std::int64_t>(value);
}

}  // namespace runtime::Std
