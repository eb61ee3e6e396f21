#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/DynamicValue.h"

namespace kit::display {
class BitmapData;
}
namespace runtime {
class Class;
}
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::system::debug::log {
class QvLogStyle;
}

namespace quorvane::system {

/// An image source: an asset id, a graphic, a bitmap class or a bitmap (or anything else, which the
/// resolvers refuse). A thin wrapper that converts implicitly from each kind.
class QvGraphicAsset {
public:
    QvGraphicAsset() = default;
    /// No image: a null value (assertBitmapData throws for it, resolveBitmapData answers null).
    QvGraphicAsset(std::nullptr_t) {}
    /// Any run-time value, kept as it is; the resolvers refuse one of no accepted kind.
    QvGraphicAsset(runtime::Dynamic value) : value(std::move(value)) {}
    /// An image asset id, looked up through QvG.assets when resolved.
    QvGraphicAsset(const char* id) : value(id) {}
    /// An image asset id, looked up through QvG.assets when resolved.
    QvGraphicAsset(std::string id) : value(std::move(id)) {}
    /// A cached graphic; it resolves to the graphic's bitmap and caches under the graphic's key.
    QvGraphicAsset(const std::shared_ptr<graphics::QvGraphic>& graphic);
    /// A bitmap, boxed as QvAssetValue does; it resolves to itself and has no cache key of its own.
    QvGraphicAsset(const std::shared_ptr<kit::display::BitmapData>& bitmap);
    /// A bitmap class: its factory makes the bitmap, and its name is the cache key.
    QvGraphicAsset(const runtime::Class& bitmapClass);

    /// The source as given: an id string, a graphic instance, a class value, a boxed bitmap, or null.
    runtime::Dynamic value;

    /// QvAssets::resolveBitmapData of the value. Null for a missing id (which QvG.assets logs with the error
    /// style) or for a value of no accepted kind (logged only when a style is given).
    static std::shared_ptr<kit::display::BitmapData> resolveBitmapData(
        const QvGraphicAsset& asset, const std::shared_ptr<debug::log::QvLogStyle>& logStyle = nullptr,
        std::optional<bool> once = std::nullopt);
    /// QvAssets::assertBitmapData of the value: the bitmap, or a thrown error for null or an unusable value.
    static std::shared_ptr<kit::display::BitmapData> assertBitmapData(const QvGraphicAsset& asset);
};

}  // namespace quorvane::system
