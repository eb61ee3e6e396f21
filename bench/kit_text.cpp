#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string>

#include "kit/text/TextField.h"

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

}  // namespace
