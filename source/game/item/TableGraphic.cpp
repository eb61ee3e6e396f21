#include "game/item/TableGraphic.h"

#include "kit/utils/Assets.h"
#include "quorvane/graphics/QvGraphic.h"

namespace game::item {

std::shared_ptr<quorvane::graphics::QvGraphic> tableGraphic(const std::optional<std::string>& path) {
    if (!path || !kit::utils::Assets::exists(*path)) return nullptr;
    // Through the asset cache, so one path gives one bitmap and so one cached graphic.
    auto bitmap = kit::utils::Assets::getBitmapData(*path);
    if (!bitmap) return nullptr;
    auto graphic = quorvane::graphics::QvGraphic::fromBitmapData(bitmap, false);
    if (graphic) graphic->persist = true;
    return graphic;
}

}  // namespace game::item
