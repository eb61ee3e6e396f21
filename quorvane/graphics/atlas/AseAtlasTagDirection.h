#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics::atlas {

/// The play direction of a frame tag, as its text; compared exactly, capitals counting.
class AseAtlasTagDirection {
public:
    /// The direction text as read from the tag; none when the field is absent.
    using Value = std::optional<std::string>;

    static constexpr const char* FORWARD = "forward";                    ///< First frame to last.
    static constexpr const char* REVERSE = "reverse";                    ///< Last frame to first.
    static constexpr const char* PINGPONG = "pingpong";                  ///< Forward, then back.
    static constexpr const char* PINGPONG_REVERSE = "pingpong_reverse";  ///< Backward, then forward again.

    /// True for forward and pingpong, which both start at the first frame; false for an absent value.
    static bool isForward(const Value& direction);
    /// Everything that is not forward, an absent value included.
    static bool isReverse(const Value& direction) { return !isForward(direction); }
    /// True for pingpong and pingpong_reverse, which turn round at the end instead of starting over.
    static bool isPingPong(const Value& direction);
};

}  // namespace quorvane::graphics::atlas
