#pragma once

#include <string>

namespace quorvane::util {

/// Where something sits along the horizontal axis; the position is the enumerator's value.
enum class QvHorizontalAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

inline std::string toString(QvHorizontalAlign align) {
    switch (align) {
        case QvHorizontalAlign::LEFT:
            return "LEFT";
        case QvHorizontalAlign::CENTER:
            return "CENTER";
        case QvHorizontalAlign::RIGHT:
            return "RIGHT";
    }
    return "";
}

}  // namespace quorvane::util
