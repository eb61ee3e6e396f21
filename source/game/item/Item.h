#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorvane::graphics {
class QvGraphic;
}

namespace game::item {

// One thing the cat can be asked to carry, from the item table; never changed after loading.
class Item {
public:
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> description;
    // Coins: the reward of a delivered task that names none.
    int value = 0;
    // The icon; a persistent graphic.
    std::shared_ptr<quorvane::graphics::QvGraphic> image;

    Item() = default;
};

}  // namespace game::item
