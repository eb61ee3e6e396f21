#pragma once

#include <string>

namespace quorvane::util {

/// Where something sits along the vertical axis; the position is the enumerator's value.
enum class QvVerticalAlign { TOP = 0, CENTER = 1, BOTTOM = 2 };

inline std::string toString(QvVerticalAlign align) {
    switch (align) {
        case QvVerticalAlign::TOP:
            return "TOP";
        case QvVerticalAlign::CENTER:
            return "CENTER";
        case QvVerticalAlign::BOTTOM:
            return "BOTTOM";
    }
    return "";
}

}  // namespace quorvane::util
