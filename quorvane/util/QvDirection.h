#pragma once

#include <optional>
#include <string>

namespace quorvane::util {

/// One of the four directions; the same bits as the direction set holding only it. Any integer
/// converts without a check.
class QvDirection {
public:
    /// Any integer, unchecked; the default 0 is no direction.
    constexpr QvDirection(int value = 0) : _value(value) {}
    /// The bits, as the direction set (QvDirectionFlags) uses them.
    constexpr operator int() const { return _value; }

    /// Towards -x (0x0001).
    static const QvDirection LEFT;
    /// Towards +x (0x0010).
    static const QvDirection RIGHT;
    /// Towards -y, up the screen (0x0100).
    static const QvDirection UP;
    /// Towards +y, down the screen (0x1000).
    static const QvDirection DOWN;

    /// The direction of those bits, unchecked.
    static constexpr QvDirection fromInt(int value) { return QvDirection(value); }
    /// The direction's bits.
    static constexpr int toInt(QvDirection direction) { return direction._value; }

    /// "L", "R", "U" or "D"; no text for any other value.
    static std::optional<std::string> toString(QvDirection direction);
    /// toString of this direction.
    std::optional<std::string> toString() const { return toString(*this); }

private:
    int _value;
};

inline constexpr QvDirection QvDirection::LEFT{0x0001};
inline constexpr QvDirection QvDirection::RIGHT{0x0010};
inline constexpr QvDirection QvDirection::UP{0x0100};
inline constexpr QvDirection QvDirection::DOWN{0x1000};

}  // namespace quorvane::util
