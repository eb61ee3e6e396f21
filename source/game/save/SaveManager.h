#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/task/TaskState.h"

namespace game::store {
class StoreManager;
}
namespace game::task {
class TaskManager;
}
namespace game::time {
class DayStats;
class TimeController;
}  // namespace game::time

namespace game::save {

// The game's record under "game" in the engine's shared save slot: bought items, task states,
// the day's counts, coins, time and the record version. Only "game" is ever written; the slot's
// other fields (the sound settings) are left as they are. An unbound slot holds no save, and
// save and clear write nothing to it. A record the slot's data cannot take, or that cannot be
// written, leaves the slot's status at SAVE_ERROR and is said once on standard error (a file that
// takes no write by the slot itself). A restore emits no event. A record that restores with
// fields or values the game does not know, or cannot use, has its file's text copied beside the
// file before anything is saved over it, and one line on standard error says so.
class SaveManager {
public:
    static constexpr int VERSION = 1;
    static constexpr const char* KEY = "game";

    SaveManager() = delete;

    static void save(const store::StoreManager& storeManager, const task::TaskManager& taskManager,
                     const time::TimeController& timeController, const time::DayStats& dayStats);
    static bool hasSave();
    // A game record of any version, usable or not, or any other value where the record belongs:
    // what NEW GAME asks before erasing.
    static bool holdsRecord();
    // Names, once a run and in one line on standard error, the version of a record the game does
    // not know, or the kind of a value that is no record; it stays in the slot as it is until `clear`,
    // and in the file byte for byte (the slot writes a field nothing changed as it read it).
    static void tellUnknownVersion();
    static bool load(store::StoreManager& storeManager, task::TaskManager& taskManager,
                     time::TimeController& timeController, time::DayStats& dayStats);
    static void clear();
    // "PickedUp" comes back Accepted: the cat fetches the item again, with a fresh countdown.
    static std::optional<task::TaskState> parseState(const std::optional<std::string>& name);
};

}  // namespace game::save
