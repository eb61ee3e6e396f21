/*
 * Allocates each style's kind and offsets as one immutable value and renders styles as text.
 * Copying a style copies only the pointer, so a copy stays equal to its source.
 */
#include "quorvane/text/QvTextBorderStyle.h"

#include "runtime/Std.h"

namespace quorvane::text {

QvTextBorderStyle::QvTextBorderStyle(Kind kind, double offsetX, double offsetY)
    : value(std::make_shared<const Value>(Value{kind, offsetX, offsetY})) {}

QvTextBorderStyle QvTextBorderStyle::SHADOW_XY(double offsetX, double offsetY) {
    return QvTextBorderStyle(Kind::SHADOW_XY, offsetX, offsetY);
}

std::string QvTextBorderStyle::toString() const {
    switch (value->kind) {
        case Kind::NONE:
            return "NONE";
        case Kind::SHADOW:
            return "SHADOW";
        case Kind::SHADOW_XY:
            return "SHADOW_XY(" + runtime::Std::floatText(value->offsetX) + "," +
                   runtime::Std::floatText(value->offsetY) + ")";
        case Kind::OUTLINE:
            return "OUTLINE";
        case Kind::OUTLINE_CARDINAL:
            return "OUTLINE_CARDINAL";
        case Kind::OUTLINE_FAST:
            return "OUTLINE_FAST";
    }
    // Reached only when the kind holds a number outside the enum; with no default in the switch,
    // this keeps a return on every path.
    return "NONE";
}

}  // namespace quorvane::text
