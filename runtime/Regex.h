#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Error.h"

namespace runtime {

/// A match given up because it took more backtracking, nesting or stack than allowed: the subject,
/// not the pattern, is at fault. Callers that match outside text treat it as no match.
class RegexLimitError : public Error {
public:
    /// The message says that the match gave up and which limit it reached.
    using Error::Error;
};

/// A regular expression in PCRE2 syntax, compiled once when made; copies share the compiled pattern.
/// Patterns always work on UTF-8 text with Unicode properties (`\w`, `\s`, `\d` and case folding know all of
/// Unicode); invalid UTF-8 in a subject never matches a character but does not fail.
/// Flags: "i" ignores case, "m" makes ^ and $ match at line breaks, "s" lets . match line breaks,
/// "u" (UTF-8, always on) and "g": replace and split act on every match instead of the first.
/// Positions and lengths are byte offsets into the subject (see runtime::utf8 for code points).
class Regex {
public:
    /// Throws runtime::Error with PCRE2's message for a bad pattern or an unknown flag.
    explicit Regex(std::string_view pattern, std::string_view flags = "");

    /// The pattern as given.
    const std::string& pattern() const { return pattern_; }
    /// The flags as given.
    const std::string& flags() const { return flags_; }
    /// Whether the flags hold "g".
    bool global() const { return global_; }

    /// One match: group 0 is the whole match, 1.. the capturing groups. It keeps one copy of the
    /// subject's text that its groups cover, so it outlives the subject.
    class Match {
    public:
        std::size_t groupCount() const { return count_; }  ///< the pattern's groups, group 0 included
        /// Whether the group took part in the match; false also for a group the pattern lacks.
        bool matched(std::size_t group) const { return group < count_ && groups()[group].position != UNSET; }
        /// The group's text; empty for a group that did not take part.
        std::string str(std::size_t group = 0) const;
        std::size_t position(std::size_t group = 0) const;  ///< throws for a group that did not take part
        /// The group's length in bytes; throws as position does.
        std::size_t length(std::size_t group = 0) const;
        /// The byte offset just past the whole match.
        std::size_t end() const { return position(0) + length(0); }

    private:
        friend class Regex;
        static constexpr std::size_t UNSET = static_cast<std::size_t>(-1);
        struct Group {
            std::size_t position;  ///< in the subject; UNSET when the group did not take part
            std::size_t length;
        };
        /// The groups of most patterns fit in the match itself, so a match needs no allocation of
        /// its own beyond a text too long to be kept inline.
        static constexpr std::size_t INLINE_GROUPS = 6;
        const Group* groups() const { return count_ <= INLINE_GROUPS ? inline_.data() : more_.data(); }
        Group* groups() { return count_ <= INLINE_GROUPS ? inline_.data() : more_.data(); }
        const Group& taken(std::size_t group) const;
        std::size_t count_ = 0;
        std::array<Group, INLINE_GROUPS> inline_{};
        std::vector<Group> more_;  ///< every group, when they do not fit inline
        std::size_t textStart_ = 0;  ///< where `text_` stands in the subject
        std::string text_;          ///< the subject from the first group's start to the last one's end
    };

    /// Matching throws RegexLimitError when a subject exhausts the match limits, runtime::Error for
    /// any other failure.
    /// The first match that starts at or after byte offset `from` (the text before `from` still counts
    /// for look-behind and ^); none when there is none or `from` is past the end.
    std::optional<Match> search(std::string_view text, std::size_t from = 0) const;
    /// Whether the text holds a match anywhere.
    bool test(std::string_view text) const { return search(text).has_value(); }
    /// Every match, left to right and without overlap, whatever the "g" flag.
    std::vector<Match> matchAll(std::string_view text) const;

    /// The first match (every match with "g") replaced. In `replacement`, "$0" to "$9" stand for the
    /// groups' texts (empty when a group did not take part) and "$$" for "$".
    std::string replace(std::string_view text, std::string_view replacement) const;
    /// The same with each replacement made by a function of the match.
    std::string replace(std::string_view text, const std::function<std::string(const Match&)>& make) const;

    /// The pieces around the first match (every match with "g"). An empty match at the very start or
    /// end of the text does not split.
    std::vector<std::string> split(std::string_view text) const;

private:
    struct Code;
    /// Calls `visit` with each match (a Match&&) from byte offset `start` on (only the first
    /// without `all`); stops when `visit` answers false.
    template <class Visit>
    void forEach(std::string_view text, std::size_t start, bool all, Visit&& visit) const;

    std::string pattern_;
    std::string flags_;
    bool global_ = false;
    std::shared_ptr<Code> code_;
};

}  // namespace runtime
