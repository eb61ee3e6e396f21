/*
 * Makes the three wall sheets and their runtime classes. Each constructor starts an empty bitmap
 * and loads its own embedded image into it. The staticClass methods share one helper, which
 * defines a class whose factory builds the sheet and wraps it as an asset value. The macros at the
 * end register the three classes.
 */
#include "quorvane/tile/GraphicAuto.h"

#include <memory>

#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::tile {

namespace {
template <class Sheet>
const runtime::Class& sheetClass(const char* name) {
    // The static is separate for each Sheet type, so a class is defined once, on the first call
    // for that type, and the name passed later is ignored.
    static const runtime::Class& c = runtime::Class::define(
        name, nullptr, [](const runtime::Object&) { return false; },
        [] {
            std::shared_ptr<kit::display::BitmapData> sheet = std::make_shared<Sheet>();
            return system::QvAssetValue::of(sheet).asInstance();
        },
        {});
    return c;
}
}  // namespace

// The requested size is never allocated: the sheet replaces the content at once.
GraphicAuto::GraphicAuto(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}
const runtime::Class& GraphicAuto::staticClass() {
    return sheetClass<GraphicAuto>("quorvane.tile.GraphicAuto");
}

GraphicAutoAlt::GraphicAutoAlt(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}
const runtime::Class& GraphicAutoAlt::staticClass() {
    return sheetClass<GraphicAutoAlt>("quorvane.tile.GraphicAutoAlt");
}

GraphicAutoFull::GraphicAutoFull(int, int, bool transparent, std::uint32_t fillColor)
    : kit::display::BitmapData(0, 0, transparent, fillColor) {
    __loadResource(resourcePath);
}
const runtime::Class& GraphicAutoFull::staticClass() {
    return sheetClass<GraphicAutoFull>("quorvane.tile.GraphicAutoFull");
}

}  // namespace quorvane::tile

QV_REGISTER_CLASS(quorvane::tile::GraphicAuto)
QV_REGISTER_CLASS(quorvane::tile::GraphicAutoAlt)
QV_REGISTER_CLASS(quorvane::tile::GraphicAutoFull)
