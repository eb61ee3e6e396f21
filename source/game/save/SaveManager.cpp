#include "game/save/SaveManager.h"

#include "game/save/TableValue.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "quorvane/QvG.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Trace.h"

namespace game::save {

using quorvane::QvG;
using runtime::Dynamic;
using task::TaskState;

namespace {

// The shared slot while it holds data: bound, or bound until a write failed. A failed write leaves
// the data in memory, so play can go on from it until the game closes.
quorvane::util::QvSave* boundSlot() {
    if (!QvG::save || !QvG::save->data.hasFields()) return nullptr;
    const auto& status = QvG::save->status;
    return status.is<quorvane::util::QvSaveStatus::BOUND>() ||
                   status.is<quorvane::util::QvSaveStatus::SAVE_ERROR>()
               ? QvG::save.get()
               : nullptr;
}

// A count or coins: a whole number from 0 up that fits 32 bits. An absent or null field is 0 as ever;
// anything else out of range is a damaged field, restored as 0 with a trace.
int savedCount(const Dynamic& game, const char* field) {
    const Dynamic value = game.field(field);
    if (value.isNull()) return 0;
    const std::optional<double> number = TableValue::optionalNumber(value);
    if (number && *number >= 0 && *number < 2147483648.0) return TableValue::integer(value);
    QV_TRACE(std::string("Saved \"") + field + "\" is damaged (" + value.toString() + "); it restores as 0.");
    return 0;
}

// The clock's minute count must fit 32 bits.
constexpr double MAX_TIME = (2147483647.0 - time::TimeController::MORNING_START_MINUTE) /
                            time::TimeController::GAME_MINUTES_PER_REAL_SECOND;

double savedTime(const Dynamic& game) {
    const Dynamic value = game.field("time");
    if (value.isNull()) return 0;
    const std::optional<double> number = TableValue::optionalNumber(value);
    if (number && *number >= 0 && *number < MAX_TIME) return *number;
    QV_TRACE("Saved \"time\" is damaged (" + value.toString() + "); it restores as 0.");
    return 0;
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
    storeManager.restore(savedCount(game, "coins"),
                         TableValue::textList(game.field("purchased")).value_or(std::vector<std::string>{}));

    runtime::OrderedMap<std::string, TaskState> states;
    const Dynamic tasks = game.field("tasks");
    if (tasks.isObject()) {
        for (const std::string& id : tasks.fieldNames())
            if (auto state = parseState(TableValue::text(tasks.field(id)))) states.set(id, *state);
    }
    taskManager.restoreStates(states);

    timeController.setTime(savedTime(game));

    dayStats.tasksCompleted = savedCount(game, "tasksCompletedToday");
    dayStats.coinsEarned = savedCount(game, "coinsEarnedToday");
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
