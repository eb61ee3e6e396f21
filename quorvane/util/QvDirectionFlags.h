#pragma once

#include <string>

#include "quorvane/util/QvDirection.h"

namespace quorvane::util {

/// A set of directions, one bit each: left bit 0, right bit 4, up bit 8, down bit 12. Other bits
/// are carried unchanged and ignored by the single-direction tests.
class QvDirectionFlags {
public:
    constexpr QvDirectionFlags(int value = 0) : _value(value) {}
    constexpr QvDirectionFlags(QvDirection direction) : _value(int(direction)) {}
    constexpr operator int() const { return _value; }

    static const QvDirectionFlags LEFT;
    static const QvDirectionFlags RIGHT;
    static const QvDirectionFlags UP;
    static const QvDirectionFlags DOWN;
    static const QvDirectionFlags NONE;
    static const QvDirectionFlags CEILING;
    static const QvDirectionFlags FLOOR;
    static const QvDirectionFlags WALL;
    static const QvDirectionFlags ANY;

    static constexpr QvDirectionFlags fromInt(int value) { return QvDirectionFlags(value); }
    static constexpr int toInt(QvDirectionFlags flags) { return flags._value; }
    static constexpr QvDirectionFlags fromDir(QvDirection direction) { return QvDirectionFlags(direction); }
    static constexpr QvDirectionFlags fromBools(bool left, bool right, bool up, bool down) {
        return QvDirectionFlags((left ? 0x0001 : 0) | (right ? 0x0010 : 0) | (up ? 0x0100 : 0) |
                                (down ? 0x1000 : 0));
    }

    /// Every bit of the other set is here (so every set has NONE).
    constexpr bool has(QvDirectionFlags other) const { return (_value & other._value) == other._value; }
    /// The two sets share a bit.
    constexpr bool hasAny(QvDirectionFlags other) const { return (_value & other._value) > 0; }
    constexpr QvDirectionFlags with(QvDirectionFlags other) const { return _value | other._value; }
    constexpr QvDirectionFlags without(QvDirectionFlags other) const { return _value & ~other._value; }
    /// The direction bits that are not set; bits outside the four directions are dropped.
    constexpr QvDirectionFlags not_() const { return 0x1111 & ~_value; }

    constexpr bool left() const { return (_value & 0x0001) != 0; }
    constexpr bool right() const { return (_value & 0x0010) != 0; }
    constexpr bool up() const { return (_value & 0x0100) != 0; }
    constexpr bool down() const { return (_value & 0x1000) != 0; }

    /// Screen angle of the exact single and diagonal sets; 0 for anything else (right included).
    double degrees() const;
    double radians() const;

    /// "NONE" for 0, else the letters L, R, U, D that are set, joined by " | ".
    std::string toString() const;

private:
    int _value;
};

inline constexpr QvDirectionFlags QvDirectionFlags::LEFT{0x0001};
inline constexpr QvDirectionFlags QvDirectionFlags::RIGHT{0x0010};
inline constexpr QvDirectionFlags QvDirectionFlags::UP{0x0100};
inline constexpr QvDirectionFlags QvDirectionFlags::DOWN{0x1000};
inline constexpr QvDirectionFlags QvDirectionFlags::NONE{0};
inline constexpr QvDirectionFlags QvDirectionFlags::CEILING{0x0100};
inline constexpr QvDirectionFlags QvDirectionFlags::FLOOR{0x1000};
inline constexpr QvDirectionFlags QvDirectionFlags::WALL{0x0011};
inline constexpr QvDirectionFlags QvDirectionFlags::ANY{0x1111};

}  // namespace quorvane::util
