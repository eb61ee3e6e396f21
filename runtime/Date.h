#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// A point in time as milliseconds since 1 January 1970 (UTC); texts use the local time zone.
struct Date {
    /// Milliseconds since 1 January 1970, UTC; fractions are kept.
    double ms = 0;

    /// The current time, to the millisecond.
    static Date now();
    /// "YYYY-MM-DD HH:MM:SS" in local time; none when the text is not of that form.
    static std::optional<Date> parse(std::string_view text);
    /// The local time as "YYYY-MM-DD HH:MM:SS".
    std::string toString() const;

    /// The same millisecond (ms compared exactly).
    friend bool operator==(const Date& a, const Date& b) { return a.ms == b.ms; }
};

}  // namespace runtime
