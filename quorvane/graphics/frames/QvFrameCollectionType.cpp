/*
 * Defines the shared kind constants and the text and hash forms of a kind, both built from the
 * same two fields that equality compares.
 */
#include "quorvane/graphics/frames/QvFrameCollectionType.h"

#include <functional>

namespace quorvane::graphics::frames {

const QvFrameCollectionType QvFrameCollectionType::IMAGE{Kind::IMAGE};
const QvFrameCollectionType QvFrameCollectionType::TILES{Kind::TILES};
const QvFrameCollectionType QvFrameCollectionType::ATLAS{Kind::ATLAS};
const QvFrameCollectionType QvFrameCollectionType::FONT{Kind::FONT};
const QvFrameCollectionType QvFrameCollectionType::FILTER{Kind::FILTER};

std::string QvFrameCollectionType::toString() const {
    switch (kind_) {
        case Kind::IMAGE:
            return "IMAGE";
        case Kind::TILES:
            return "TILES";
        case Kind::ATLAS:
            return "ATLAS";
        case Kind::FONT:
            return "FONT";
        case Kind::USER:
            return "USER(" + name_ + ")";
        case Kind::FILTER:
            return "FILTER";
    }
    return "";
}

std::size_t QvFrameCollectionType::Hash::operator()(const QvFrameCollectionType& t) const {
    // The shared constants have the same default name, so the added kind number is what tells them
    // apart here: TILES lands one above IMAGE.
    return std::hash<std::string>()(t.name_) * 31 + static_cast<std::size_t>(t.kind_);
}

}  // namespace quorvane::graphics::frames
