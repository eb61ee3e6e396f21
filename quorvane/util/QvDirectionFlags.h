#pragma once

#include <string>

#include "quorvane/util/QvDirection.h"

namespace quorvane::util {

/// A set of directions, one bit each: left bit 0, right bit 4, up bit 8, down bit 12. Other bits
/// are carried unchanged and ignored by the single-direction tests.
class QvDirectionFlags {
public:
    /// Any bits, unchecked; the default is NONE. Implicit, so the int fields of objects (touching,
    /// allowCollisions, facing) convert both ways.
    constexpr QvDirectionFlags(int value = 0) : _value(value) {}
    /// The set holding only that direction.
    constexpr QvDirectionFlags(QvDirection direction) : _value(int(direction)) {}
    /// The bits.
    constexpr operator int() const { return _value; }

    /// The left side (0x0001).
    static const QvDirectionFlags LEFT;
    /// The right side (0x0010).
    static const QvDirectionFlags RIGHT;
    /// The top side (0x0100).
    static const QvDirectionFlags UP;
    /// The bottom side (0x1000).
    static const QvDirectionFlags DOWN;
    /// No side (0).
    static const QvDirectionFlags NONE;
    /// UP: what an object touches above it.
    static const QvDirectionFlags CEILING;
    /// DOWN: what an object stands on.
    static const QvDirectionFlags FLOOR;
    /// LEFT and RIGHT.
    static const QvDirectionFlags WALL;
    /// All four sides (0x1111).
    static const QvDirectionFlags ANY;

    /// The set of those bits, unchecked.
    static constexpr QvDirectionFlags fromInt(int value) { return QvDirectionFlags(value); }
    /// The set's bits.
    static constexpr int toInt(QvDirectionFlags flags) { return flags._value; }
    /// The set holding only that direction.
    static constexpr QvDirectionFlags fromDir(QvDirection direction) { return QvDirectionFlags(direction); }
    /// The set of the directions whose flag is true.
    static constexpr QvDirectionFlags fromBools(bool left, bool right, bool up, bool down) {
        return QvDirectionFlags((left ? 0x0001 : 0) | (right ? 0x0010 : 0) | (up ? 0x0100 : 0) |
                                (down ? 0x1000 : 0));
    }

    /// Every bit of the other set is here (so every set has NONE).
    constexpr bool has(QvDirectionFlags other) const { return (_value & other._value) == other._value; }
    /// The two sets share a bit.
    constexpr bool hasAny(QvDirectionFlags other) const { return (_value & other._value) > 0; }
    /// This set plus the other's bits.
    constexpr QvDirectionFlags with(QvDirectionFlags other) const { return _value | other._value; }
    /// This set less the other's bits.
    constexpr QvDirectionFlags without(QvDirectionFlags other) const { return _value & ~other._value; }
    /// The direction bits that are not set; bits outside the four directions are dropped.
    constexpr QvDirectionFlags not_() const { return 0x1111 & ~_value; }

    /// Whether LEFT is set, whatever else is.
    constexpr bool left() const { return (_value & 0x0001) != 0; }
    /// Whether RIGHT is set, whatever else is.
    constexpr bool right() const { return (_value & 0x0010) != 0; }
    /// Whether UP is set, whatever else is.
    constexpr bool up() const { return (_value & 0x0100) != 0; }
    /// Whether DOWN is set, whatever else is.
    constexpr bool down() const { return (_value & 0x1000) != 0; }

    /// Screen angle of the exact single and diagonal sets; 0 for anything else (right included).
    double degrees() const;
    /// degrees in radians.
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
