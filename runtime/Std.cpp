#include "runtime/Std.h"

#include <charconv>
#include <cmath>

namespace runtime::Std {

std::string floatText(double v) {
    if (std::isnan(v)) return "nan";  // the sign of a NaN carries no meaning
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

std::string intText(int v) { return std::to_string(v); }

}  // namespace runtime::Std
