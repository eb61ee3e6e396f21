/*
 * Turns an XML source into a parsed document: getXml sends a string down the asset path or
 * straight to the parser, and unboxes anything else.
 */
#include "quorvane/system/QvXmlAsset.h"

#include <pugixml.hpp>

#include "quorvane/QvG.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"

namespace quorvane::system {

QvXmlAsset::QvXmlAsset(const std::shared_ptr<pugi::xml_document>& document)
    : value(QvAssetValue::of(document)) {}

std::shared_ptr<pugi::xml_document> QvXmlAsset::getXml(const QvXmlAsset& asset) {
    if (asset.value.isString()) {
        const std::string& text = asset.value.asString();
        // The asset test comes first, so a string that matches an existing id is never parsed as
        // XML itself.
        if (QvG::assets->exists(text, std::nullopt)) return fromPath(text);
        return fromXmlString(text);
    }
    return QvAssetValue::as<pugi::xml_document>(asset.value);
}

std::shared_ptr<pugi::xml_document> QvXmlAsset::fromPath(const std::string& id) {
    const runtime::Dynamic text = QvG::assets->getAssetUnsafe(id, frontEnds::QvAssetType::TEXT, true);
    // An answer that isn't text ends in null here, without reaching the parser.
    if (!text.isString()) return nullptr;
    return fromXmlString(text.asString());
}

std::shared_ptr<pugi::xml_document> QvXmlAsset::fromXmlString(const std::string& text) {
    return frontEnds::AssetFrontEnd::parseXml(text);
}

}  // namespace quorvane::system
