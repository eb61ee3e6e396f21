#pragma once

namespace kit::text {

/// EMBEDDED fonts were registered by the program from font data; DEVICE fonts were found among
/// the fonts installed on the system.
enum class FontType { EMBEDDED, DEVICE };

inline const char* toString(FontType type) { return type == FontType::DEVICE ? "device" : "embedded"; }

}  // namespace kit::text
