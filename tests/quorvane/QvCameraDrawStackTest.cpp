/*
 * Checks how a camera gathers draw calls into batches, and how it draws straight into a buffer in
 * blit mode. In tile mode each request either joins the last batch or starts a new one, which is
 * linked both into the draw stack and into a chain of its own type. clearDrawStack empties these
 * and hands the batches to static recycle lists, so storage is shared between cameras and tests.
 * Rendering then turns every batch into graphics commands. The blit tests read single pixels back
 * to check margins, scaling and blending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/graphics/tile/QvDrawTrianglesItem.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/DrawFixture.h"

// The compilers tell an address-sanitized build in different ways.
#if defined(__SANITIZE_ADDRESS__)
#define QV_DRAW_STACK_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test sits in an inner #if because a preprocessor without __has_feature could not parse the
// call within one joined condition.
#define QV_DRAW_STACK_HOOKS 1
#endif
#endif

#if defined(QV_DRAW_STACK_HOOKS)
// Declared by hand, so the signature has to match the sanitizer runtime's own. A result of zero
// means the hooks were not installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace quorvane {
namespace {

#if defined(QV_DRAW_STACK_HOOKS)
// The hooks stay installed once set, so this flag limits the count to the stretches a test marks.
bool countAllocations = false;
long heapAllocations = 0;  // counted while countAllocations is set
// Runs inside the allocator, so it must not allocate; a plain increment is enough.
void onMalloc(const volatile void*, std::size_t) {
    if (countAllocations) ++heapAllocations;
}
void onFree(const volatile void*) {}
#endif

using graphics::tile::QvDrawBaseItem;
using graphics::tile::QvDrawQuadsItem;
using graphics::tile::QvDrawTrianglesItem;
using kit::_Vector::FloatVector;
using kit::_Vector::IntVector;

class QvCameraDrawStackTest : public testbed::DrawFixture {
protected:
    // Follows the next links from the head, which gives the batches in the order they will be
    // drawn. The pointers are borrowed and point at recycled batches once the stack is cleared.
    std::vector<QvDrawBaseItem*> stack(QvCamera& camera) {
        std::vector<QvDrawBaseItem*> out;
        for (QvDrawBaseItem* b = camera._headOfDrawStack; b; b = b->next) out.push_back(b);
        return out;
    }
    const math::QvMatrix identity;
};

TEST_F(QvCameraDrawStackTest, OnlyTheLastBatchIsReused) {
    auto camera = make();
    auto a = graphic("a");
    auto b = graphic("b");
    auto fa = frame(*a, 0, 0, 8, 8);
    auto fb = frame(*b, 0, 0, 8, 8);
    camera->drawPixels(fa.get(), nullptr, identity);
    camera->drawPixels(fa.get(), nullptr, identity);
    camera->drawPixels(fb.get(), nullptr, identity);
    // The last quad uses graphic a again but cannot join the first batch, as it would then be
    // drawn before b's quad. The calls a, a, b, a thus give three batches.
    camera->drawPixels(fa.get(), nullptr, identity);
    auto batches = stack(*camera);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]->graphics, a);
    EXPECT_EQ(batches[1]->graphics, b);
    EXPECT_EQ(batches[2]->graphics, a);
    // Two quads were merged here, with four rectangle values each: 2 × 4 = 8.
    EXPECT_EQ(static_cast<QvDrawQuadsItem*>(batches[0])->rects->size(), 8u);
    EXPECT_EQ(camera->_currentDrawItem, batches[2]);
    // The quad chain runs newest first.
    EXPECT_EQ(camera->_headTiles, batches[2]);
    EXPECT_EQ(camera->_headTiles->nextTyped, batches[1]);

    // The draw call counter is static and keeps running, so only the difference is compared.
    const int before = QvDrawBaseItem::drawCalls;
    camera->render();
    EXPECT_EQ(QvDrawBaseItem::drawCalls, before + 3);
    const auto& commands = camera->canvas->get_graphics().__commands();
    // Each of the three batches leaves four commands, 3 × 4 = 12. Index 5 = 4 + 1 is therefore the
    // second command of the middle batch, the one that sets its shader.
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(std::get<kit::display::GraphicsBeginShaderFill>(commands[5]).shader, b->shader);
}

TEST_F(QvCameraDrawStackTest, AnyDifferentSettingStartsANewBatch) {
    auto g = graphic("g");
    auto own = std::make_shared<graphics::tile::QvGraphicsShader>();
    struct Row {
        const char* name;
        bool colored, offsets;
        std::optional<kit::display::BlendMode> blend;
        bool smooth;
        bool shader;
    };
    // Each row changes exactly one setting from the plain batch, so a failure names the setting
    // that was not compared.
    const Row rows[] = {
        {"colored", true, false, std::nullopt, false, false},
        {"offsets", false, true, std::nullopt, false, false},
        {"blend", false, false, kit::display::BlendMode::ADD, false, false},
        {"smoothing", false, false, std::nullopt, true, false},
        {"shader", false, false, std::nullopt, false, true},
    };
    for (const Row& row : rows) {
        auto camera = make();
        QvDrawQuadsItem* first = camera->startQuadBatch(g.get(), false);
        // An identical request must return the same batch first; otherwise the inequality below
        // would prove nothing about the changed setting.
        EXPECT_EQ(camera->startQuadBatch(g.get(), false), first) << row.name;
        QvDrawQuadsItem* second = camera->startQuadBatch(g.get(), row.colored, row.offsets, row.blend,
                                                         row.smooth, row.shader ? own : nullptr);
        EXPECT_NE(second, first) << row.name;
        EXPECT_EQ(first->next, second) << row.name;
        camera->clearDrawStack();
    }
}

TEST_F(QvCameraDrawStackTest, TrianglesBreakTheQuadRun) {
    auto camera = make();
    auto g = graphic("g");
    QvDrawQuadsItem* quads = camera->startQuadBatch(g.get(), false);
    QvDrawTrianglesItem* triangles = camera->startTrianglesBatch(g.get(), false, false, std::nullopt, false);
    EXPECT_EQ(camera->startTrianglesBatch(g.get(), false, false, std::nullopt, false), triangles);
    // Without the offset flag the last batch never matches.
    QvDrawTrianglesItem* unmatched = camera->startTrianglesBatch(g.get());
    EXPECT_NE(unmatched, triangles);
    EXPECT_FALSE(unmatched->hasColorOffsets);
    // These settings equal those of the first quad batch, but triangle batches have come since.
    // Only the last batch is looked at, so a fourth one is made.
    QvDrawQuadsItem* again = camera->startQuadBatch(g.get(), false);
    EXPECT_NE(again, quads);
    EXPECT_EQ(stack(*camera).size(), 4u);
    EXPECT_EQ(camera->_headTriangles, unmatched);
    EXPECT_EQ(unmatched->nextTyped, triangles);
}

TEST_F(QvCameraDrawStackTest, RecycledBatchesComeBackInCreationOrder) {
    auto camera = make();
    auto a = graphic("a");
    auto b = graphic("b");
    std::vector<QvDrawQuadsItem*> made;
    // The graphics alternate because two equal requests in a row would share one batch, and three
    // separate ones are needed here.
    for (auto* g : {a.get(), b.get(), a.get()}) made.push_back(camera->startQuadBatch(g, false));
    camera->clearDrawStack();
    EXPECT_FALSE(camera->_headOfDrawStack);
    EXPECT_FALSE(camera->_headTiles);
    EXPECT_FALSE(camera->_currentDrawItem);
    // Clearing also drops the batch's hold on its graphic, so a waiting batch does not keep it
    // alive.
    EXPECT_FALSE(made[0]->graphics);
    camera->clearDrawStack();  // empty: changes nothing

    std::vector<QvDrawQuadsItem*> again;
    // The graphics come in another order this time, which shows that the order of reuse follows
    // the batches and not what they drew before.
    for (auto* g : {b.get(), a.get(), b.get()}) again.push_back(camera->startQuadBatch(g, false));
    EXPECT_EQ(again, made);
    camera->clearDrawStack();
}

TEST_F(QvCameraDrawStackTest, DestroyedGraphicIsRefusedAndItsBatchRecycled) {
    auto camera = make();
    auto good = graphic("good");
    auto gone = graphic("gone");
    QvDrawQuadsItem* first = camera->startQuadBatch(good.get(), false);
    // A missing shader is how startQuadBatch recognises a destroyed graphic.
    gone->shader = nullptr;
    try {
        camera->startQuadBatch(gone.get(), false);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot queue gone. This sprite was destroyed.");
    }
    // The error leaves the stack as it was, with the good batch alone in it.
    EXPECT_EQ(stack(*camera), std::vector<QvDrawBaseItem*>{first});
    // The refused batch waits in the recycle list and serves the next request.
    QvDrawQuadsItem* refused = QvCamera::_storageTilesHead;
    ASSERT_TRUE(refused);
    // Asking for a coloured batch matters: with false the request would match the first batch,
    // still the last on the stack, and never reach the recycle list.
    EXPECT_EQ(camera->startQuadBatch(good.get(), true), refused);
    camera->clearDrawStack();
}

TEST_F(QvCameraDrawStackTest, ColourFlagsFromTheTransform) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    // Alpha alone needs no colour data. It goes into the batch's alpha list, four values for the
    // one quad, so the colour flag stays off.
    const kit::geom::ColorTransform halfAlpha(1, 1, 1, 0.5);
    camera->drawPixels(f.get(), nullptr, identity, &halfAlpha);
    auto* batch = camera->_headTiles;
    EXPECT_FALSE(batch->colored);
    EXPECT_FALSE(batch->hasColorOffsets);
    EXPECT_EQ(*batch->alphas, (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
    // One multiplier other than 1, here green at 0.5, is enough to need a coloured batch.
    const kit::geom::ColorTransform red(1, 0.5, 1, 1, 0, 0, 0, 0);
    camera->drawPixels(f.get(), nullptr, identity, &red);
    EXPECT_TRUE(camera->_headTiles->colored);
    // An offset in the alpha channel alone already sets the offset flag. With the two before it,
    // that makes three batches with different flags.
    const kit::geom::ColorTransform offset(1, 1, 1, 1, 0, 0, 0, -1);
    camera->drawPixels(f.get(), nullptr, identity, &offset);
    EXPECT_TRUE(camera->_headTiles->hasColorOffsets);
    EXPECT_EQ(stack(*camera).size(), 3u);

    // Smoothing of the camera stays the camera's; the batch keeps the sprite's.
    camera->set_antialiasing(true);
    camera->drawPixels(f.get(), nullptr, identity, nullptr, std::nullopt, false);
    EXPECT_FALSE(camera->_headTiles->antialiasing);
    camera->clearDrawStack();
}

TEST_F(QvCameraDrawStackTest, TileCopyPixelsAddsTheFrameOffset) {
    auto camera = make();
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 8, 8);
    f->offset->set(2, 3);
    camera->copyPixels(f.get(), nullptr, kit::geom::Rectangle(0, 0, 8, 8), kit::geom::Point(10, 20));
    // The last two values are the position: 10 + 2 = 12 and 20 + 3 = 23. The first four are the
    // identity, so the frame is neither scaled nor turned.
    EXPECT_EQ(camera->_headTiles->transforms->values(), (std::vector<double>{1, 0, 0, 1, 12, 23}));
    // No frame in tile mode: nothing.
    camera->drawPixels(nullptr, g->bitmap.get(), identity);
    camera->copyPixels(nullptr, g->bitmap.get(), kit::geom::Rectangle(0, 0, 8, 8), kit::geom::Point());
    EXPECT_EQ(stack(*camera).size(), 1u);
    camera->clearDrawStack();
}

TEST_F(QvCameraDrawStackTest, TileTrianglesKeepOnlyVisibleCalls) {
    auto camera = make();
    camera->set_zoom(2);  // visible from (80, 60) to (240, 180)
    auto g = graphic("g");
    const FloatVector vertices{0, 0, 10, 0, 0, 10};
    const IntVector indices{0, 1, 2};
    const FloatVector uvs{0, 0, 1, 0, 0, 1};
    // The triangle spans 10 to 20 on both axes and so lies outside the view. The batch is started
    // all the same but receives no vertices.
    camera->drawTriangles(g.get(), vertices, indices, uvs, nullptr, math::QvPoint::weak(10, 10));
    ASSERT_TRUE(camera->_headTriangles);
    EXPECT_TRUE(camera->_headTriangles->vertices->empty());
    // At 100 to 110 it is inside the view, and its three corners add 3 × 2 = 6 numbers to the
    // batch that was already open.
    camera->drawTriangles(g.get(), vertices, indices, uvs, nullptr, math::QvPoint::weak(100, 100));
    EXPECT_EQ(camera->_headTriangles->vertices->size(), 6u);
    EXPECT_EQ(stack(*camera).size(), 1u);
    // One colour for three vertices will do here: passing a colour list is what makes the batch a
    // coloured one.
    const IntVector colors{0};
    camera->drawTriangles(g.get(), vertices, indices, uvs, &colors, math::QvPoint::weak(100, 100));
    EXPECT_TRUE(camera->_headTriangles->colored);
    EXPECT_EQ(stack(*camera).size(), 2u);
    camera->clearDrawStack();
}

TEST_F(QvCameraDrawStackTest, RenderSetsFiltersOnlyWhenEnabled) {
    auto camera = make();
    // The list is empty but present, so the check after render is about whether filters were
    // assigned at all, not how many there are.
    camera->filters = kit::display::DisplayObject::FilterList{};
    camera->render();
    EXPECT_TRUE(camera->flashSprite->get_filters());
    camera->filtersEnabled = false;
    camera->render();
    EXPECT_FALSE(camera->flashSprite->get_filters());
}

TEST_F(QvCameraDrawStackTest, WarmFrameOfAThousandQuadsAllocatesNothing) {
#if !defined(QV_DRAW_STACK_HOOKS)
    GTEST_SKIP() << "allocations are counted through the sanitizer's hooks";
#else
    // A static local, so that repeating the test within one process does not install the hooks
    // twice and count each allocation double.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    ASSERT_NE(installed, 0);
    // The hooks see an allocation, so a zero below means none.
    countAllocations = true;
    auto probe = std::make_unique<int>(1);
    countAllocations = false;
    ASSERT_EQ(heapAllocations, 1);
    // The camera joins the global list because lock, unlock and render below act on that list.
    auto camera = QvG::cameras->add(make());
    auto g = graphic("g");
    auto f = frame(*g, 0, 0, 16, 16);
    math::QvMatrix m;
    auto frameOf = [&](bool counted) {
        countAllocations = counted;
        QvG::cameras->lock();
        for (int i = 0; i < 1000; ++i) {
            m.tx = i % 300;
            // The integer division comes first and gives the row: for i = 650, tx is 50 and ty is
            // 2 × 16 = 32.
            m.ty = i / 300 * 16;
            camera->drawPixels(f.get(), nullptr, m);
        }
        QvG::cameras->unlock();
        QvG::cameras->render();  // the kit records the batch into the storage of the frame before
        countAllocations = false;
    };
    // Two uncounted frames let the batch arrays and the recorded commands grow to full size, since
    // a frame writes into the storage of the one before.
    frameOf(false);
    frameOf(false);
    // The probe above left the count at one.
    heapAllocations = 0;
    frameOf(true);
    EXPECT_EQ(heapAllocations, 0);
    // 1000 quads × 4 values, all in one batch. The batch can still be read because render leaves
    // the draw stack in place.
    EXPECT_EQ(camera->_headTiles->rects->size(), 4000u);
#endif
}

// ---- blit mode ----

class QvCameraBlitTest : public testbed::DrawFixture {
protected:
    // Blit mode is set before a test makes its camera, since the camera gets its pixel buffer when
    // it is made.
    void SetUp() override {
        DrawFixture::SetUp();
        setBlit(true);
    }
    static std::shared_ptr<kit::display::BitmapData> solid(int w, int h, std::uint32_t argb) {
        return std::make_shared<kit::display::BitmapData>(w, h, true, argb);
    }
};

TEST_F(QvCameraBlitTest, DrawPixelsShiftsByTheMargins) {
    auto camera = make(0, 0, 20, 20);
    camera->set_zoom(2);  // margins 5
    auto red = solid(2, 2, 0xFFFF0000u);
    // The margin is 20 × (1 - 1/2) / 2 = 5, so world position 10 lands on buffer pixel 5. Pixel
    // (10, 10) staying empty shows that nothing was drawn unshifted.
    camera->drawPixels(nullptr, red.get(), math::QvMatrix(1, 0, 0, 1, 10, 10));
    EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(camera->buffer->getPixel32(10, 10), 0u);
    // No pixels: nothing, no crash.
    camera->drawPixels(nullptr, nullptr, math::QvMatrix());
}

TEST_F(QvCameraBlitTest, ZoomedOutDrawsThroughTheBlitMatrixIgnoringBlend) {
    auto camera = make(0, 0, 20, 20);
    // The margin is 20 × (1 - 1/0.5) / 2 = -10; being negative, it moves the drawing inwards.
    camera->set_zoom(0.5);  // margins -10, scale 0.5
    camera->checkResize();  // as every frame does: the blit matrix from the current margins
    ASSERT_TRUE(camera->_useBlitMatrix);
    auto red = solid(4, 4, 0xFFFF0000u);
    camera->buffer->fillRect(camera->buffer->get_rect(), 0xFF0000FFu);
    // A subtracting blend would change the blue under it; the blit-matrix path draws normally.
    camera->drawPixels(nullptr, red.get(), math::QvMatrix(), nullptr, kit::display::BlendMode::SUBTRACT);
    // (0, 0) maps to ((0 + 10) × 0.5, ...) = (5, 5); 4 pixels become 2.
    EXPECT_EQ(camera->buffer->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(camera->buffer->getPixel32(6, 6), 0xFFFF0000u);
    EXPECT_EQ(camera->buffer->getPixel32(7, 7), 0xFF0000FFu);

    // copyPixels draws the whole bitmap whatever the source rectangle says.
    camera->copyPixels(nullptr, red.get(), kit::geom::Rectangle(0, 0, 1, 1), kit::geom::Point(4, 0));
    // The bitmap starts at ((4 + 10) × 0.5, (0 + 10) × 0.5) = (7, 5) and covers two pixels each
    // way. A 1 × 1 source rectangle would have left the second row blue.
    EXPECT_EQ(camera->buffer->getPixel32(7, 6), 0xFFFF0000u);
}

TEST_F(QvCameraBlitTest, CopyPixelsMergesAtTheTruncatedMargins) {
    auto camera = make(0, 0, 21, 21);
    camera->set_zoom(2);  // margins 5.25: shifted by 5
    auto half = solid(2, 2, 0x80FF0000u);
    camera->buffer->fillRect(camera->buffer->get_rect(), 0xFF0000FFu);
    camera->copyPixels(nullptr, half.get(), kit::geom::Rectangle(0, 0, 1, 1), kit::geom::Point(6, 6));
    // Point 6 less the truncated margin 5 gives pixel 1. Red at about half alpha over opaque blue
    // leaves both channels near 0x80, and the limit 0x70 allows for rounding.
    const std::uint32_t merged = camera->buffer->getPixel32(1, 1);
    EXPECT_EQ(merged >> 24, 0xFFu);
    EXPECT_GT((merged >> 16) & 0xFF, 0x70u);
    EXPECT_GT(merged & 0xFF, 0x70u);
    EXPECT_EQ(camera->buffer->getPixel32(2, 2), 0xFF0000FFu);  // source rectangle is 1 × 1
}

TEST_F(QvCameraBlitTest, TrianglesOutsideTheViewDrawNothing) {
    auto camera = make(0, 0, 20, 20);
    auto g = graphic("g", 4, 4);
    g->bitmap->fillRect(g->bitmap->get_rect(), 0xFF00FF00u);
    const FloatVector vertices{0, 0, 8, 0, 0, 8};
    const IntVector indices{0, 1, 2};
    const FloatVector uvs{0, 0, 1, 0, 0, 1};
    // Shifted by 30, the triangle starts beyond the 20-pixel view. The static vertex list is left
    // empty, so nothing is carried over from an earlier draw.
    camera->drawTriangles(g.get(), vertices, indices, uvs, nullptr, math::QvPoint::weak(30, 0));
    EXPECT_TRUE(QvCamera::drawVertices.empty());
    EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0u);
    camera->drawTriangles(g.get(), vertices, indices, uvs);
    // Three corners with two coordinates each. Pixel (1, 1) lies well inside the triangle, clear
    // of its slanted edge.
    EXPECT_EQ(QvCamera::drawVertices.size(), 6u);
    EXPECT_EQ(camera->buffer->getPixel32(1, 1), 0xFF00FF00u);
}

TEST_F(QvCameraBlitTest, CheckResizeRemakesBuffersOnlyOnAChange) {
    auto camera = make(0, 0, 20, 20);
    auto buffer = camera->buffer;
    camera->checkResize();
    EXPECT_EQ(camera->buffer, buffer);
    camera->width = 30;  // written directly, as the size setters never leave it unmatched
    camera->checkResize();
    EXPECT_EQ(camera->buffer->get_width(), 30);
    // The display bitmap, the fill bitmap and the flash rectangle must all follow the new buffer,
    // or the screen would go on showing the old size.
    EXPECT_EQ(camera->_flashBitmap->get_bitmapData(), camera->buffer);
    EXPECT_EQ(camera->_fill->get_width(), 30);
    EXPECT_EQ(camera->_flashRect.width, 30);
    EXPECT_TRUE(buffer);  // the old buffer is the cache's to drop
}

}  // namespace
}  // namespace quorvane

#undef QV_DRAW_STACK_HOOKS
