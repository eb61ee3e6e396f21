// Text fields: layout and Cairo drawing, and drawing on the GPU under a scaled parent.
//   BM_LayoutAndDraw, BM_RedrawUnchanged  a five-line paragraph into a Cairo surface.
//   BM_GpuScaledFirstFrame   a frame whose field at x3 changed look: its glyphs are rasterised again.
//   BM_GpuScaledUnchanged    frames of the same field: the picture is reused, nothing is
//                            rasterised ("uploads" stays 0).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "kit/display/Application.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/text/TextField.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"

namespace {

// 200 characters that wrap into 5 lines of about 40 characters.
const std::string kParagraph =
    "The courier cat ran past the bakery, the library and the pool, "
    "carrying a letter, two apples and a small toy mouse for the wizard "
    "who lives by the harbour; the day was bright and the town was busy....";

std::unique_ptr<kit::text::TextField> paragraphField() {
    auto f = std::make_unique<kit::text::TextField>();
    kit::text::TextFormat format("sans-serif", 12, 0x202020);
    f->set_defaultTextFormat(format);
    f->set_wordWrap(true);
    f->set_width(250);
    f->set_height(120);
    f->set_text(kParagraph);
    return f;
}

struct Canvas {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 128);
    cairo_t* cr = cairo_create(surface);
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void clear() {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
    }
};

// A changed text every time: shaping, line breaking and drawing.
void BM_LayoutAndDraw(benchmark::State& state) {
    auto f = paragraphField();
    Canvas canvas;
    std::string texts[2] = {kParagraph, kParagraph};
    texts[1][0] = 'A';
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        f->set_text(texts[i]);
        canvas.clear();
        f->renderTo(canvas.cr);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas.surface));
    }
    state.counters["lines"] = f->get_numLines();
}
BENCHMARK(BM_LayoutAndDraw);

// The same text drawn again: only the drawing, the layout is kept.
void BM_RedrawUnchanged(benchmark::State& state) {
    auto f = paragraphField();
    Canvas canvas;
    f->renderTo(canvas.cr);
    const int passes = f->layoutPasses();
    for (auto _ : state) {
        canvas.clear();
        f->renderTo(canvas.cr);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas.surface));
    }
    state.counters["lines"] = f->get_numLines();
    state.counters["extra_layouts"] = f->layoutPasses() - passes;
}
BENCHMARK(BM_RedrawUnchanged);

// Runs without a display unless one is asked for.
const bool kHeadless = [] { return setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0; }();

// The paragraph in a sprite at x3, as a camera canvas scales the game, in an offscreen 960 x 640
// window.
struct GpuScene {
    std::unique_ptr<kit::display::Application> app;
    std::shared_ptr<kit::display::Window> window;
    std::shared_ptr<kit::text::TextField> field;

    GpuScene() {
        (void)kHeadless;
        app = std::make_unique<kit::display::Application>();
        platform::ui::WindowAttributes a;
        a.title = "Text";
        a.width = 960;
        a.height = 640;
        a.context.background = 0;
        window = app->createWindow(a);
        field = std::make_shared<kit::text::TextField>();
        field->set_defaultTextFormat(kit::text::TextFormat("sans-serif", 12, 0xF0F0F0));
        field->set_wordWrap(true);
        field->set_width(250);
        field->set_height(120);
        field->set_text(kParagraph);
        auto canvas = std::make_shared<kit::display::Sprite>();
        canvas->set_scaleX(3);
        canvas->set_scaleY(3);
        canvas->addChild(field);
        window->get_stage()->addChild(canvas);
    }

    void draw() {
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), 960, 640);
        platform::graphics::opengl::gl::Finish();
    }
    int uploads() { return window->renderer().frameStats().textureUploads; }
};

void BM_GpuScaledFirstFrame(benchmark::State& state) {
    GpuScene scene;
    scene.draw();
    int colour = 0;
    for (auto _ : state) {
        scene.field->set_textColor(colour ^= 0x000010);
        scene.draw();
    }
    state.counters["uploads"] = scene.uploads();
}
BENCHMARK(BM_GpuScaledFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GpuScaledUnchanged(benchmark::State& state) {
    GpuScene scene;
    scene.draw();
    for (auto _ : state) scene.draw();
    state.counters["uploads"] = scene.uploads();
}
BENCHMARK(BM_GpuScaledUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
