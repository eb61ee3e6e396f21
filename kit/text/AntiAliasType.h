#pragma once

namespace kit::text {

/// NORMAL draws smooth, unhinted glyphs. ADVANCED hints them by the field's sharpness; at full
/// sharpness glyphs are drawn without anti-aliasing, which keeps pixel fonts crisp.
enum class AntiAliasType { NORMAL, ADVANCED };

inline const char* toString(AntiAliasType type) {
    return type == AntiAliasType::ADVANCED ? "advanced" : "normal";
}

}  // namespace kit::text
