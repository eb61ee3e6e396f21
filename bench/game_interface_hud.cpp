// The play screen's place markers (a whole play frame with and without the tint is in game_state):
//   PlaceMarkersUpdate  the place markers' frame update over 30 places and 12 tasks in progress.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/SourceAssets.h"
#include "game/event/EventBus.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"

namespace {

// The marker picture and the fonts from the source tree, in a manifest of their own.
struct MarkerAssets {
    bench::SourceAssets library{QV_SOURCE_DIR,
                                {{"assets/fonts/glasstown_bold.png", "IMAGE"},
                                 {"assets/fonts/glasstown_bold.fnt", "TEXT"},
                                 {"assets/images/marker.png", "IMAGE"}},
                                "qv-bench-game-interface-hud.json"};
};

void PlaceMarkersUpdate(benchmark::State& state) {
    // Static because the library may call this function several times while settling on an
    // iteration count; the manifest is then set up only once.
    static const MarkerAssets assets;
    game::location::LocationManager places;
    std::vector<std::shared_ptr<game::location::Location>> list;
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<game::location::Location>();
        p->id = "place" + std::to_string(i);
        // Places stand 40 apart in x, up to 1160, while y repeats every seven: place 8 is at 320,
        // 30.
        p->x = 40.0 * i;
        p->y = 30.0 * (i % 7);
        list.push_back(p);
    }
    places.loadFromWorldMap(list);
    auto tasks = std::make_shared<game::task::TaskManager>(nullptr, std::make_shared<game::event::EventBus>(),
                                                           std::make_shared<game::time::TimeController>());
    auto bread = std::make_shared<game::item::Item>();
    bread->name = "bread";
    for (int i = 0; i < 12; ++i) {
        auto task = std::make_shared<game::task::Task>();
        // Even-numbered tasks carry no item and odd ones carry bread, so the update meets both
        // cases.
        task->item = i % 2 ? bread : nullptr;
        task->name = "task " + std::to_string(i);
        task->from = list[static_cast<std::size_t>(i)];
        // Starts use places 0 to 11 and the two targets 12 to 23 and 18 to 29, so places 18 to 23
        // are each wanted by two tasks. Task 11 reaches index 29, the last of the 30; more tasks
        // would need more places.
        task->tos = {list[static_cast<std::size_t>(i + 12)], list[static_cast<std::size_t>(i + 18)]};
        // Tasks 0, 3, 6 and 9 are only accepted; the other eight are already picked up.
        task->state = i % 3 ? game::task::TaskState::PickedUp : game::task::TaskState::Accepted;
        tasks->tasks.push_back(task);
    }
    auto renderer = game::location::LocationRenderer::make(places, tasks);
    // Only the renderer advances; the loop itself leaves tasks and places alone, so each pass
    // works on the same setup.
    for (auto _ : state) renderer->update(1.0 / 60);
    renderer->destroy();
}
BENCHMARK(PlaceMarkersUpdate);

}  // namespace
