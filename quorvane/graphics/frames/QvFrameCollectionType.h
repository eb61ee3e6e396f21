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
    enum class Kind { IMAGE = 0, TILES = 1, ATLAS = 2, FONT = 3, USER = 4, FILTER = 5 };

    static constexpr const char* CLASS_NAME = "quorvane.graphics.frames.QvFrameCollectionType";

    static const QvFrameCollectionType IMAGE;
    static const QvFrameCollectionType TILES;
    static const QvFrameCollectionType ATLAS;
    static const QvFrameCollectionType FONT;
    static const QvFrameCollectionType FILTER;
    static QvFrameCollectionType USER(std::string name) { return {Kind::USER, std::move(name)}; }

    Kind kind() const { return kind_; }
    /// The constructor's position, 0 to 5.
    int index() const { return static_cast<int>(kind_); }
    /// The argument of USER; empty for the others.
    const std::string& name() const { return name_; }

    /// The constructor name; USER with its name in parentheses: "USER(glyphs)".
    std::string toString() const;

    friend bool operator==(const QvFrameCollectionType& a, const QvFrameCollectionType& b) {
        return a.kind_ == b.kind_ && a.name_ == b.name_;
    }
    friend bool operator!=(const QvFrameCollectionType& a, const QvFrameCollectionType& b) {
        return !(a == b);
    }

    struct Hash {
        std::size_t operator()(const QvFrameCollectionType& t) const;
    };

private:
    QvFrameCollectionType(Kind kind, std::string name = {}) : kind_(kind), name_(std::move(name)) {}

    Kind kind_;
    std::string name_;
};

}  // namespace quorvane::graphics::frames
