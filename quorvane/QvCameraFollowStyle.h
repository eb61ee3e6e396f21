/*
 * Lists the ways a camera can follow its target and gives each one's name as text, spelled exactly
 * as its enumerator.
 */
#pragma once

namespace quorvane {

/// How a camera follows its target; each style has its own deadzone.
enum class QvCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

inline const char* toString(QvCameraFollowStyle style) {
    switch (style) {
        case QvCameraFollowStyle::LOCKON:
            return "LOCKON";
        case QvCameraFollowStyle::PLATFORMER:
            return "PLATFORMER";
        case QvCameraFollowStyle::TOPDOWN:
            return "TOPDOWN";
        case QvCameraFollowStyle::TOPDOWN_TIGHT:
            return "TOPDOWN_TIGHT";
        case QvCameraFollowStyle::SCREEN_BY_SCREEN:
            return "SCREEN_BY_SCREEN";
        case QvCameraFollowStyle::NO_DEAD_ZONE:
            return "NO_DEAD_ZONE";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

}  // namespace quorvane
