#pragma once

namespace kit::text {

/// NONE keeps the field's box as set; LEFT grows or shrinks it to the text, keeping its left edge
/// (and, with word wrap on, its width).
enum class TextFieldAutoSize { NONE, LEFT };

inline const char* toString(TextFieldAutoSize mode) {
    return mode == TextFieldAutoSize::LEFT ? "left" : "none";
}

}  // namespace kit::text
