#pragma once

namespace kit::display {

/// How the stage fits the window. toString gives the kit's text ("noScale").
enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };

inline const char* toString(StageScaleMode m) {
    switch (m) {
        case StageScaleMode::EXACT_FIT:
            return "exactFit";
        case StageScaleMode::NO_BORDER:
            return "noBorder";
        case StageScaleMode::NO_SCALE:
            return "noScale";
        case StageScaleMode::SHOW_ALL:
            return "showAll";
    }
    return "showAll";
}

}  // namespace kit::display
