// Batch drawing through Graphics::drawQuads under a shader fill, the way the engine's cameras draw
// with no colour transform (the engine's lean batch program): one texture, per-quad alpha, one draw call per
// batch, in an offscreen 960 × 640 window.
//   RecordQuads   CPU time to record one batch (clear, shader fill, drawQuads, endFill).
//   SubmitFrame   CPU time of a frame: record the batch and hand it to the GL renderer.
//   FramesPerSecond  whole frames offscreen (the GPU work included), as frames a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/Shape.h"
#include "kit/display/Stage.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"

namespace {

using namespace kit::display;
using kit::_Vector::FloatVector;
using quorvane::graphics::tile::QvGraphicsShader;

// Runs without a display unless one is asked for.
const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

struct Scene {
    std::unique_ptr<Application> app;
    std::shared_ptr<Window> window;
    std::shared_ptr<GraphicsShader> shader;
    std::shared_ptr<Shape> shape;
    FloatVector rects, transforms;
    std::vector<double> alphas;

    explicit Scene(int quads) {
        (void)kHeadless;
        app = std::make_unique<Application>();
        platform::ui::WindowAttributes a;
        a.title = "Quads";
        a.width = 960;
        a.height = 640;
        a.context.background = 0;
        window = app->createWindow(a);
        // A 16 × 16 tile sheet of 8 × 8 pixel tiles, like the game's map sheet.
        auto sheet = std::make_shared<BitmapData>(128, 128, true, 0);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                sheet->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2));
        shader = std::make_shared<GraphicsShader>(std::string(QvGraphicsShader::neutralVertexSource),
                                                  std::string(QvGraphicsShader::neutralFragmentSource));
        shader->bitmap->input = sheet;
        for (int q = 0; q < quads; ++q) {
            int tile = q % 256;
            for (double v : {double(tile % 16 * 8), double(tile / 16 * 8), 8.0, 8.0}) rects.push(v);
            for (double v : {1.0, 0.0, 0.0, 1.0, double(q % 120 * 8), double(q / 120 % 80 * 8)})
                transforms.push(v);
            double alpha = q % 4 == 0 ? 0.5 : 1.0;
            alphas.insert(alphas.end(), {alpha, alpha, alpha, alpha});
        }
        shape = std::make_shared<Shape>();
        window->get_stage()->addChild(shape);
    }

    void record() {
        Graphics& g = shape->get_graphics();
        g.clear();
        shader->floatParameter("alpha")->value = alphas;
        g.beginShaderFill(shader);
        g.drawQuads(rects, nullptr, &transforms);
        g.endFill();
    }

    void draw() {
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), 960, 640);
    }
};

void RecordQuads(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) scene.record();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RecordQuads)->Arg(10000)->Arg(100000)->ArgName("quads")->Unit(benchmark::kMillisecond);

void SubmitFrame(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.record();
    scene.draw();
    platform::graphics::opengl::gl::Finish();
    for (auto _ : state) {
        scene.record();
        scene.draw();
        // The GPU's work is not the submitter's: let it finish outside the measured time.
        state.PauseTiming();
        platform::graphics::opengl::gl::Finish();
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = scene.window->renderer().frameStats().drawCalls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubmitFrame)->Arg(10000)->Arg(100000)->ArgName("quads")->Unit(benchmark::kMillisecond);

void FramesPerSecond(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.record();
        scene.draw();
        platform::graphics::opengl::gl::Finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FramesPerSecond)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("quads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
