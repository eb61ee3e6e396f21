/*
 * These tests write a game's progress into a save slot and read it back, through a real file and
 * through records set by hand. A model holds the store, tasks, clock and day counts; saving
 * gathers them into the field "game" of the slot's data, and loading puts that field back into a
 * model. Other fields, such as the sound settings, share the slot and must survive. The slot has
 * to be bound before use, and each test starts with it bound. The later tests cover damaged
 * fields, writes that fail and what the player is told.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "../../quorvane/util/SaveFixture.h"
#include "../GameTestSupport.h"
#include "game/event/EventBus.h"
#include "game/save/SaveManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "quorvane/util/QvSave.h"

namespace {

using game::save::SaveManager;
using game::task::TaskState;
using quorvane::QvG;
using runtime::Dynamic;

// The model the record reads and restores: a store of "bag" and "hat" and the tasks given by id.
struct Model {
    explicit Model(const std::vector<std::string>& taskIds)
        : store(std::make_shared<game::store::StoreManager>(nullptr, bus)), tasks(store, bus, clock) {
        for (const std::string& id : taskIds) {
            auto task = std::make_shared<game::task::Task>();
            task->id = id;
            tasks.tasks.push_back(task);
        }
    }
    TaskState state(std::size_t i) const { return tasks.tasks.at(i)->state; }

    // The order of these members matters: they are initialised as declared, and the store needs
    // the bus, while the tasks need the store, the bus and the clock.
    std::shared_ptr<game::event::EventBus> bus = std::make_shared<game::event::EventBus>();
    std::shared_ptr<game::time::TimeController> clock = std::make_shared<game::time::TimeController>();
    game::time::DayStats stats;
    std::shared_ptr<game::store::StoreManager> store;
    game::task::TaskManager tasks;
};

class SaveRecord : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The store table is installed here, before a test builds its first model, because the
        // models' purchases are ids from this table.
        assets.text("assets/data/store.json", R"([{"id": "bag", "price": 1}, {"id": "hat", "price": 1}])")
            .install();
        ASSERT_TRUE(QvG::save->bind("Pawrindle"));
    }
    void TearDown() override {
        // The slot is destroyed before the base fixture takes down what lies beneath it.
        QvG::save->destroy();
        SaveFixture::TearDown();
    }

    // The slot as a new program run finds it: written, closed and read back from its file.
    void reopen() {
        QvG::save->close();
        // Dropping the shared objects held in memory makes the next bind read the file; otherwise
        // the test could pass on data that never reached the disk.
        quorvane::util::QvSharedObject::all.reset();
        ASSERT_TRUE(QvG::save->bind("Pawrindle"));
    }

    // Returns whether a usable record was found; if not, the model is expected to stay as it was.
    bool load(Model& m) { return SaveManager::load(*m.store, m.tasks, *m.clock, m.stats); }
    void save(const Model& m) { SaveManager::save(*m.store, m.tasks, *m.clock, m.stats); }
    // The record is null when the slot has none, also after a clear.
    Dynamic record() const { return QvG::save->data.field("game"); }

    game::testbed::TempAssets assets;
};

// With no record the load reports false and the model keeps its starting values, so a caller can
// go on with a new game.
TEST_F(SaveRecord, AFreshSlotHasNoSave) {
    Model m({"a"});
    EXPECT_FALSE(SaveManager::hasSave());
    EXPECT_FALSE(load(m));
    EXPECT_EQ(m.store->coins, 0);
    EXPECT_EQ(m.state(0), TaskState::Idle);
    EXPECT_EQ(m.clock->time, 0);
}

TEST_F(SaveRecord, AnEmptyRecordHasItsSevenFieldsInOrder) {
    Model m({"a"});
    // A time with a fraction shows that the clock is stored as it is and not cut to whole units.
    m.clock->update(12.5);
    save(m);
    reopen();
    const Dynamic game = record();
    EXPECT_EQ(game.fieldNames(),
              (std::vector<std::string>{"purchased", "tasks", "coinsEarnedToday", "tasksCompletedToday",
                                        "coins", "time", "version"}));
    EXPECT_TRUE(game.field("purchased").asArray().empty());
    // Task "a" is idle, and idle tasks are not written: their absence from the record is what
    // restores them as idle.
    EXPECT_TRUE(game.field("tasks").fieldNames().empty());
    EXPECT_EQ(game.field("coins"), Dynamic(0));
    EXPECT_EQ(game.field("time"), Dynamic(12.5));
    // The version is checked to be an integer as well as equal to 1, since 1.0 would also be
    // accepted on loading.
    EXPECT_TRUE(game.field("version").isInt());
    EXPECT_EQ(game.field("version"), Dynamic(1));
    EXPECT_TRUE(SaveManager::hasSave());
}

// Saves a model with tasks in every state and loads it into a fresh one. A picked-up task comes
// back as accepted with no time elapsed, so the player has to fetch the item again; the other
// states return unchanged.
TEST_F(SaveRecord, RoundTripBringsPickedUpBackAccepted) {
    Model before({"carry", "done", "idle", "dup", "dup"});
    before.tasks.tasks[0]->state = TaskState::PickedUp;
    before.tasks.tasks[0]->timeElapsed = 9;
    before.tasks.tasks[1]->state = TaskState::Delivered;
    before.tasks.tasks[3]->state = TaskState::Accepted;
    before.tasks.tasks[4]->state = TaskState::Delivered;  // the later one of an id is written
    // The purchases are given in another order than the store table lists them, to show that the
    // order of buying is kept.
    before.store->restore(40, {"hat", "bag"});
    before.clock->setTime(450.25);
    before.stats.tasksCompleted = 2;
    before.stats.coinsEarned = 12;
    // A setting beside the record; it must outlive both the save and the reading back from the
    // file.
    QvG::save->data.setField("volume", Dynamic(0.5));
    save(before);
    EXPECT_EQ(QvG::save->data.field("volume"), Dynamic(0.5));
    reopen();

    // "extra" has no entry in the record, as when a task is added to the game after the save was
    // made; it stays idle.
    Model after({"carry", "done", "idle", "dup", "dup", "extra"});
    ASSERT_TRUE(load(after));
    EXPECT_EQ(after.state(0), TaskState::Accepted);
    EXPECT_EQ(after.tasks.tasks[0]->timeElapsed, 0);
    EXPECT_EQ(after.state(1), TaskState::Delivered);
    EXPECT_EQ(after.tasks.tasks[1]->activeTo, nullptr);
    EXPECT_EQ(after.state(2), TaskState::Idle);
    // Tasks are stored by id, so the two "dup" tasks share one entry. It holds the later one's
    // state, and on loading both of them take it.
    EXPECT_EQ(after.state(3), TaskState::Delivered);
    EXPECT_EQ(after.state(4), TaskState::Delivered);
    EXPECT_EQ(after.state(5), TaskState::Idle);
    EXPECT_EQ(after.store->coins, 40);
    EXPECT_EQ(after.store->getAllPurchased(), (std::vector<std::string>{"hat", "bag"}));
    EXPECT_EQ(after.clock->time, 450.25);
    // The last day follows from the restored time: with 300 to a day, 450.25 lies in the second
    // day.
    EXPECT_EQ(after.clock->lastDay, 2);
    EXPECT_EQ(after.stats.tasksCompleted, 2);
    EXPECT_EQ(after.stats.coinsEarned, 12);
    EXPECT_EQ(QvG::save->data.field("volume"), Dynamic(0.5));
    EXPECT_TRUE(after.bus->queue.empty());  // a restore is silent
}

TEST_F(SaveRecord, OnlyVersionOneCounts) {
    // The number counts, not its kind: 1 and 1.0 are both accepted, while another number, the text
    // "1" or null is refused.
    const std::pair<Dynamic, bool> rows[] = {{Dynamic(1), true},
                                             {Dynamic(1.0), true},
                                             {Dynamic(2), false},
                                             {Dynamic("1"), false},
                                             {Dynamic(), false}};
    for (const auto& [version, usable] : rows) {
        QvG::save->data.setField("game", Dynamic::object({{"version", version}, {"coins", Dynamic(9)}}));
        EXPECT_EQ(SaveManager::hasSave(), usable) << version.toString();
        // A new model for each row, so that 9 coins can only come from this row's load and 0 means
        // that nothing was restored.
        Model m({});
        EXPECT_EQ(load(m), usable) << version.toString();
        EXPECT_EQ(m.store->coins, usable ? 9 : 0) << version.toString();
    }
    // Something is stored here but it cannot be loaded, which is why the two questions are kept
    // apart: one asks for a usable save, the other for anything a new game would erase.
    QvG::save->data.setField("game", Dynamic("not a record"));
    EXPECT_FALSE(SaveManager::hasSave());
    EXPECT_TRUE(SaveManager::holdsRecord());  // NEW GAME asks before erasing it
}

// A field of the wrong kind does not spoil the record: the load still succeeds, and only that
// field restores as empty. Unknown state names and purchases that are not text are passed over one
// by one, so "bag" is kept from a list that also holds 3.
TEST_F(SaveRecord, FieldsOfTheWrongKindRestoreAsEmpty) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        Dynamic tasks;
        Dynamic purchased;
        Dynamic time;
        double expectedTime;
    };
    // State names must match exactly, so "accepted" in small letters leaves its task idle. The
    // truth value true reads as the number 1. For the last row, 644245094100 / 300 + 1 is
    // 2147483648, one more than a 32-bit day count can hold.
    const Row rows[] = {
        {"no time", Dynamic::object({{"a", Dynamic("Idle")}, {"b", Dynamic("accepted")}}), Dynamic(),
         Dynamic(), 0},
        {"kinds", Dynamic::array({Dynamic("Accepted")}), Dynamic("bag"), Dynamic("12"), 0},
        {"below 0", Dynamic(), Dynamic::array({Dynamic("bag"), Dynamic(3)}), Dynamic(-5), 0},
        {"not finite", Dynamic(), Dynamic(), Dynamic(inf), 0},
        {"plain", Dynamic::object({{"b", Dynamic("Delivered")}}), Dynamic(), Dynamic(true), 1},
        // Day 2147483648 would not fit: a time past what the clock counts is a damaged field.
        {"past the last day", Dynamic(), Dynamic(), Dynamic(644245094100.0), 0},
    };
    for (const Row& row : rows) {
        QvG::save->data.setField("game", Dynamic::object({{"purchased", row.purchased},
                                                          {"tasks", row.tasks},
                                                          {"time", row.time},
                                                          {"version", Dynamic(1)}}));
        Model m({"a", "b"});
        // The model starts with other values, so that the checks show them being overwritten. A
        // load that merely skipped a bad field would leave 5 coins, "hat" and a time of 99.
        m.store->restore(5, {"hat"});
        m.clock->setTime(99);
        ASSERT_TRUE(load(m)) << row.name;
        EXPECT_EQ(m.state(0), TaskState::Idle) << row.name;
        EXPECT_EQ(m.state(1), std::string(row.name) == "plain" ? TaskState::Delivered : TaskState::Idle)
            << row.name;
        EXPECT_EQ(m.store->getAllPurchased(), std::string(row.name) == "below 0"
                                                  ? std::vector<std::string>{"bag"}
                                                  : std::vector<std::string>{})
            << row.name;
        EXPECT_EQ(m.store->coins, 0) << row.name;
        EXPECT_EQ(m.clock->time, row.expectedTime) << row.name;
        // Going from 99 to the restored time must not look like the end of a day.
        EXPECT_FALSE(m.clock->checkDayEnded()) << row.name;
        // The expected day is counted from 1: both 0 and 1 fall into the first 300, so every row
        // gives day 1.
        EXPECT_EQ(m.clock->getDay(), static_cast<int>(row.expectedTime / 300) + 1) << row.name;
        EXPECT_EQ(m.stats.tasksCompleted, 0) << row.name;
    }
}

// Numbers the game never writes (coins or counts below 0 or past 32 bits, a clock whose minute count
// would not fit) are damaged fields: each restores as 0 and says so, and the rest of the record
// stands. A value the restore reads as another (a part of a coin, a truth value for a number) says
// so too. An absent field is 0 as ever, with nothing to say.
TEST_F(SaveRecord, NumbersOutOfRangeRestoreAsZeroWithATrace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* field;
        Dynamic value;
        double restored;
        const char* trace;  // "" for none
    };
    // The rows sit on both sides of each limit. 2147483647 coins are kept and one more restores as
    // 0; a time of 447392351 is kept and the next whole number is not. 12.75 is cut to 12 with a
    // trace, but 12.0 loses nothing and stays silent.
    const Row rows[] = {
        // 999999999999999999 written as an integer: the save text reads it in 32 bits.
        {"coins", Dynamic(-1486618625), 0, "Saved \"coins\" is damaged (-1486618625); it restores as 0."},
        {"coins", Dynamic(1e18), 0, "Saved \"coins\" is damaged (1e+18); it restores as 0."},
        {"coins", Dynamic(2147483648.0), 0, "Saved \"coins\" is damaged (2147483648); it restores as 0."},
        {"coins", Dynamic(2147483647), 2147483647, ""},
        {"coins", Dynamic(12.75), 12, "Saved \"coins\" is damaged (12.75); it restores as 12."},
        {"coins", Dynamic(12.0), 12, ""},
        {"coins", Dynamic(true), 1, "Saved \"coins\" is damaged (true); it restores as 1."},
        {"coins", Dynamic(), 0, ""},
        {"coins", Dynamic("lots"), 0, "Saved \"coins\" is damaged (lots); it restores as 0."},
        {"tasksCompletedToday", Dynamic(-1), 0,
         "Saved \"tasksCompletedToday\" is damaged (-1); it restores as 0."},
        {"coinsEarnedToday", Dynamic(nan), 0,
         "Saved \"coinsEarnedToday\" is damaged (nan); it restores as 0."},
        {"time", Dynamic(447392351.0), 447392351, ""},
        {"time", Dynamic(447392352.0), 0, "Saved \"time\" is damaged (447392352); it restores as 0."},
        {"time", Dynamic(-0.5), 0, "Saved \"time\" is damaged (-0.5); it restores as 0."},
        {"time", Dynamic(false), 0, "Saved \"time\" is damaged (false); it restores as 0."},
    };
    for (const Row& row : rows) {
        const std::string name = std::string(row.field) + " " + row.value.toString();
        // A complete, valid record whose numbers all differ; one field is then replaced by the
        // row's value. Any other field that changed along with it would show up in the checks
        // below.
        Dynamic game = Dynamic::object({{"purchased", Dynamic::array({Dynamic("hat")})},
                                        {"tasks", Dynamic::object({{"b", Dynamic("Delivered")}})},
                                        {"coinsEarnedToday", Dynamic(3)},
                                        {"tasksCompletedToday", Dynamic(2)},
                                        {"coins", Dynamic(4)},
                                        {"time", Dynamic(30)},
                                        {"version", Dynamic(1)}});
        game.setField(row.field, row.value);
        QvG::save->data.setField("game", game);
        Model m({"a", "b"});
        // The capture starts after the model is built, so only the lines of the load itself are
        // compared.
        game::testbed::TraceCapture traces;
        ASSERT_TRUE(load(m)) << name;
        const std::string field = row.field;
        // The damaged field must give the row's value, and each of the other numbers must still
        // give what the record was built with.
        EXPECT_EQ(m.store->coins, field == "coins" ? row.restored : 4) << name;
        EXPECT_EQ(m.stats.tasksCompleted, field == "tasksCompletedToday" ? row.restored : 2) << name;
        EXPECT_EQ(m.stats.coinsEarned, field == "coinsEarnedToday" ? row.restored : 3) << name;
        EXPECT_EQ(m.clock->time, field == "time" ? row.restored : 30) << name;
        EXPECT_EQ(m.store->getAllPurchased(), std::vector<std::string>{"hat"}) << name;
        EXPECT_EQ(m.state(1), TaskState::Delivered) << name;
        // An empty trace text stands for no line at all, not for one empty line.
        EXPECT_EQ(traces.take(),
                  *row.trace ? std::vector<std::string>{row.trace} : std::vector<std::string>{})
            << name;
    }
}

// A write that fails leaves the slot's data as it was put there: the record can still be read back
// (CONTINUE stays), and later saves go on changing it in memory. The player learns of it once.
TEST_F(SaveRecord, AFailedWriteKeepsTheRecordInMemory) {
    Model first({"a"});
    first.store->restore(7, {});
    // This first save succeeds and leaves 7 coins on the disk, so the later 11 can only have come
    // from memory.
    save(first);
    // The slot's folder turned into a file: no write can reach it, whoever runs the game.
    const std::filesystem::path folder = std::filesystem::path(fileOf("Pawrindle")).parent_path();
    std::filesystem::remove_all(folder);
    writeFile(folder.string(), "in the way");
    // Only the game's own line: not the slot's report, which a debug build's log echoes too.
    const bool echo = QvG::log->echo;
    QvG::log->echo = false;
    ::testing::internal::CaptureStderr();
    first.store->restore(9, {});
    // Two saves fail in a row, yet the captured output below must hold a single line.
    save(first);
    first.store->restore(11, {});
    save(first);
    const std::string told = ::testing::internal::GetCapturedStderr();
    QvG::log->echo = echo;
    EXPECT_EQ(told, "Cannot write \"" + fileOf("Pawrindle") +
                        "\": Not a directory; the data stays in memory but is "
                        "not saved.\n");
    EXPECT_TRUE(QvG::save->status.is<quorvane::util::QvSaveStatus::SAVE_ERROR>());
    ASSERT_TRUE(SaveManager::hasSave());
    Model second({"a"});
    ASSERT_TRUE(load(second));
    // The value of the last failed save, neither the 7 once written nor the 9 of the failure
    // before.
    EXPECT_EQ(second.store->coins, 11);
    // Clearing works on the data in memory too, so the record is gone even though the file still
    // cannot be written.
    SaveManager::clear();
    EXPECT_FALSE(SaveManager::hasSave());
}

// A record that the slot's data cannot take, or that has no save text beside what the slot holds,
// is never dropped unsaid: one line for the slot, and the slot's status is the failed save the title
// shows.
TEST_F(SaveRecord, ARecordThatCannotBeStoredIsSaidOnce) {
    const std::string file = fileOf("Pawrindle");
    // Saves twice and clears once, three chances to complain; the callers expect exactly one line
    // for all of them.
    const auto saveAndClear = [this](const Model& m) {
        ::testing::internal::CaptureStderr();
        save(m);
        save(m);
        SaveManager::clear();
        return ::testing::internal::GetCapturedStderr();
    };
    Model m({"a"});

    // A backup parser that gives a lone value for a damaged file.
    QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    writeFile(file, "oy1:a");
    ASSERT_TRUE(QvG::save->bind("Pawrindle", std::nullopt,
                                [](const std::string&, const std::string&) { return Dynamic(5); }));
    // The slot's data is now the bare number 5, which has no fields, so there is nowhere to put
    // the record.
    EXPECT_EQ(saveAndClear(m), "The save file \"" + file +
                                   "\" cannot take the game's record (the slot's data is a single int value, "
                                   "which holds no record); the game is not saved.\n");
    EXPECT_TRUE(QvG::save->status.is<quorvane::util::QvSaveStatus::SAVE_ERROR>());
    EXPECT_FALSE(std::filesystem::exists(file));

    // Beside the record, a field nested past the writer's bound.
    QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    ASSERT_TRUE(QvG::save->bind("Pawrindle"));
    // Each turn wraps the value in one more array, so 600 turns around the first give 601 levels,
    // past the bound of 512. Setting the field still works; the failure comes when the slot's data
    // is turned into text.
    Dynamic deep = Dynamic::array();
    for (int i = 0; i < 600; ++i) deep = Dynamic::array({deep});
    QvG::save->data.setField("deep", deep);
    EXPECT_EQ(saveAndClear(m), "The save file \"" + file +
                                   "\" cannot take the game's record (Cannot serialize values nested more than "
                                   "512 levels deep); the game is not saved.\n");
    EXPECT_TRUE(QvG::save->status.is<quorvane::util::QvSaveStatus::SAVE_ERROR>());
    // The text cannot be made, so no partial file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The file a line names is quoted as the slot's own lines quote it: cut short, and bytes that are no
// UTF-8 written as \xHH.
TEST_F(SaveRecord, LinesQuoteTheFileShortAndPrintable) {
    // The byte E9 followed by "a" is not valid UTF-8, and the 240 letters make the path longer
    // than the 200 bytes a line quotes.
    const std::string local = "Caf\xE9" + std::string(240, 'a');
    QvG::save->destroy();
    ASSERT_TRUE(QvG::save->bind("Pawrindle", local));
    QvG::save->data.setField("game", Dynamic::object({{"version", Dynamic(2)}}));
    ::testing::internal::CaptureStderr();
    // Only the message is tested here; the record of version 2 is set by hand because saving
    // writes version 1.
    SaveManager::tellUnknownVersion();
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string file = fileOf("Pawrindle", local);
    const std::size_t odd = file.find('\xE9');
    // The odd byte must lie within the quoted part; otherwise 199 - odd below would wrap round to
    // a huge unsigned length.
    ASSERT_LT(odd, 200u);
    // The cut counts the path's own bytes, not the written ones. If the odd byte were at 30, there
    // would be 30 bytes before it, the byte itself and 169 after it, 200 in all, though the escape
    // takes four characters.
    const std::string shown = file.substr(0, odd) + "\\xE9" + file.substr(odd + 1, 199 - odd) + "...";
    EXPECT_EQ(told,
              "The save file \"" + shown +
                  "\" holds a game of version 2, which this game cannot use; it is kept until NEW GAME is "
                  "confirmed.\n");
}

// A clear sets the record to null and leaves its key in place, and the settings beside it are
// untouched. Reading the slot back from its file shows that the cleared state was written too.
TEST_F(SaveRecord, ClearLeavesTheKeyNullBesideTheSoundSettings) {
    Model m({"a"});
    QvG::save->data.setField("volume", Dynamic(0.25));
    QvG::save->data.setField("mute", Dynamic(false));
    save(m);
    SaveManager::clear();
    EXPECT_FALSE(SaveManager::hasSave());
    reopen();
    EXPECT_FALSE(SaveManager::hasSave());
    EXPECT_TRUE(QvG::save->data.hasField("game"));
    EXPECT_TRUE(record().isNull());
    EXPECT_EQ(QvG::save->data.field("volume"), Dynamic(0.25));
    EXPECT_EQ(QvG::save->data.field("mute"), Dynamic(false));
}

TEST_F(SaveRecord, AnUnboundSlotWritesNothing) {
    Model m({"a"});
    QvG::save->close();
    // The file is removed after the slot is closed, so one found at the end could only have been
    // made by the save or the clear.
    std::filesystem::remove(fileOf("Pawrindle"));
    save(m);
    SaveManager::clear();
    EXPECT_FALSE(SaveManager::hasSave());
    EXPECT_FALSE(load(m));
    EXPECT_FALSE(std::filesystem::exists(fileOf("Pawrindle")));
    // The manager has to check for a bound slot itself, since using an unbound one would log
    // warnings.
    EXPECT_TRUE(logs.empty());  // no "must call bind" warnings either
}

// The names are matched exactly. "PickedUp" reads as accepted, which is how a carried item goes
// back to its start, and "Idle" gives no state, the same as an unknown or absent name.
TEST(SaveState, ParseState) {
    const std::pair<std::optional<std::string>, std::optional<TaskState>> rows[] = {
        {"Accepted", TaskState::Accepted},   {"PickedUp", TaskState::Accepted},
        {"Delivered", TaskState::Delivered}, {"Idle", std::nullopt},
        {"accepted", std::nullopt},          {std::nullopt, std::nullopt}};
    for (const auto& [name, state] : rows)
        EXPECT_EQ(SaveManager::parseState(name), state) << name.value_or("none");
}

}  // namespace
