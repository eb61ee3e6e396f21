/*
 * Keeps the formats of a text as adjoining runs and edits them by character range. apply and
 * replace first cut the runs at both ends of the range, so that each run lies wholly inside or
 * outside it, then work on whole runs and join neighbours that became equal.
 */
#include "kit/text/FormatRuns.h"

namespace kit::text {

void FormatRuns::reset(int length, const TextFormat& format) {
    runs_.clear();
    if (length > 0) runs_.push_back({0, length, format});
}

std::size_t FormatRuns::split(int pos) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        if (r.begin == pos) return i;
        if (r.begin < pos && pos < r.end) {
            // Splitting [0, 10) at 4 leaves [0, 4), puts [4, 10) behind it and answers 1. The run
            // is shortened before the insertion, which invalidates the reference r.
            Run tail{pos, r.end, r.format};
            r.end = pos;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
    }
    return runs_.size();
}

void FormatRuns::coalesce() {
    std::vector<Run> out;
    out.reserve(runs_.size());
    for (auto& r : runs_) {
        if (r.begin >= r.end) continue;
        if (!out.empty() && out.back().format == r.format) {
            out.back().end = r.end;
        } else {
            out.push_back(std::move(r));
        }
    }
    runs_ = std::move(out);
}

void FormatRuns::apply(const TextFormat& format, int begin, int end) {
    if (begin >= end) return;
    const std::size_t first = split(begin);
    // This cut lies behind begin, so the index in first stays right.
    split(end);
    for (std::size_t i = first; i < runs_.size() && runs_[i].begin < end; ++i) runs_[i].format.merge(format);
    coalesce();
}

void FormatRuns::replace(int begin, int end, int inserted, const TextFormat& format) {
    const int removed = end - begin;
    split(begin);
    split(end);
    std::vector<Run> out;
    out.reserve(runs_.size() + 1);
    bool placed = false;
    for (auto& r : runs_) {
        if (r.end <= begin) {
            out.push_back(std::move(r));
            continue;
        }
        if (!placed) {
            if (inserted > 0) out.push_back({begin, begin + inserted, format});
            placed = true;
        }
        if (r.begin >= end) {
            // Replacing [2, 5) by one character moves a later run [5, 9) by -2 to [3, 7). Runs
            // inside the range are dropped.
            r.begin += inserted - removed;
            r.end += inserted - removed;
            out.push_back(std::move(r));
        }
    }
    // No run lay behind begin: the characters are added at the end of the text or to an empty one.
    if (!placed && inserted > 0) out.push_back({begin, begin + inserted, format});
    runs_ = std::move(out);
    coalesce();
}

TextFormat FormatRuns::common(int begin, int end, const TextFormat& fallback) const {
    if (begin >= end || runs_.empty()) return fallback;
    bool first = true;
    TextFormat result;
    for (const Run& r : runs_) {
        if (r.end <= begin || r.begin >= end) continue;
        if (first) {
            result = r.format;
            first = false;
        } else {
            result = TextFormat::common(result, r.format);
        }
    }
    // Still first when no run meets the range.
    return first ? fallback : result;
}

}  // namespace kit::text
