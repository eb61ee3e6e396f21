// The play screen's tint and place markers:
//   PictureFrame/0, /1  one 960 x 640 frame of a 240 x 160 picture scaled by 4, in an offscreen
//                       window, without and with the day-night filter, finished on the GPU.
//   PlaceMarkersUpdate  the place markers' frame update over 30 places and 12 tasks in progress.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/event/EventBus.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/shader/DayNightShader.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/time/TimeController.h"
#include "kit/display/Application.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "platform/ui/Window.h"

namespace {

const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

void PictureFrame(benchmark::State& state) {
    (void)kHeadless;
    auto app = std::make_unique<kit::display::Application>();
    platform::ui::WindowAttributes a;
    a.title = "Tint";
    a.width = 960;
    a.height = 640;
    a.context.vsync = false;
    auto window = app->createWindow(a);
    auto stage = window->get_stage();
    auto picture = std::make_shared<kit::display::BitmapData>(240, 160, true, 0);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            picture->setPixel32(x, y, 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | 0x40);
    auto holder = std::make_shared<kit::display::Sprite>();
    auto bitmap = std::make_shared<kit::display::Bitmap>(picture);
    bitmap->set_scaleX(4);
    bitmap->set_scaleY(4);
    holder->addChild(bitmap);
    std::shared_ptr<game::shader::DayNightShader> shader;
    if (state.range(0)) {
        shader = std::make_shared<game::shader::DayNightShader>();
        shader->setPhase(0.625);
        holder->set_filters(
            kit::display::DisplayObject::FilterList{std::make_shared<kit::filters::ShaderFilter>(shader)});
    }
    stage->addChild(holder);
    for (auto _ : state) {
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*stage, 960, 640);
        glFinish();
    }
    holder->set_filters(std::nullopt);
    stage->removeChild(holder);
}
BENCHMARK(PictureFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The marker picture and the fonts from the source tree, in a manifest of their own.
struct MarkerAssets {
    MarkerAssets() {
        const std::string source = QV_SOURCE_DIR;
        const std::vector<std::pair<std::string, std::string>> files = {
            {"assets/fonts/glasstown_bold.png", "IMAGE"},
            {"assets/fonts/glasstown_bold.fnt", "TEXT"},
            {"assets/images/marker.png", "IMAGE"}};
        std::string manifest = "{\"name\": \"default\", \"assets\": [";
        for (std::size_t i = 0; i < files.size(); ++i)
            manifest += std::string(i ? ", " : "") + "{\"id\": \"" + files[i].first + "\", \"path\": \"" +
                        files[i].first + "\", \"type\": \"" + files[i].second + "\", \"size\": " +
                        std::to_string(std::filesystem::file_size(source + "/" + files[i].first)) + "}";
        manifest += "]}";
        path = std::filesystem::temp_directory_path() / "qv-bench-game-interface-hud.json";
        std::ofstream(path) << manifest;
        kit::utils::Assets::registerLibrary("default",
                                            kit::utils::AssetLibrary::fromManifest(path.string(), source));
    }
    ~MarkerAssets() {
        kit::utils::Assets::registerLibrary("default", nullptr);
        std::filesystem::remove(path);
    }
    std::filesystem::path path;
};

void PlaceMarkersUpdate(benchmark::State& state) {
    static const MarkerAssets assets;
    game::location::LocationManager places;
    std::vector<std::shared_ptr<game::location::Location>> list;
    for (int i = 0; i < 30; ++i) {
        auto p = std::make_shared<game::location::Location>();
        p->id = "place" + std::to_string(i);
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
        task->item = i % 2 ? bread : nullptr;
        task->name = "task " + std::to_string(i);
        task->from = list[static_cast<std::size_t>(i)];
        task->tos = {list[static_cast<std::size_t>(i + 12)], list[static_cast<std::size_t>(i + 18)]};
        task->state = i % 3 ? game::task::TaskState::PickedUp : game::task::TaskState::Accepted;
        tasks->tasks.push_back(task);
    }
    auto renderer = game::location::LocationRenderer::make(places, tasks);
    for (auto _ : state) renderer->update(1.0 / 60);
    renderer->destroy();
}
BENCHMARK(PlaceMarkersUpdate);

}  // namespace
