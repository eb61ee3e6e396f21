// The play screen, from the game's real map, tables and pictures through the built manifest.
//   BM_PlayFrame/0, /1  one host frame of play: the game object's update step and draw of the
//                       240 x 160 picture, rendered into a 960 x 640 offscreen window and shown, as
//                       the host loop does (the window's drawing thread finishes a frame while the
//                       next is made, so a frame's time is the time from one start to the next);
//                       without (0) and with (1) the day-night filter; draw_scale is the scale the
//                       last frame was drawn at (4: at the game's size, then enlarged once),
//                       gl_calls and recorded_bytes what the last frame sent the drawing thread.
//   BM_BuildGameState   building the play state's world (map, tables, restore, every panel), as
//                       "NEW GAME" does. Runs last: each build points the camera at its own cat.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "GameState.h"
#include "bench/support/GLCounts.h"
#include "bench/support/GameHost.h"
#include "game/World.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "runtime/Trace.h"

namespace {

// The play state opening in a 240 x 160 game; a frame is shown as the host loop shows it. The
// loaders' traces are silenced.
struct Host : bench::GameHost {
    Host()
        : GameHost("Play", 240, 160, quorvane::util::typeLimit::InitialState::fromMaker([] {
                       return std::make_shared<GameState>();
                   })) {
        // As the game's first state does: the system's pointer, not the engine's cursor.
        if (quorvane::QvG::mouse) quorvane::QvG::mouse->set_useSystemCursor(true);
    }
    void frame() {
        GameHost::frame();
        present();
    }
};

Host& host() {
    static const bool ready = [] {
        runtime::setTraceSink([](const char*, int, std::string_view) {});
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(QV_ASSET_MANIFEST, QV_SOURCE_DIR));
        return true;
    }();
    static Host h;
    (void)ready;
    return h;
}

void BM_PlayFrame(benchmark::State& state) {
    Host& h = host();
    // The first frames build the play state and install the tint; then the filter list is set.
    for (int i = 0; i < 30; ++i) h.frame();
    std::optional<quorvane::QvGame::FilterList> tint = h.game->_filters;
    if (!state.range(0)) h.game->setFilters(quorvane::QvGame::FilterList{});
    for (int i = 0; i < 5; ++i) h.frame();
    for (auto _ : state) h.frame();
    // Above 1 when the picture was drawn at the game's own size and enlarged (KIT_DRAW_FULL_SIZE=1
    // keeps it at the window's size).
    state.counters["draw_scale"] = h.window->renderer().frameStats().drawScale;
    const auto sent = bench::sentLastFrame();
    state.counters["gl_calls"] = double(sent.calls);
    state.counters["recorded_bytes"] = double(sent.bytes);
    state.counters["gl_waits"] = double(sent.waits);
    h.game->setFilters(tint);
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuildGameState(benchmark::State& state) {
    host();
    for (auto _ : state) {
        auto play = std::make_shared<GameState>();
        play->create();
        benchmark::DoNotOptimize(play->world.get());
        play->destroy();
    }
}
BENCHMARK(BM_BuildGameState)->Unit(benchmark::kMillisecond);

}  // namespace
