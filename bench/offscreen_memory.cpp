// 3,000 frames of 1,000 moving 16 × 16 bitmaps in an offscreen 960 × 640 window, run as fast as
// they go (as `--frames` runs the game): the resident memory after 500 frames and its growth over
// the 2,500 after them, printed as one line:
//   offscreen_memory rss_kb=<after 500 frames> growth_kb=<over the next 2,500>
// A driver queue that grows with the frames shows as a growth of megabytes; flat is a few hundred
// kilobytes at most. SDL_VIDEODRIVER=offscreen unless a driver is given.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kit/display/Application.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Stage.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"

namespace {

using namespace kit::display;

const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

void OffscreenFrames(benchmark::State& state) {
    (void)kHeadless;
    auto app = std::make_unique<Application>();
    platform::ui::WindowAttributes a;
    a.title = "Frames";
    a.width = 960;
    a.height = 640;
    a.context.background = 0x000000;
    a.context.vsync = false;
    auto window = app->createWindow(a);
    auto texture = std::make_shared<BitmapData>(16, 16, true, 0xFF3366CCu);
    std::vector<std::shared_ptr<Bitmap>> bitmaps;
    for (int i = 0; i < 1000; ++i) {
        bitmaps.push_back(std::make_shared<Bitmap>(texture));
        window->get_stage()->addChild(bitmaps.back());
    }
    auto frame = [&](int n) {
        for (std::size_t i = 0; i < bitmaps.size(); ++i) {
            bitmaps[i]->set_x(double((n * 3 + int(i) * 37) % 944));
            bitmaps[i]->set_y(double((n * 2 + int(i) * 53) % 624));
        }
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), 960, 640);
        window->get_platformWindow().swap();
    };
    for (auto _ : state) {
        for (int n = 0; n < 500; ++n) frame(n);
        platform::graphics::opengl::gl::Finish();
        const long before = residentKb();
        for (int n = 500; n < 3000; ++n) frame(n);
        platform::graphics::opengl::gl::Finish();
        const long growth = residentKb() - before;
        std::printf("offscreen_memory rss_kb=%ld growth_kb=%ld\n", before, growth);
        std::fflush(stdout);
        state.counters["rss_kb"] = double(before);
        state.counters["growth_kb"] = double(growth);
    }
}

BENCHMARK(OffscreenFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
