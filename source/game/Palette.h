#pragma once

#include <cstdint>

namespace game {

// The game's colours, 32-bit ARGB (alpha in the top byte), all opaque.
class Palette {
public:
    Palette() = delete;

    static constexpr std::uint32_t BLACK = 0xFF000000u;
    static constexpr std::uint32_t DARK_GREY = 0xFF5F574Fu;
    static constexpr std::uint32_t LIGHT_GREY = 0xFFC2C3C7u;
    // A warm off-white, not pure white.
    static constexpr std::uint32_t WHITE = 0xFFFFF1E8u;
    static constexpr std::uint32_t RED = 0xFFFF004Du;
    static constexpr std::uint32_t ORANGE = 0xFFFFA300u;
    static constexpr std::uint32_t YELLOW = 0xFFFFEC27u;
    static constexpr std::uint32_t GREEN = 0xFF00E436u;
    static constexpr std::uint32_t DARK_GREEN = 0xFF008751u;
    static constexpr std::uint32_t BLUE = 0xFF29ADFFu;
    static constexpr std::uint32_t LAVENDER = 0xFF83769Cu;
    static constexpr std::uint32_t BROWN = 0xFFAB5236u;
    static constexpr std::uint32_t PINK = 0xFFFF77A8u;
};

}  // namespace game
