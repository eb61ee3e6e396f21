/*
 * Loads the embedded logo into a bitmap on construction and describes it to the run-time class
 * registry, whose factory builds a picture with the default arguments.
 */
#include "quorvane/system/GraphicLogo.h"

#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::system {

// The requested size is never allocated: the picture replaces the content at once.
GraphicLogo::GraphicLogo(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}

const runtime::Class& GraphicLogo::staticClass() {
    // A local static: the class is defined on the first call, and later calls return the same
    // reference.
    static const runtime::Class& c = runtime::Class::define(
        "quorvane.system.GraphicLogo", nullptr, [](const runtime::Object&) { return false; },
        [] {
            std::shared_ptr<kit::display::BitmapData> picture = std::make_shared<GraphicLogo>();
            return QvAssetValue::of(picture).asInstance();
        },
        {});
    return c;
}

}  // namespace quorvane::system

QV_REGISTER_CLASS(quorvane::system::GraphicLogo)
