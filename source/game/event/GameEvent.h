#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "runtime/Dynamic.h"

namespace game::task {
class Task;
}

namespace game::event {

// The events of the bus, in their fixed order. Task events carry the task manager's own task and
// ItemPurchased the store's own record, so a handler sees them as they are at delivery.
struct TaskAccepted {
    std::shared_ptr<task::Task> task;
};
struct TaskPickedUp {
    std::shared_ptr<task::Task> task;
};
struct TaskDelivered {
    std::shared_ptr<task::Task> task;
};
struct TaskExpired {
    std::shared_ptr<task::Task> task;
};
struct TaskTimerWarned {
    std::shared_ptr<task::Task> task;
};
struct DialogueStarted {};
struct DialogueEnded {};
struct StoreOpened {};
struct StoreClosed {};
struct CoinsChanged {
    int delta = 0;  // negative for a payment
    int total = 0;  // the coins after the change
};
struct ItemPurchased {
    runtime::Dynamic item;
};
struct PauseOpened {};
struct PauseClosed {};
struct DayEnded {
    int day = 0;  // the day that ended
};
struct DaySummaryClosed {};

using GameEventValue = std::variant<TaskAccepted, TaskPickedUp, TaskDelivered, TaskExpired, TaskTimerWarned,
                                    DialogueStarted, DialogueEnded, StoreOpened, StoreClosed, CoinsChanged,
                                    ItemPurchased, PauseOpened, PauseClosed, DayEnded, DaySummaryClosed>;

// One event: its index is its position in the list above, its name (the key handlers subscribe
// under) the struct's name.
class GameEvent : public GameEventValue {
public:
    using GameEventValue::GameEventValue;

    using TaskAccepted = event::TaskAccepted;
    using TaskPickedUp = event::TaskPickedUp;
    using TaskDelivered = event::TaskDelivered;
    using TaskExpired = event::TaskExpired;
    using TaskTimerWarned = event::TaskTimerWarned;
    using DialogueStarted = event::DialogueStarted;
    using DialogueEnded = event::DialogueEnded;
    using StoreOpened = event::StoreOpened;
    using StoreClosed = event::StoreClosed;
    using CoinsChanged = event::CoinsChanged;
    using ItemPurchased = event::ItemPurchased;
    using PauseOpened = event::PauseOpened;
    using PauseClosed = event::PauseClosed;
    using DayEnded = event::DayEnded;
    using DaySummaryClosed = event::DaySummaryClosed;

    std::string_view name() const;
};

}  // namespace game::event
