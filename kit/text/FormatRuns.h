#pragma once

#include <vector>

#include "kit/text/TextFormat.h"

namespace kit::text {

/// The formats of a text as contiguous runs covering every character in order. Each run's format
/// has every field set (it starts from a field's complete default format and only merges).
class FormatRuns {
public:
    /// Characters [begin, end) of one format.
    struct Run {
        /// First character of the run.
        int begin = 0;
        /// Just past its last character.
        int end = 0;
        /// The format of those characters.
        TextFormat format;
    };

    /// One run of `format` over `length` characters (none for an empty text).
    void reset(int length, const TextFormat& format);
    /// Merges `format` into the characters [begin, end); callers have checked the range.
    void apply(const TextFormat& format, int begin, int end);
    /// Replaces the characters [begin, end) by `inserted` characters of `format`.
    void replace(int begin, int end, int inserted, const TextFormat& format);

    /// The fields shared by every character of [begin, end); `fallback` for an empty range.
    TextFormat common(int begin, int end, const TextFormat& fallback) const;

    /// The runs in text order, each starting where the one before ends.
    const std::vector<Run>& runs() const { return runs_; }
    /// Characters covered: the last run's end, 0 with no run.
    int length() const { return runs_.empty() ? 0 : runs_.back().end; }

private:
    /// Makes `pos` a run boundary; answers the index of the run starting there (or runs_.size()).
    std::size_t split(int pos);
    void coalesce();

    std::vector<Run> runs_;
};

}  // namespace kit::text
