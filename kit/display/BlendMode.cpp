/*
 * Converts blend modes to and from their text by scanning a single table in both directions, so a
 * mode and its text round-trip.
 */
#include "kit/display/BlendMode.h"

#include <array>
#include <utility>

namespace kit::display {

namespace {
constexpr std::array<std::pair<BlendMode, std::string_view>, 15> names{{
    {BlendMode::ADD, "add"},
    {BlendMode::ALPHA, "alpha"},
    {BlendMode::DARKEN, "darken"},
    {BlendMode::DIFFERENCE, "difference"},
    {BlendMode::ERASE, "erase"},
    {BlendMode::HARDLIGHT, "hardlight"},
    {BlendMode::INVERT, "invert"},
    {BlendMode::LAYER, "layer"},
    {BlendMode::LIGHTEN, "lighten"},
    {BlendMode::MULTIPLY, "multiply"},
    {BlendMode::NORMAL, "normal"},
    {BlendMode::OVERLAY, "overlay"},
    {BlendMode::SCREEN, "screen"},
    {BlendMode::SHADER, "shader"},
    {BlendMode::SUBTRACT, "subtract"},
}};
}  // namespace

std::string toString(BlendMode mode) {
    for (const auto& [m, name] : names)
        if (m == mode) return std::string(name);
    // Reached only by a value outside the table, such as a number cast to BlendMode.
    return "normal";
}

std::optional<BlendMode> blendModeFromString(std::string_view text) {
    // The match is exact and case-sensitive: "add" gives ADD, while "Add" gives none.
    for (const auto& [m, name] : names)
        if (name == text) return m;
    return std::nullopt;
}

}  // namespace kit::display
