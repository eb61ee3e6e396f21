#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/OrderedMap.h"

namespace quorvane {
class QvSprite;
}
namespace game::dialogue {
class DialogueManager;
}
namespace game::event {
class EventBus;
}

namespace game::store {

// The shop and the purse: the store table, the player's coins, the bought items and what they give
// (speed, carrying capacity, unlocks, sprites worn by the cat). Changes are announced on the bus;
// after a purchase the cat's purchase line goes to the dialogue manager.
//
// A store item stays the record read from the table and is handed out as it is. An item without
// "id" is listed but never filed, so it cannot be bought.
class StoreManager {
public:
    static constexpr const char* TABLE = "assets/data/store.json";
    static constexpr const char* PURCHASE_SPEAKER = "tibby";

    std::shared_ptr<dialogue::DialogueManager> dialogueManager;
    std::shared_ptr<event::EventBus> events;
    // The store items in table order.
    std::vector<runtime::Dynamic> itemArray;
    runtime::OrderedMap<std::string, runtime::Dynamic> itemMap;
    // Made for every item with an "overlay", bought or not; destroyed with the store.
    runtime::OrderedMap<std::string, std::shared_ptr<quorvane::QvSprite>> overlays;
    // The bought ids, in buying order.
    runtime::OrderedMap<std::string, bool> purchased;
    bool isOpen = false;
    int coins = 0;

    StoreManager(std::shared_ptr<dialogue::DialogueManager> dialogueManager,
                 std::shared_ptr<event::EventBus> events);
    ~StoreManager();
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    const std::vector<runtime::Dynamic>& getItems() const { return itemArray; }
    // The item filed under id, or null.
    runtime::Dynamic getItemById(const std::string& id) const;
    bool isPurchased(const std::string& id) const { return purchased.contains(id); }
    std::vector<std::string> getAllPurchased() const { return purchased.keys(); }
    // Whether or not the item was bought; null when it has no overlay.
    std::shared_ptr<quorvane::QvSprite> getOverlay(const std::string& id) const;

    double totalSpeedBonus() const;
    int totalCarryBonus() const;
    bool hasUnlock(const std::string& name) const;

    void addCoins(int amount);
    void setOpen(bool open);
    // The bought store item, or null when nothing was bought (unknown, bought, no price, too dear).
    runtime::Dynamic purchase(const std::string& id);
    // From a save: ids the table does not have are dropped; nothing is emitted.
    void restore(int coins, const std::vector<std::string>& ids);

    // Destroys the overlay sprites; the store's other state stays readable.
    void destroy();
};

}  // namespace game::store
