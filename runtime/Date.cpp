/*
 * Converts between points in time and fixed-width local-time text. Parsing fills a calendar
 * structure that mktime turns into seconds, and toString goes the other way through localtime_r,
 * dropping the milliseconds.
 */
#include "runtime/Date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace runtime {

Date Date::now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date{static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count())};
}

std::optional<Date> Date::parse(std::string_view text) {
    // Fixed positions: digits everywhere except the separators at 4, 7, 10, 13 and 16.
    if (text.size() != 19) return std::nullopt;
    static constexpr char separators[6] = {0, '-', '-', ' ', ':', ':'};
    int fields[6] = {};
    const int starts[6] = {0, 5, 8, 11, 14, 17};
    const int lengths[6] = {4, 2, 2, 2, 2, 2};
    for (int f = 0; f < 6; ++f) {
        if (f > 0 && text[static_cast<std::size_t>(starts[f] - 1)] != separators[f]) return std::nullopt;
        for (int i = 0; i < lengths[f]; ++i) {
            char c = text[static_cast<std::size_t>(starts[f] + i)];
            if (c < '0' || c > '9') return std::nullopt;
            // Builds the number digit by digit: "2024" passes through 2, 20 and 202 to 2024.
            fields[f] = fields[f] * 10 + (c - '0');
        }
    }
    std::tm tm{};
    tm.tm_year = fields[0] - 1900;
    tm.tm_mon = fields[1] - 1;
    tm.tm_mday = fields[2];
    tm.tm_hour = fields[3];
    tm.tm_min = fields[4];
    tm.tm_sec = fields[5];
    // A negative value lets mktime work out whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return Date{static_cast<double>(t) * 1000.0};
}

std::string Date::toString() const {
    // Floor rather than truncation keeps times before 1970 in the right second: -1 ms becomes
    // second -1, not 0.
    double seconds = std::floor(ms / 1000.0);
    // Beyond about 300 000 years the calendar fields no longer fit; such a date has no text.
    if (!(std::fabs(seconds) < 1e13)) return "Invalid Date";
    // NaN fails the negated comparison above too, so the cast gets only finite values of limited
    // size.
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "Invalid Date";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace runtime
