/*
 * Turns the item table into shared Item objects filed by id, then answers lookups from that map.
 * loadItems has to run first, since until then a lookup finds nothing; callers receive the stored
 * object itself, not a copy of the item.
 */
#include "game/item/ItemManager.h"

#include "game/item/TableGraphic.h"
#include "game/save/TableValue.h"
#include "runtime/Trace.h"

namespace game::item {

using save::TableValue;

void ItemManager::loadItems() {
    for (const runtime::Dynamic& entry : TableValue::readTable(TABLE)) {
        const std::optional<std::string> id = TableValue::text(entry.field("id"));
        const std::optional<std::string> path = TableValue::text(entry.field("image"));
        // The graphic is resolved before the item is built, so each item filed here has a non-null
        // image.
        auto graphic = tableGraphic(path);
        if (!graphic) {
            QV_TRACE("Skipping item \"" + id.value_or("null") + "\": missing image \"" +
                     path.value_or("null") + "\".");
            continue;
        }
        auto item = std::make_shared<Item>();
        item->id = id;
        item->name = TableValue::text(entry.field("name"));
        item->description = TableValue::text(entry.field("description"));
        item->value = TableValue::integer(entry.field("value"));
        item->image = std::move(graphic);
        // No id names nothing a table could look up, so such an item is not filed.
        if (id) items.set(*id, item);
        QV_TRACE("Loaded item: " + id.value_or("null"));
    }
}

std::shared_ptr<Item> ItemManager::getItemById(const std::optional<std::string>& id) const {
    if (id) {
        if (const auto* found = items.find(*id)) return *found;
    }
    QV_TRACE("Warning: Item with ID '" + id.value_or("null") + "' not found.");
    return nullptr;
}

}  // namespace game::item
