#pragma once

#include <optional>
#include <string>

namespace quorvane::graphics::atlas {

/// The repeat count of a frame tag, a number in a text; absent means repeat for ever.
class AseAtlasTagRepeat {
public:
    using Value = std::optional<std::string>;

    static std::optional<int> toInt(const Value& repeat);
    static bool get_loops(const Value& repeat);
};

}  // namespace quorvane::graphics::atlas
