#include "game/save/SaveManager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

#include "game/save/TableValue.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "quorvane/QvG.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "quorvane/util/SaveFailureType.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"
#include "runtime/Utf8.h"

namespace game::save {

using quorvane::QvG;
using runtime::Dynamic;
using task::TaskState;

namespace {

using quorvane::util::QvSaveStatus;
using quorvane::util::SaveFailureType;

// The shared slot while it is bound, or bound until a write failed. A failed write leaves the data
// in memory, so play can go on from it until the game closes.
quorvane::util::QvSave* openSlot() {
    if (!QvG::save) return nullptr;
    const auto& status = QvG::save->status;
    return status.is<QvSaveStatus::BOUND>() || status.is<QvSaveStatus::SAVE_ERROR>() ? QvG::save.get()
                                                                                      : nullptr;
}

// The open slot while its data can hold fields.
quorvane::util::QvSave* boundSlot() {
    quorvane::util::QvSave* slot = openSlot();
    return slot && slot->data.hasFields() ? slot : nullptr;
}

// What of a record the restore leaves unused, each as the player would read it: "the field
// \"purchaqed\"".
using Unused = std::vector<std::string>;

// A saved value the restore cannot take as it stands: a trace says what it restores as, and the
// file's text is kept before a save replaces it.
void tellDamaged(const char* field, const Dynamic& value, const std::string& restored, Unused& unused) {
    QV_TRACE(std::string("Saved \"") + field + "\" is damaged (" + value.toString() + "); it restores as " +
             restored + ".");
    unused.push_back(std::string("the value of \"") + field + "\"");
}

// A count or coins: a whole number from 0 up that fits 32 bits. An absent or null field is 0 as ever;
// anything else out of range is a damaged field, restored as 0. A part of a number, or a truth
// value, is read as the tables read it (12.75 as 12, true as 1), and is damaged all the same.
int savedCount(const Dynamic& game, const char* field, Unused& unused) {
    const Dynamic value = game.field(field);
    if (value.isNull()) return 0;
    const std::optional<double> number = TableValue::optionalNumber(value);
    int restored = 0;
    if (number && *number >= 0 && *number < 2147483648.0) {
        restored = TableValue::integer(value);
        if (value.isInt() || (value.isFloat() && restored == *number)) return restored;
    }
    tellDamaged(field, value, runtime::Std::intText(restored), unused);
    return restored;
}

// The clock's minute count must fit 32 bits.
constexpr double MAX_TIME = (2147483647.0 - time::TimeController::MORNING_START_MINUTE) /
                            time::TimeController::GAME_MINUTES_PER_REAL_SECOND;

double savedTime(const Dynamic& game, Unused& unused) {
    const Dynamic value = game.field("time");
    if (value.isNull()) return 0;
    const std::optional<double> number = TableValue::optionalNumber(value);
    if (number && *number >= 0 && *number < MAX_TIME) {
        if (value.isNumber()) return *number;
        tellDamaged("time", value, runtime::Std::floatText(*number), unused);
        return *number;
    }
    tellDamaged("time", value, "0", unused);
    return 0;
}

Dynamic record() {
    quorvane::util::QvSave* slot = boundSlot();
    return slot ? slot->data.field(SaveManager::KEY) : Dynamic();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }
// What the file holds is quoted short and printable.
std::string quotedFromFile(const std::string& text) { return quoted(runtime::utf8::excerpt(text)); }
// A path too, as the slot's own lines quote it: it may be thousands of bytes long, its folders'
// names any bytes.
std::string quotedPath(const std::string& path) { return quoted(runtime::utf8::excerpt(path, 200)); }

std::string saveFile() {
    const auto& store = QvG::save->get_sharedObject();
    return store ? store->get_filePath() : "";
}

// The fields a record holds, as save writes them.
constexpr const char* FIELDS[] = {"purchased", "coinsEarnedToday", "tasksCompletedToday", "tasks", "coins",
                                  "time",      "version"};

// The file's text goes beside it before any save replaces what the game could not use.
void keepWhatIsUnused(const Unused& unused) {
    if (unused.empty() || !QvG::save || !QvG::save->get_sharedObject()) return;
    std::string what = unused.front();
    if (unused.size() > 1) what += " and " + std::to_string(unused.size() - 1) + " more";
    std::string done;
    try {
        const std::optional<std::string> copy = QvG::save->get_sharedObject()->keepOriginal();
        if (!copy) return;
        done = "it was kept as " + quotedPath(*copy);
    } catch (const std::exception& e) {
        done = std::string("it could not be kept (") + e.what() + ")";
    }
    std::fprintf(stderr, "The save file %s holds what this game cannot use (%s); %s.\n",
                 quotedPath(saveFile()).c_str(), what.c_str(), done.c_str());
    std::fflush(stderr);
}

// A record that cannot be written is said once for the slot's store, however often play saves.
void tellNotSaved(const std::string& why) {
    static std::weak_ptr<quorvane::util::QvSharedObject> toldFor;
    const auto& store = QvG::save->get_sharedObject();
    if (!toldFor.owner_before(store) && !store.owner_before(toldFor)) return;
    toldFor = store;
    std::fprintf(stderr, "The save file %s cannot take the game's record (%s); the game is not saved.\n",
                 quotedPath(saveFile()).c_str(), why.c_str());
    std::fflush(stderr);
}

// Puts the record into the slot's data and writes the slot. Every failure leaves the slot's status
// at SAVE_ERROR, which the title shows; a file that takes no write is said by the slot's store, the
// rest here.
void store(quorvane::util::QvSave& slot, const Dynamic& game) {
    if (!slot.data.setField(SaveManager::KEY, game)) {
        const std::string why = std::string("the slot's data is a single ") +
                                Dynamic::kindName(slot.data.kind()) + " value, which holds no record";
        slot.status = QvSaveStatus::SAVE_ERROR{SaveFailureType::ENCODING{why}};
        tellNotSaved(why);
        return;
    }
    if (slot.flush()) return;
    if (const auto* failed = slot.status.as<QvSaveStatus::SAVE_ERROR>())
        if (const auto* encoding = failed->type.as<SaveFailureType::ENCODING>()) tellNotSaved(encoding->error);
}

}  // namespace

void SaveManager::save(const store::StoreManager& storeManager, const task::TaskManager& taskManager,
                       const time::TimeController& timeController, const time::DayStats& dayStats) {
    quorvane::util::QvSave* slot = openSlot();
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
    store(*slot, game);
}

bool SaveManager::hasSave() {
    const Dynamic game = record();
    if (!game.hasFields()) return false;
    const Dynamic version = game.field("version");
    if (!version.isNumber() && !version.isBool()) return false;
    return TableValue::number(version) == VERSION;
}

bool SaveManager::holdsRecord() { return !record().isNull(); }

void SaveManager::tellUnknownVersion() {
    // Once for the store the slot was read into, however often the title comes back.
    static std::weak_ptr<quorvane::util::QvSharedObject> toldFor;
    if (!holdsRecord() || hasSave()) return;
    const auto& store = QvG::save->get_sharedObject();
    if (!toldFor.owner_before(store) && !store.owner_before(toldFor)) return;
    toldFor = store;
    const Dynamic game = record();
    const Dynamic version = game.hasFields() ? game.field("version") : Dynamic();
    const std::string named =
        !game.hasFields()
            ? std::string("as a single ") + Dynamic::kindName(game.kind()) + " value rather than a record"
        : version.isNull()   ? "without a version"
        : version.isString() ? "of version " + quotedFromFile(version.asString())
                             : "of version " + version.toString();
    std::fprintf(stderr,
                 "The save file %s holds a game %s, which this game cannot use; it is kept until NEW GAME is "
                 "confirmed.\n",
                 quotedPath(saveFile()).c_str(), named.c_str());
    std::fflush(stderr);
}

bool SaveManager::load(store::StoreManager& storeManager, task::TaskManager& taskManager,
                       time::TimeController& timeController, time::DayStats& dayStats) {
    if (!hasSave()) return false;
    const Dynamic game = record();
    Unused unused;
    for (const std::string& name : game.fieldNames())
        if (std::find(std::begin(FIELDS), std::end(FIELDS), name) == std::end(FIELDS))
            unused.push_back("the field " + quotedFromFile(name));

    // A field of the wrong kind restores as empty rather than failing the whole record.
    const Dynamic bought = game.field("purchased");
    const std::optional<std::vector<std::string>> purchased = TableValue::textList(bought);
    if (!bought.isNull() && (!purchased || purchased->size() != bought.asArray().size()))
        unused.push_back("an entry of \"purchased\"");
    storeManager.restore(savedCount(game, "coins", unused), purchased.value_or(std::vector<std::string>{}));
    // The store holds an item once: a second entry of it would be gone at the next save.
    std::set<std::string> seen;
    std::set<std::string> repeated;
    for (const std::string& id : purchased.value_or(std::vector<std::string>{})) {
        if (seen.insert(id).second) {
            if (!storeManager.isPurchased(id)) unused.push_back("the item " + quotedFromFile(id));
        } else if (storeManager.isPurchased(id) && repeated.insert(id).second) {
            unused.push_back("the item " + quotedFromFile(id) + " listed more than once");
        }
    }

    runtime::OrderedMap<std::string, TaskState> states;
    const Dynamic tasks = game.field("tasks");
    if (tasks.isObject()) {
        for (const std::string& id : tasks.fieldNames()) {
            if (auto state = parseState(TableValue::text(tasks.field(id))))
                states.set(id, *state);
            else
                unused.push_back("the state of the task " + quotedFromFile(id));
        }
    } else if (!tasks.isNull()) {
        unused.push_back("\"tasks\"");
    }
    taskManager.restoreStates(states);
    for (const std::string& id : states.keys())
        if (std::none_of(taskManager.tasks.begin(), taskManager.tasks.end(),
                         [&id](const auto& task) { return task->id == id; }))
            unused.push_back("the task " + quotedFromFile(id));

    timeController.setTime(savedTime(game, unused));

    dayStats.tasksCompleted = savedCount(game, "tasksCompletedToday", unused);
    dayStats.coinsEarned = savedCount(game, "coinsEarnedToday", unused);
    keepWhatIsUnused(unused);
    return true;
}

void SaveManager::clear() {
    quorvane::util::QvSave* slot = openSlot();
    if (!slot) return;
    store(*slot, Dynamic());
}

std::optional<TaskState> SaveManager::parseState(const std::optional<std::string>& name) {
    if (name == "Accepted" || name == "PickedUp") return TaskState::Accepted;
    if (name == "Delivered") return TaskState::Delivered;
    return std::nullopt;
}

}  // namespace game::save
