/*
 * Picks a name for a graphic from its identifying fields, taking the first one that is set and
 * answering nothing when none is.
 */
#include "quorvane/system/frontEnds/BitmapLogFrontEnd.h"

#include "quorvane/graphics/QvGraphic.h"
#include "runtime/Class.h"

namespace quorvane::system::frontEnds {

std::optional<std::string> BitmapLogFrontEnd::getGraphicName(const graphics::QvGraphic& graphic) const {
    if (graphic.key) return graphic.key;
    if (graphic.assetsKey) return graphic.assetsKey;
    if (graphic.assetsClass) return graphic.assetsClass->name();
    return std::nullopt;
}

}  // namespace quorvane::system::frontEnds
