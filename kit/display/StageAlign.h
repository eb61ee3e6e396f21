/*
 * Turns a stage alignment into its short text, made of the initials of the edges it touches with
 * the vertical edge first, so BOTTOM_RIGHT gives "BR" and CENTER gives an empty text.
 */
#pragma once

namespace kit::display {

/// Where the stage sits in the window. toString gives the kit's text ("TL").
enum class StageAlign { BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT };

inline const char* toString(StageAlign a) {
    switch (a) {
        case StageAlign::BOTTOM:
            return "B";
        case StageAlign::BOTTOM_LEFT:
            return "BL";
        case StageAlign::BOTTOM_RIGHT:
            return "BR";
        case StageAlign::CENTER:
            return "";
        case StageAlign::LEFT:
            return "L";
        case StageAlign::RIGHT:
            return "R";
        case StageAlign::TOP:
            return "T";
        case StageAlign::TOP_LEFT:
            return "TL";
        case StageAlign::TOP_RIGHT:
            return "TR";
    }
    // Reached just by a value outside the enumerators, such as a cast integer.
    return "";
}

}  // namespace kit::display
