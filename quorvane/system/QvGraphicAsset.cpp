/*
 * Turns each kind of image source into one run-time value and passes that value to QvAssets, which
 * does all the resolving.
 */
#include "quorvane/system/QvGraphicAsset.h"

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/QvAssets.h"

namespace quorvane::system {

QvGraphicAsset::QvGraphicAsset(const std::shared_ptr<graphics::QvGraphic>& graphic) : value(graphic) {}

QvGraphicAsset::QvGraphicAsset(const std::shared_ptr<kit::display::BitmapData>& bitmap)
    : value(QvAssetValue::of(bitmap)) {}

// Boxes the class itself, so constructing the asset makes no bitmap; that is left to the
// resolvers.
QvGraphicAsset::QvGraphicAsset(const runtime::Class& bitmapClass)
    : value(runtime::Dynamic::ofClass(bitmapClass)) {}

std::shared_ptr<kit::display::BitmapData> QvGraphicAsset::resolveBitmapData(
    const QvGraphicAsset& asset, const std::shared_ptr<debug::log::QvLogStyle>& logStyle,
    std::optional<bool> once) {
    return QvAssets::resolveBitmapData(asset.value, logStyle, once);
}

std::shared_ptr<kit::display::BitmapData> QvGraphicAsset::assertBitmapData(const QvGraphicAsset& asset) {
    return QvAssets::assertBitmapData(asset.value);
}

}  // namespace quorvane::system
