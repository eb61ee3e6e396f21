#pragma once

namespace kit::text {

/// Horizontal alignment of a paragraph. The numeric codes are part of the kit's interface: the
/// engine converts its own alignment names to and from them.
enum class TextFormatAlign : int { CENTER = 0, END = 1, JUSTIFY = 2, LEFT = 3, RIGHT = 4, START = 5 };

inline const char* toString(TextFormatAlign align) {
    switch (align) {
        case TextFormatAlign::CENTER:
            return "center";
        case TextFormatAlign::END:
            return "end";
        case TextFormatAlign::JUSTIFY:
            return "justify";
        case TextFormatAlign::LEFT:
            return "left";
        case TextFormatAlign::RIGHT:
            return "right";
        case TextFormatAlign::START:
            return "start";
    }
    return "left";
}

}  // namespace kit::text
