#include "game/save/SaveManager.h"

#include <algorithm>
#include <cmath>

#include "game/save/TableValue.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "quorvane/QvG.h"
#include "quorvane/util/QvSave.h"

namespace game::save {

using quorvane::QvG;
using runtime::Dynamic;
using task::TaskState;

namespace {

// The shared slot while it is bound, else null.
quorvane::util::QvSave* boundSlot() {
    return QvG::save && QvG::save->get_isBound() && QvG::save->data.hasFields() ? QvG::save.get() : nullptr;
}

Dynamic record() {
    quorvane::util::QvSave* slot = boundSlot();
    return slot ? slot->data.field(SaveManager::KEY) : Dynamic();
}

}  // namespace

void SaveManager::save(const store::StoreManager& storeManager, const task::TaskManager& taskManager,
                       const time::TimeController& timeController, const time::DayStats& dayStats) {
    quorvane::util::QvSave* slot = boundSlot();
    if (!slot) return;
    Dynamic tasks = Dynamic::object();
    for (const auto& task : taskManager.tasks)
        if (task->state != TaskState::Idle && task->id)
            tasks.setField(*task->id, Dynamic(std::string(task::toString(task->state))));
    Dynamic purchased = Dynamic::array();
    for (const std::string& id : storeManager.getAllPurchased()) purchased.asArray().push_back(Dynamic(id));
    const Dynamic game = Dynamic::object({
        {"purchased", purchased},
        {"tasks", tasks},
        {"coinsEarnedToday", Dynamic(dayStats.coinsEarned)},
        {"tasksCompletedToday", Dynamic(dayStats.tasksCompleted)},
        {"coins", Dynamic(storeManager.coins)},
        {"time", Dynamic(timeController.time)},
        {"version", Dynamic(VERSION)},
    });
    slot->data.setField(KEY, game);
    slot->flush();
}

bool SaveManager::hasSave() {
    const Dynamic game = record();
    if (!game.hasFields()) return false;
    const Dynamic version = game.field("version");
    if (!version.isNumber() && !version.isBool()) return false;
    return TableValue::number(version) == VERSION;
}

bool SaveManager::load(store::StoreManager& storeManager, task::TaskManager& taskManager,
                       time::TimeController& timeController, time::DayStats& dayStats) {
    if (!hasSave()) return false;
    const Dynamic game = record();

    // A field of the wrong kind restores as empty rather than failing the whole record.
    storeManager.restore(TableValue::integer(game.field("coins")),
                         TableValue::textList(game.field("purchased")).value_or(std::vector<std::string>{}));

    runtime::OrderedMap<std::string, TaskState> states;
    const Dynamic tasks = game.field("tasks");
    if (tasks.isObject()) {
        for (const std::string& id : tasks.fieldNames())
            if (auto state = parseState(TableValue::text(tasks.field(id)))) states.set(id, *state);
    }
    taskManager.restoreStates(states);

    const double time = TableValue::number(game.field("time"));
    // A finite time past what the clock counts would overflow the day number.
    timeController.setTime(
        std::isfinite(time) && time >= 0 ? std::min(time, game::time::TimeController::MAX_TIME) : 0);

    dayStats.tasksCompleted = TableValue::integer(game.field("tasksCompletedToday"));
    dayStats.coinsEarned = TableValue::integer(game.field("coinsEarnedToday"));
    return true;
}

void SaveManager::clear() {
    quorvane::util::QvSave* slot = boundSlot();
    if (!slot) return;
    slot->data.setField(KEY, Dynamic());
    slot->flush();
}

std::optional<TaskState> SaveManager::parseState(const std::optional<std::string>& name) {
    if (name == "Accepted" || name == "PickedUp") return TaskState::Accepted;
    if (name == "Delivered") return TaskState::Delivered;
    return std::nullopt;
}

}  // namespace game::save
