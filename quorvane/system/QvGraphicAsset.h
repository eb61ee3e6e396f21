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
    QvGraphicAsset(std::nullptr_t) {}
    QvGraphicAsset(runtime::Dynamic value) : value(std::move(value)) {}
    QvGraphicAsset(const char* id) : value(id) {}
    QvGraphicAsset(std::string id) : value(std::move(id)) {}
    QvGraphicAsset(const std::shared_ptr<graphics::QvGraphic>& graphic);
    QvGraphicAsset(const std::shared_ptr<kit::display::BitmapData>& bitmap);
    QvGraphicAsset(const runtime::Class& bitmapClass);

    runtime::Dynamic value;

    static std::shared_ptr<kit::display::BitmapData> resolveBitmapData(
        const QvGraphicAsset& asset, const std::shared_ptr<debug::log::QvLogStyle>& logStyle = nullptr,
        std::optional<bool> once = std::nullopt);
    static std::shared_ptr<kit::display::BitmapData> assertBitmapData(const QvGraphicAsset& asset);
};

}  // namespace quorvane::system
