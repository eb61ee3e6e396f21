#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/item/Item.h"
#include "runtime/OrderedMap.h"

namespace game::item {

// The item table by id. An entry without an image is skipped; a repeated id keeps the later item.
class ItemManager {
public:
    static constexpr const char* TABLE = "assets/data/items.json";

    runtime::OrderedMap<std::string, std::shared_ptr<Item>> items;

    ItemManager() = default;

    void loadItems();
    // Traces a warning and gives null for an id that names no item (none included).
    std::shared_ptr<Item> getItemById(const std::optional<std::string>& id) const;
};

}  // namespace game::item
