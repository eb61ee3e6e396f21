#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit::display {

/// How a drawing combines with what lies under it. Where a blend mode is optional
/// (std::optional<BlendMode>), none means NORMAL; two values are equal when they hold the same mode,
/// and none equals only none.
enum class BlendMode {
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    NORMAL,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT,
};

/// The kit's text of a mode: "add", "normal", "screen", "hardlight" and so on.
std::string toString(BlendMode mode);
/// The mode of such a text; none for any other text.
std::optional<BlendMode> blendModeFromString(std::string_view text);

}  // namespace kit::display
