#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics::atlas {

/// The play direction of a frame tag, as its text; compared exactly, capitals counting.
class AseAtlasTagDirection {
public:
    using Value = std::optional<std::string>;

    static constexpr const char* FORWARD = "forward";
    static constexpr const char* REVERSE = "reverse";
    static constexpr const char* PINGPONG = "pingpong";
    static constexpr const char* PINGPONG_REVERSE = "pingpong_reverse";

    static bool isForward(const Value& direction);
    /// Everything that is not forward, an absent value included.
    static bool isReverse(const Value& direction) { return !isForward(direction); }
    static bool isPingPong(const Value& direction);
};

}  // namespace quorvane::graphics::atlas
