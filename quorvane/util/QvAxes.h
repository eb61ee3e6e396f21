#pragma once

#include <optional>
#include <string>

namespace quorvane::util {

/// Which of the two axes an operation acts on: X bit 0, Y bit 4.
class QvAxes {
public:
    /// Any integer, unchecked; the default is NONE.
    constexpr QvAxes(int value = 0) : _value(value) {}
    /// The bits, for switches and saving.
    constexpr operator int() const { return _value; }

    /// Horizontal only (0x01).
    static const QvAxes X;
    /// Vertical only (0x10).
    static const QvAxes Y;
    /// Both axes (0x11).
    static const QvAxes XY;
    /// Neither axis (0).
    static const QvAxes NONE;

    /// Whether the value is X or XY; any other bit set makes it false.
    constexpr bool x() const { return (_value & ~0x10) == 0x01; }
    /// Whether the value is Y or XY; any other bit set makes it false.
    constexpr bool y() const { return (_value & ~0x01) == 0x10; }

    /// The axes from one flag each: (true, true) is XY, (false, false) NONE.
    static constexpr QvAxes fromBools(bool x, bool y) { return QvAxes((x ? 0x01 : 0) | (y ? 0x10 : 0)); }

    /// "x", "y", "xy" or "none"; no text for any other value.
    static std::optional<std::string> toString(QvAxes axes);
    /// toString of this value.
    std::optional<std::string> toString() const { return toString(*this); }

    /// Any letter case: "x", "y", "xy", "yx", "both", "none", "" or no text; anything else throws
    /// "Invalid axes value: " with the text as given.
    static QvAxes fromString(const std::optional<std::string>& text);

private:
    int _value;
};

inline constexpr QvAxes QvAxes::X{0x01};
inline constexpr QvAxes QvAxes::Y{0x10};
inline constexpr QvAxes QvAxes::XY{0x11};
inline constexpr QvAxes QvAxes::NONE{0};

}  // namespace quorvane::util
