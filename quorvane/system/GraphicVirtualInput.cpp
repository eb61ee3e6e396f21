/*
 * Makes the on-screen pad's sheet available as a bitmap that loads itself when constructed and as
 * a registered run-time class that produces one on request.
 */
#include "quorvane/system/GraphicVirtualInput.h"

#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::system {

// The requested size is never allocated: the sheet replaces the content at once.
GraphicVirtualInput::GraphicVirtualInput(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}

const runtime::Class& GraphicVirtualInput::staticClass() {
    static const runtime::Class& c = runtime::Class::define(
        "quorvane.system.GraphicVirtualInput", nullptr, [](const runtime::Object&) { return false; },
        [] {
            // The default arguments are enough here, since the loaded sheet replaces the empty 0
            // by 0 content.
            std::shared_ptr<kit::display::BitmapData> sheet = std::make_shared<GraphicVirtualInput>();
            return QvAssetValue::of(sheet).asInstance();
        },
        {});
    return c;
}

}  // namespace quorvane::system

QV_REGISTER_CLASS(quorvane::system::GraphicVirtualInput)
