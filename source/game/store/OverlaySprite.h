#pragma once

#include <memory>
#include <string>

namespace quorvane {
class QvSprite;
}

namespace game::store {

// The sprite of a store item's overlay image at (0, 0), shown over the cat once the item is bought.
std::shared_ptr<quorvane::QvSprite> makeOverlaySprite(const std::string& imagePath);
// Gives back the sprite's points and graphic use; null is ignored.
void destroyOverlaySprite(const std::shared_ptr<quorvane::QvSprite>& sprite);

}  // namespace game::store
