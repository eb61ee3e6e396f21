// The play screen, from the game's real map, tables and pictures through the built manifest.
//   BM_PlayFrame/0, /1  one host frame of play: the game object's update step and draw of the
//                       240 x 160 picture, rendered into a 960 x 640 offscreen window and shown, as
//                       the host loop does (the window's drawing thread finishes a frame while the
//                       next is made, so a frame's time is the time from one start to the next);
//                       without (0) and with (1) the day-night filter; draw_scale is the scale the
//                       last frame was drawn at (4: at the game's size, then enlarged once).
//   BM_BuildGameState   building the play state's world (map, tables, restore, every panel), as
//                       "NEW GAME" does. Runs last: each build points the camera at its own cat.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "GameState.h"
#include "game/World.h"
#include "kit/display/Application.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/events/Event.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "platform/ui/Window.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "runtime/Trace.h"

namespace {

const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();
constexpr int kWidth = 960;
constexpr int kHeight = 640;

// One window and one game object for the whole program (the engine's globals are per process),
// opening on the play state; frames run on a scripted clock. The loaders' traces are silenced.
struct Host {
    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<quorvane::QvGame> game;
    int now = 0;

    Host() {
        (void)kHeadless;
        runtime::setTraceSink([](const char*, int, std::string_view) {});
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(QV_ASSET_MANIFEST, QV_SOURCE_DIR));
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Play";
        a.width = kWidth;
        a.height = kHeight;
        a.context.vsync = false;
        window = app->createWindow(a);
        game = std::make_shared<quorvane::QvGame>(
            240, 160,
            quorvane::util::typeLimit::InitialState::fromMaker([] { return std::make_shared<GameState>(); }),
            60, 60, true);
        game->getTimer = runtime::Callback<int()>([this] { return now; });
        window->get_stage()->addChild(game);
        // As the game's first state does: the system's pointer, not the engine's cursor.
        if (quorvane::QvG::mouse) quorvane::QvG::mouse->set_useSystemCursor(true);
    }
    void frame() {
        now += 17;
        kit::events::Event event(kit::events::Event::ENTER_FRAME);
        game->onEnterFrame(event);
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), kWidth, kHeight);
        window->get_platformWindow().swap();
    }
};

Host& host() {
    static Host h;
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
    state.counters["draw_scale"] = h.window->renderer().lastDrawScale();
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
