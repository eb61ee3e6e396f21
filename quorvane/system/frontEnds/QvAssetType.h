#pragma once

#include <optional>
#include <string>

namespace quorvane::system::frontEnds {

/// Asset kinds, carried as plain strings: any string, and none, may stand for a type.
struct QvAssetType {
    static constexpr const char* BINARY = "binary";
    static constexpr const char* FONT = "font";
    static constexpr const char* IMAGE = "image";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* TEXT = "text";

    /// The kit's name of the type ("IMAGE" for "image"), compared exactly; none for anything else.
    static std::optional<std::string> toKitType(const std::optional<std::string>& type);
};

}  // namespace quorvane::system::frontEnds
