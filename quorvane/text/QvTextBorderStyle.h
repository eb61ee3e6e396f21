#pragma once

#include <memory>
#include <string>

namespace quorvane::text {

/// The kind of border drawn around glyphs by both text kinds: none, a drop shadow, a shadow at
/// given offsets, or one of three outlines. A style is a shared value compared by identity: the
/// styles without arguments are single shared values, while SHADOW_XY makes a new value on every
/// call, so setting a SHADOW_XY style always counts as a change, even with the same offsets.
class QvTextBorderStyle {
public:
    /// The constructors in their order; the index of a style is its kind's value.
    enum class Kind : int {
        NONE = 0,
        SHADOW = 1,
        SHADOW_XY = 2,
        OUTLINE = 3,
        OUTLINE_CARDINAL = 4,
        OUTLINE_FAST = 5
    };

    /// No border.
    static const QvTextBorderStyle NONE;
    /// A drop shadow of copies out to borderSize pixels down and right, or along the text's
    /// shadowOffset when that is not (1, 1); borderQuality sets how many copies.
    static const QvTextBorderStyle SHADOW;
    /// An outline of copies in all eight directions, borderSize pixels out.
    static const QvTextBorderStyle OUTLINE;
    /// An outline of copies left, right, up and down only.
    static const QvTextBorderStyle OUTLINE_CARDINAL;
    /// An outline of the four diagonal copies only: fewer draws than OUTLINE.
    static const QvTextBorderStyle OUTLINE_FAST;
    /// A shadow offset by (offsetX, offsetY) pixels; negative values put it to the left or above.
    static QvTextBorderStyle SHADOW_XY(double offsetX, double offsetY);

    /// Which constructor made the style.
    Kind kind() const { return value->kind; }
    /// The constructor's position, 0 (NONE) to 5 (OUTLINE_FAST).
    int index() const { return static_cast<int>(value->kind); }
    /// The offsets of a SHADOW_XY style; 0 for every other style.
    double offsetX() const { return value->offsetX; }
    /// The vertical offset of a SHADOW_XY style; 0 for every other style.
    double offsetY() const { return value->offsetY; }
    /// The constructor name, with the offsets for SHADOW_XY: "SHADOW_XY(4,2)".
    std::string toString() const;

    /// Identity, not contents: two SHADOW_XY values with equal offsets differ.
    bool operator==(const QvTextBorderStyle& other) const { return value == other.value; }

private:
    struct Value {
        Kind kind;
        double offsetX;
        double offsetY;
    };
    /// Out of line, so that a file including the styles does not compile the making of a shared value.
    explicit QvTextBorderStyle(Kind kind, double offsetX = 0, double offsetY = 0);

    std::shared_ptr<const Value> value;
};

/// Inline so that every translation unit that includes this header sees the shared values made
/// before its own statics.
inline const QvTextBorderStyle QvTextBorderStyle::NONE{Kind::NONE};
inline const QvTextBorderStyle QvTextBorderStyle::SHADOW{Kind::SHADOW};
inline const QvTextBorderStyle QvTextBorderStyle::OUTLINE{Kind::OUTLINE};
inline const QvTextBorderStyle QvTextBorderStyle::OUTLINE_CARDINAL{Kind::OUTLINE_CARDINAL};
inline const QvTextBorderStyle QvTextBorderStyle::OUTLINE_FAST{Kind::OUTLINE_FAST};

}  // namespace quorvane::text
