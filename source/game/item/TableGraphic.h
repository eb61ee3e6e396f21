#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorvane::graphics {
class QvGraphic;
}

namespace game::item {

// The graphic of a table entry's image (item icons, character sprites and portraits): the cached
// graphic of the asset's cached bitmap, marked persistent so a later play screen gets it back.
// Null when the path names no asset or the asset is not an image.
std::shared_ptr<quorvane::graphics::QvGraphic> tableGraphic(const std::optional<std::string>& path);

}  // namespace game::item
