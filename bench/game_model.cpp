// One exploring update of the game model (photo snap, proximity steps, timers and the offer test of
// every task, as the exploring mode and the character markers run them) over a table of 16 tasks,
// and the game record's save into a temporary slot.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/Allocations.h"
#include "game/GameModel.h"
#include "game/actor/ActorManager.h"
#include "game/event/EventBus.h"
#include "game/item/ItemManager.h"
#include "game/location/LocationManager.h"
#include "game/save/SaveManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"

// Counts heap allocations, so the update can report that it makes none.
using bench::allocations;

namespace {

// Sixteen tasks over twelve places, of every kind, some timed or bound to a time of day.
const char* const TASKS = R"([
  {"id": "t0", "type": "find", "giverLocationId": "p0", "toIds": ["p1"]},
  {"id": "t1", "giverLocationId": "p1", "precursorId": "t0", "itemId": "bread", "fromId": "p1", "toIds": ["p0"]},
  {"id": "t2", "giverLocationId": "p2", "precursorId": "t0", "timeLimit": 45, "itemId": "bread", "fromId": "p2", "toIds": ["p3"]},
  {"id": "t3", "giverLocationId": "p3", "precursorId": "t0", "availableAt": ["Morning", "Afternoon"], "itemId": "bread", "fromId": "p3", "toIds": ["p4"]},
  {"id": "t4", "type": "find", "giverLocationId": "p4", "precursorId": "t2", "toIds": ["p5"]},
  {"id": "t5", "giverLocationId": "p5", "blockedByTasks": ["t6"], "itemId": "bread", "fromId": "p5", "toIds": ["p1"]},
  {"id": "t6", "giverLocationId": "p5", "blockedByTasks": ["t5"], "availableAt": ["Evening", "Night"], "itemId": "bread", "fromId": "p5", "toIds": ["p3"]},
  {"id": "t7", "giverLocationId": "p6", "timeLimit": 30, "availableAt": ["Afternoon"], "itemId": "bread", "fromId": "p4", "toIds": ["p6"]},
  {"id": "t8", "giverLocationId": "p1", "precursorId": "t1", "itemId": "bread", "fromId": "p7", "toIds": ["p1"]},
  {"id": "t9", "giverLocationId": "p7", "itemId": "bread", "fromId": "p7", "toIds": ["p8"]},
  {"id": "t10", "type": "find", "giverLocationId": "p8", "availableAt": ["Night"], "toIds": ["p9"]},
  {"id": "t11", "giverLocationId": "p4", "itemId": "bread", "fromId": "p9", "toIds": ["p4"]},
  {"id": "t12", "type": "escort", "giverLocationId": "p0", "availableAt": ["Evening"], "fromId": "p0", "toIds": ["p10", "p11"]},
  {"id": "t13", "type": "escort", "giverLocationId": "p2", "fromId": "p3", "toIds": ["p2"]},
  {"id": "t14", "type": "photo", "giverLocationId": "p4", "availableAt": ["Evening"], "targetActorId": "a8"},
  {"id": "t15", "type": "photo", "giverLocationId": "p6", "toIds": ["p10"]}
])";

// BM_SaveGameRecord names "bag" when it restores the store, so the id has to stay the same in both
// places.
const char* const STORE = R"([{"id": "bag", "price": 40, "carryBonus": 1}, {"id": "map", "price": 25}])";

// The model of a play screen, with a few tasks under way, and the store's and tasks' tables in a
// temporary asset library.
struct Model : game::GameModel {
    // The order of this body matters. The tables and the manifest are on disk before the library
    // is built from them, the library is registered before openStore and loadTasks run, and task
    // states are set only once the task list is filled.
    Model() {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qvgame-bench-XXXXXX";
        root = mkdtemp(pattern);
        // An ofstream creates files but no folders, so both have to exist before the writes below.
        std::filesystem::create_directories(root + "/manifest");
        std::filesystem::create_directories(root + "/assets/data");
        std::string manifest = R"({"name": "default", "assets": [)";
        // Each table's path serves both as its asset id and as its file's place under root, so a
        // lookup by TABLE finds the file written here.
        for (const auto& [path, table] :
             {std::pair<std::string, std::string>{game::store::StoreManager::TABLE, STORE},
              {game::task::TaskManager::TABLE, TASKS}}) {
            std::ofstream(root + "/" + path) << table;
            manifest += R"({"id": ")" + path + R"(", "path": ")" + path + R"(", "type": "TEXT", "size": )" +
                        std::to_string(table.size()) + "},";
        }
        // Each entry ends in a comma, and the last one is overwritten to close the array:
        // "{...},{...}," becomes "{...},{...}]". This relies on at least one entry; with none it
        // would replace the opening bracket.
        manifest.back() = ']';
        // The stream is a temporary that closes at the end of this statement, so the manifest is
        // complete when fromManifest reads it next.
        std::ofstream(root + "/manifest/default.json") << manifest << "}";
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(root + "/manifest/default.json", root));
        // The empty sink keeps trace output out of the benchmark's report and its time until the
        // destructor resets it.
        runtime::setTraceSink([](const char*, int, std::string_view) {});

        // Twelve places stand 40 apart in x while y cycles through 0, 20 and 40, each with one
        // actor close by. For i = 4, p4 is at (160, 20) and a4 at (166, 10). The count has to
        // cover the ids used in TASKS, which go up to p11 and a8.
        std::vector<std::shared_ptr<game::location::Location>> list;
        for (int i = 0; i < 12; ++i) {
            auto place = std::make_shared<game::location::Location>();
            place->id = std::string(1, 'p') + runtime::Std::intText(i);
            place->x = 40.0 * i;
            place->y = 20.0 * (i % 3);
            list.push_back(place);
            auto actor = std::make_shared<game::actor::Actor>();
            actor->id = std::string(1, 'a') + runtime::Std::intText(i);
            actor->locationId = place->id;
            actor->x = place->x + 6;
            actor->y = place->y - 10;
            actors->actors.set(*actor->id, actor);
        }
        places->loadFromWorldMap(list);
        auto bread = std::make_shared<game::item::Item>();
        bread->id = "bread";
        bread->value = 5;
        items->items.set("bread", bread);
        openStore(nullptr);
        loadTasks();
        // Tasks are picked by index here, so inserting or moving rows in TASKS changes which ones
        // get these states. Delivering t0 matters beyond itself, as t1, t2 and t3 name it as their
        // precursor.
        tasks->tasks[0]->state = game::task::TaskState::Delivered;
        tasks->tasks[2]->state = game::task::TaskState::PickedUp;
        tasks->tasks[2]->timeLimit = 1e12;  // counts down without ever expiring
        tasks->tasks[9]->state = game::task::TaskState::Accepted;
        tasks->tasks[15]->state = game::task::TaskState::Accepted;
        clock->setTime(100);
    }
    // Undoes the process-wide changes, the trace sink and the "default" library, before the files
    // behind that library are deleted, so the next Model can start from its own folder.
    ~Model() {
        runtime::setTraceSink(nullptr);
        kit::utils::Assets::registerLibrary("default", nullptr);
        std::filesystem::remove_all(root);
    }

    // The temporary folder made by the constructor; the destructor deletes it with everything in
    // it.
    std::string root;
    game::time::DayStats stats;
};

// Times one exploring step at a fixed point. The nearest place to (20, 70) is p1 at (40, 20),
// about 54 units away. Moving the point or the places closer together could let a task advance
// during the run, and the iterations would no longer be alike.
void BM_ExploringUpdate16Tasks(benchmark::State& state) {
    Model m;
    // Between places: nothing is picked up or delivered, so every update does the same work.
    const double x = 20, y = 70;
    m.tasks->updateTimers(1.0 / 60);  // the one warning is given before the measured loop
    // Drops the events queued by the setup and by the timer step above, so the measured loop
    // starts with an empty queue.
    m.bus->queue.clear();
    // Read after the setup, so building the model is not counted.
    const long before = allocations.load();
    long offered = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.tasks->tryPhotoSnap(x, y));
        m.tasks->updateProximity(x, y);
        m.tasks->updateTimers(1.0 / 60);
        // canActivate's answer is summed as 0 or 1, and the sum is handed to DoNotOptimize after
        // the loop, so the compiler can't drop the calls.
        for (const auto& task : m.tasks->tasks) offered += m.tasks->canActivate(*task);
    }
    benchmark::DoNotOptimize(offered);
    // kAvgIterations divides the total by the number of iterations, which gives allocations per
    // update.
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExploringUpdate16Tasks);

// Times saving one unchanged record over and over. The library may call this function several
// times while it looks for an iteration count, so each call sets up its own model and slot folder
// and clears both away.
void BM_SaveGameRecord(benchmark::State& state) {
    Model m;
    char pattern[] = "/tmp/qvgame-save-XXXXXX";
    const std::string slotRoot = mkdtemp(pattern);
    // Set before bind, so that the slot is opened under the temporary folder and not in the user's
    // own data folder.
    setenv("XDG_DATA_HOME", slotRoot.c_str(), 1);
    quorvane::QvG::save->bind("bench");
    m.store->restore(40, {"bag"});
    // Accepts the eight tasks with even indexes, replacing the Delivered and PickedUp states of t0
    // and t2. With t9 and t15 from the constructor, ten of the sixteen are then Accepted.
    for (std::size_t i = 0; i < m.tasks->tasks.size(); i += 2)
        m.tasks->tasks[i]->state = game::task::TaskState::Accepted;
    for (auto _ : state) game::save::SaveManager::save(*m.store, *m.tasks, *m.clock, m.stats);
    // The save is closed and the shared objects are let go before their folder is removed, so
    // nothing held over from this call points into a deleted folder when the next one binds.
    quorvane::QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    std::filesystem::remove_all(slotRoot);
}
BENCHMARK(BM_SaveGameRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
