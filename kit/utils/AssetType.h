#pragma once

namespace kit::utils {

/// The kinds of asset a library lists; a type is carried as its text.
struct AssetType {
    /// The type texts of a manifest. BINARY asked for matches every asset, since every file reads as bytes.
    ///@{
    static constexpr const char* BINARY = "BINARY";
    static constexpr const char* FONT = "FONT";
    static constexpr const char* IMAGE = "IMAGE";
    static constexpr const char* SOUND = "SOUND";
    static constexpr const char* TEXT = "TEXT";
    ///@}
};

}  // namespace kit::utils
