/*
 * Holds the store's item table, the coin balance and the bought ids, and works out what the
 * purchases add up to. The bonus and unlock queries walk purchased and look each id up in itemMap,
 * so nothing is cached that a purchase or restore would have to refresh. Changes made in play go
 * out on the event bus after the state they report is set, while restore replaces the state
 * silently.
 */
#include "game/store/StoreManager.h"

#include "game/dialogue/DialogueManager.h"
#include "game/event/EventBus.h"
#include "game/save/TableValue.h"
#include "quorvane/QvSprite.h"
#include "runtime/Numbers.h"

namespace game::store {

using runtime::Dynamic;
using save::TableValue;

StoreManager::StoreManager(std::shared_ptr<dialogue::DialogueManager> dialogueManager,
                           std::shared_ptr<event::EventBus> events)
    : dialogueManager(std::move(dialogueManager)), events(std::move(events)) {
    itemArray = TableValue::readTable(TABLE);
    for (const Dynamic& item : itemArray) {
        const std::optional<std::string> id = TableValue::text(item.field("id"));
        // An item without a usable id stays in itemArray but cannot be looked up or bought.
        if (!id) continue;
        itemMap.set(*id, item);
        const Dynamic overlay = item.field("overlay");
        if (overlay.isNull()) continue;
        const std::optional<std::string> path = TableValue::text(overlay);
        if (!path) continue;
        // A repeated id replaces the earlier overlay, which nothing else would destroy.
        if (const auto* earlier = overlays.find(*id); earlier && *earlier) (*earlier)->destroy();
        overlays.set(*id, quorvane::QvSprite::make(0, 0, *path));
    }
}

StoreManager::~StoreManager() { destroy(); }

void StoreManager::destroy() {
    // Nothing else holds the overlays, so each play screen would otherwise keep their points and
    // graphic uses.
    for (auto& [id, sprite] : overlays)
        if (sprite) sprite->destroy();
    // Emptying the map makes a second call harmless, as happens when destroy was called before the
    // destructor runs.
    overlays.clear();
}

Dynamic StoreManager::getItemById(const std::string& id) const {
    const Dynamic* item = itemMap.find(id);
    return item ? *item : Dynamic();
}

std::shared_ptr<quorvane::QvSprite> StoreManager::getOverlay(const std::string& id) const {
    const auto* sprite = overlays.find(id);
    return sprite ? *sprite : nullptr;
}

double StoreManager::totalSpeedBonus() const {
    double total = 0.0;
    // Being in the map is what counts as bought; the stored value is not read.
    for (const auto& [id, bought] : purchased) {
        const Dynamic* item = itemMap.find(id);
        if (!item) continue;
        const Dynamic bonus = item->field("speedBonus");
        if (bonus.isNull()) continue;
        // Fractions are kept here, unlike in totalCarryBonus: two bonuses of 0.25 give 0.5.
        total += TableValue::number(bonus);
    }
    return total;
}

int StoreManager::totalCarryBonus() const {
    int total = 0;
    for (const auto& [id, bought] : purchased) {
        const Dynamic* item = itemMap.find(id);
        if (!item) continue;
        const Dynamic bonus = item->field("carryBonus");
        if (bonus.isNull()) continue;
        // Summed as doubles and cut each time, so a bonus of 0.5 adds nothing.
        total = runtime::toInt(static_cast<double>(total) + TableValue::number(bonus));
    }
    return total;
}

bool StoreManager::hasUnlock(const std::string& name) const {
    for (const auto& [id, bought] : purchased) {
        const Dynamic* item = itemMap.find(id);
        if (!item) continue;
        const Dynamic unlocks = item->field("unlocks");
        if (!unlocks.isArray()) continue;
        // An entry that yields no text gives an empty optional, which equals no name, not even an
        // empty one.
        for (const Dynamic& entry : unlocks.asArray())
            if (TableValue::text(entry) == name) return true;
    }
    return false;
}

void StoreManager::addCoins(int amount) {
    // A change of zero emits nothing, so the counter neither pops nor floats a label for it.
    if (amount == 0) return;
    coins = runtime::wrapAdd(coins, amount);
    events->emit(event::CoinsChanged{amount, coins});
}

void StoreManager::setOpen(bool open) {
    // Repeating the current state is silent, so listeners get one event per real opening or
    // closing.
    if (isOpen == open) return;
    isOpen = open;
    if (open)
        events->emit(event::StoreOpened{});
    else
        events->emit(event::StoreClosed{});
}

// Every refusal comes before the first change and returns an empty Dynamic: unknown id, already
// bought, no price, or too few coins. Having exactly the price is enough: 50 coins buy an item at
// 50 and leave 0.
Dynamic StoreManager::purchase(const std::string& id) {
    const Dynamic* found = itemMap.find(id);
    if (!found) return Dynamic();
    if (purchased.contains(id)) return Dynamic();
    const Dynamic price = found->field("price");
    if (price.isNull()) return Dynamic();
    const double cost = TableValue::number(price);
    if (static_cast<double>(coins) < cost) return Dynamic();

    // Copied before any event goes out, so the item stays usable below whatever the handlers do.
    const Dynamic item = *found;
    // Recorded before the events, so their handlers already find the item in the totals and in
    // hasUnlock.
    purchased.set(id, true);
    const int amount = runtime::toInt(cost);
    // An item that costs nothing skips the coin event but is still announced as purchased.
    if (amount != 0) {
        coins = runtime::wrapSub(coins, amount);
        events->emit(event::CoinsChanged{runtime::wrapNeg(amount), coins});
    }
    events->emit(event::ItemPurchased{item});
    // StoreClosed goes out before the dialogue starts, so listeners have dealt with the closing by
    // the time the conversation begins.
    if (isOpen) {
        isOpen = false;
        events->emit(event::StoreClosed{});
    }
    if (dialogueManager) {
        dialogueManager->startDialogue({std::make_shared<dialogue::DialogueLine>(
            std::string(PURCHASE_SPEAKER), TableValue::text(item.field("dialogue")))});
    }
    return item;
}

// Ids the table lacks are dropped. No CoinsChanged goes out, so there is no pop or floating label,
// though a CurrencyRenderer already running still rolls to the new balance because it reads coins
// each frame.
void StoreManager::restore(int newCoins, const std::vector<std::string>& ids) {
    coins = newCoins;
    purchased.clear();
    for (const std::string& id : ids)
        if (itemMap.contains(id)) purchased.set(id, true);
}

}  // namespace game::store
