/*
 * Names the styles a font can provide, regular, bold, italic or both at once, and gives a fixed
 * text for each.
 */
#pragma once

namespace kit::text {

enum class FontStyle { REGULAR, BOLD, ITALIC, BOLD_ITALIC };

inline const char* toString(FontStyle style) {
    switch (style) {
        case FontStyle::REGULAR:
            return "regular";
        case FontStyle::BOLD:
            return "bold";
        case FontStyle::ITALIC:
            return "italic";
        case FontStyle::BOLD_ITALIC:
            return "boldItalic";
    }
    // Reached only by a value outside the enumerators.
    return "regular";
}

}  // namespace kit::text
