/*
 * Provides the corner marks in two ways: constructed directly as a bitmap, or made through a
 * registered run-time class whose factory boxes the new picture in a QvAssetValue.
 */
#include "quorvane/system/GraphicLogoCorners.h"

#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::system {

// The requested size is never allocated: the picture replaces the content at once.
GraphicLogoCorners::GraphicLogoCorners(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}

const runtime::Class& GraphicLogoCorners::staticClass() {
    static const runtime::Class& c = runtime::Class::define(
        "quorvane.system.GraphicLogoCorners", nullptr, [](const runtime::Object&) { return false; },
        [] {
            // Each factory call decodes into a new bitmap, so callers do not share pixels through
            // this function.
            std::shared_ptr<kit::display::BitmapData> picture = std::make_shared<GraphicLogoCorners>();
            return QvAssetValue::of(picture).asInstance();
        },
        {});
    return c;
}

}  // namespace quorvane::system

QV_REGISTER_CLASS(quorvane::system::GraphicLogoCorners)
