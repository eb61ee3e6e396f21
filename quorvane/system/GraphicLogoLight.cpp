/*
 * Fills a bitmap from the embedded light picture as it is constructed, and registers a run-time
 * class so that the picture can also be made without naming the C++ type.
 */
#include "quorvane/system/GraphicLogoLight.h"

#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::system {

// The requested size is never allocated: the picture replaces the content at once.
GraphicLogoLight::GraphicLogoLight(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}

const runtime::Class& GraphicLogoLight::staticClass() {
    static const runtime::Class& c = runtime::Class::define(
        "quorvane.system.GraphicLogoLight", nullptr, [](const runtime::Object&) { return false; },
        [] {
            // Held as a BitmapData pointer, so QvAssetValue::of is given the base type.
            std::shared_ptr<kit::display::BitmapData> picture = std::make_shared<GraphicLogoLight>();
            return QvAssetValue::of(picture).asInstance();
        },
        {});
    return c;
}

}  // namespace quorvane::system

QV_REGISTER_CLASS(quorvane::system::GraphicLogoLight)
