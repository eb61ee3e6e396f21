#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace quorvane::graphics::frames {

/// The kind of a frame collection. The five kinds without argument are shared constants; USER(name)
/// makes a value per call. Values are equal (and hash alike) when kind and name are equal, so a
/// graphic keeps one list per USER name.
class QvFrameCollectionType {
public:
    /// Which of the six kinds, numbered in the order the kinds are declared (index answers it).
    enum class Kind { IMAGE = 0, TILES = 1, ATLAS = 2, FONT = 3, USER = 4, FILTER = 5 };

    /// The type's qualified name as reflection knows it.
    static constexpr const char* CLASS_NAME = "quorvane.graphics.frames.QvFrameCollectionType";

    /// A one-frame collection of a whole graphic or frame (QvImageFrame).
    static const QvFrameCollectionType IMAGE;
    /// A grid of equal tiles (QvTileFrames).
    static const QvFrameCollectionType TILES;
    /// Named frames packed in one sheet (QvAtlasFrames).
    static const QvFrameCollectionType ATLAS;
    /// The glyphs of a bitmap font.
    static const QvFrameCollectionType FONT;
    /// Frames drawn through filters.
    static const QvFrameCollectionType FILTER;
    /// A kind of the user's own, told apart by its name.
    static QvFrameCollectionType USER(std::string name) { return {Kind::USER, std::move(name)}; }

    /// Which kind this is; USER values also differ by name.
    Kind kind() const { return kind_; }
    /// The constructor's position, 0 to 5.
    int index() const { return static_cast<int>(kind_); }
    /// The argument of USER; empty for the others.
    const std::string& name() const { return name_; }

    /// The constructor name; USER with its name in parentheses: "USER(glyphs)".
    std::string toString() const;

    /// Same kind and same name.
    friend bool operator==(const QvFrameCollectionType& a, const QvFrameCollectionType& b) {
        return a.kind_ == b.kind_ && a.name_ == b.name_;
    }
    /// Kind or name differ.
    friend bool operator!=(const QvFrameCollectionType& a, const QvFrameCollectionType& b) {
        return !(a == b);
    }

    /// Hashes kind and name, so the collection type can key an unordered map.
    struct Hash {
        /// Equal types hash alike.
        std::size_t operator()(const QvFrameCollectionType& t) const;
    };

private:
    QvFrameCollectionType(Kind kind, std::string name = {}) : kind_(kind), name_(std::move(name)) {}

    Kind kind_;
    std::string name_;
};

}  // namespace quorvane::graphics::frames
