/*
 * Tells asset ids from JSON text and sends both through one parser.
 */
#include "quorvane/system/QvJsonAsset.h"

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"

namespace quorvane::system {

runtime::Dynamic QvJsonAsset::getData(const QvJsonAsset& asset) {
    if (asset.value.isString()) {
        const std::string& text = asset.value.asString();
        // The asset test comes first, so a string that is both an asset id and valid JSON is read
        // as the asset.
        if (QvG::assets->exists(text, std::nullopt)) return fromPath(text);
        return fromDataString(text);
    }
    return asset.value;
}

runtime::Dynamic QvJsonAsset::fromPath(const std::string& id) {
    const runtime::Dynamic text = QvG::assets->getAssetUnsafe(id, frontEnds::QvAssetType::TEXT, true);
    // Stops here so that only real text reaches the parser.
    if (!text.isString()) return nullptr;
    return fromDataString(text.asString());
}

runtime::Dynamic QvJsonAsset::fromDataString(const std::string& text) {
    return frontEnds::AssetFrontEnd::parseJson(text);
}

}  // namespace quorvane::system
