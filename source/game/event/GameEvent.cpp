/*
 * Gives an event the name handlers subscribe under by using the variant's index as a position in a
 * table, so the table must keep the variant's order.
 */
#include "game/event/GameEvent.h"

#include <array>

namespace game::event {

namespace {
constexpr std::array<std::string_view, std::variant_size_v<GameEventValue>> names = {
    "TaskAccepted",    "TaskPickedUp",  "TaskDelivered", "TaskExpired", "TaskTimerWarned",
    "DialogueStarted", "DialogueEnded", "StoreOpened",   "StoreClosed", "CoinsChanged",
    "ItemPurchased",   "PauseOpened",   "PauseClosed",   "DayEnded",    "DaySummaryClosed",
};
}  // namespace

// A valueless variant has the index variant_npos, which fails the bound check and yields an empty
// name.
std::string_view GameEvent::name() const { return index() < names.size() ? names[index()] : ""; }

}  // namespace game::event
