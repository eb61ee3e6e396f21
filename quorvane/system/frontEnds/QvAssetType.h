#pragma once

#include <optional>
#include <string>

namespace quorvane::system::frontEnds {

/// Asset kinds, carried as plain strings: any string, and none, may stand for a type.
struct QvAssetType {
    /// "binary": raw bytes, read as a byte buffer.
    static constexpr const char* BINARY = "binary";
    /// "font": a font file.
    static constexpr const char* FONT = "font";
    /// "image": a picture, read as a bitmap.
    static constexpr const char* IMAGE = "image";
    /// "sound": a sound file, decoded whole.
    static constexpr const char* SOUND = "sound";
    /// "text": text, also the form XML and JSON assets are read in.
    static constexpr const char* TEXT = "text";

    /// The kit's name of the type ("IMAGE" for "image"), compared exactly; none for anything else.
    static std::optional<std::string> toKitType(const std::optional<std::string>& type);
};

}  // namespace quorvane::system::frontEnds
