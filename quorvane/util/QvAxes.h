#pragma once

#include <optional>
#include <string>

namespace quorvane::util {

/// Which of the two axes an operation acts on: X bit 0, Y bit 4.
class QvAxes {
public:
    constexpr QvAxes(int value = 0) : _value(value) {}
    constexpr operator int() const { return _value; }

    static const QvAxes X;
    static const QvAxes Y;
    static const QvAxes XY;
    static const QvAxes NONE;

    constexpr bool x() const { return (_value & ~0x10) == 0x01; }
    constexpr bool y() const { return (_value & ~0x01) == 0x10; }

    static constexpr QvAxes fromBools(bool x, bool y) { return QvAxes((x ? 0x01 : 0) | (y ? 0x10 : 0)); }

    /// "x", "y", "xy" or "none"; no text for any other value.
    static std::optional<std::string> toString(QvAxes axes);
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
