// Building the play screen's world from the game's real map and tables, as "NEW GAME" does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameState.h"
#include "game/World.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "runtime/Trace.h"

namespace {

void BM_BuildGameState(benchmark::State& state) {
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(QV_ASSET_MANIFEST, QV_SOURCE_DIR));
    // The loaders' traces would swamp the timings.
    const auto previous = runtime::traceSink();
    runtime::setTraceSink([](const char*, int, std::string_view) {});
    for (auto _ : state) {
        auto play = std::make_shared<GameState>();
        play->create();
        benchmark::DoNotOptimize(play->world.get());
        play->destroy();
    }
    runtime::setTraceSink(previous);
    kit::utils::Assets::registerLibrary("default", nullptr);
}
BENCHMARK(BM_BuildGameState)->Unit(benchmark::kMillisecond);

}  // namespace
