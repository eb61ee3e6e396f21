#pragma once

#include <optional>
#include <string>

namespace quorvane::util {

/// One of the four directions; the same bits as the direction set holding only it. Any integer
/// converts without a check.
class QvDirection {
public:
    constexpr QvDirection(int value = 0) : _value(value) {}
    constexpr operator int() const { return _value; }

    static const QvDirection LEFT;
    static const QvDirection RIGHT;
    static const QvDirection UP;
    static const QvDirection DOWN;

    static constexpr QvDirection fromInt(int value) { return QvDirection(value); }
    static constexpr int toInt(QvDirection direction) { return direction._value; }

    /// "L", "R", "U" or "D"; no text for any other value.
    static std::optional<std::string> toString(QvDirection direction);
    std::optional<std::string> toString() const { return toString(*this); }

private:
    int _value;
};

inline constexpr QvDirection QvDirection::LEFT{0x0001};
inline constexpr QvDirection QvDirection::RIGHT{0x0010};
inline constexpr QvDirection QvDirection::UP{0x0100};
inline constexpr QvDirection QvDirection::DOWN{0x1000};

}  // namespace quorvane::util
