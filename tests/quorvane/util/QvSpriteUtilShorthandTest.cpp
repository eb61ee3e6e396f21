/*
 * Checks the sprite helpers in QvSpriteUtil against exact numbers: alpha masks, wrapping and
 * bounding, spacing, fades and colour transforms. The fixture installs its own tween manager as
 * the global one, so a test starts a fade through the helper and then moves time on by calling
 * update by hand. It also fixes the game size at 240 by 160, from which the expected edge
 * positions follow. Most sprites come from square(), whose default side of 16 enters nearly all of
 * the position sums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/QvPool.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "runtime/Dynamic.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvCamera;
using quorvane::QvG;
using quorvane::QvObject;
using quorvane::QvSprite;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using quorvane::util::QvColor;
using quorvane::util::QvDirectionFlags;
using quorvane::util::QvSpriteUtil;

namespace {

// The tween manager and the game size are global state, so this fixture replaces them before each
// test and puts them back or drops them afterwards. Without that, a size or a running tween would
// leak into whichever test runs next.
class QvSpriteUtilShorthandTest : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        // The fade and flash helpers are given no manager by the tests, so the global one must be
        // set before they are called.
        manager = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = manager;
        savedWidth = QvG::width;
        savedHeight = QvG::height;
        QvG::width = 240;
        QvG::height = 160;
    }
    void TearDown() override {
        // Some tests end with a tween still running, so the manager is emptied before the global
        // pointer to it is dropped.
        manager->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        QvG::width = savedWidth;
        QvG::height = savedHeight;
        SpriteFixture::TearDown();
    }
    std::shared_ptr<QvSprite> square(double x = 0, double y = 0, int side = 16) {
        auto s = sprite(x, y);
        s->makeGraphic(side, side, QvColor(QvColor::WHITE), true);
        return s;
    }
    static std::shared_ptr<kit::display::BitmapData> filled(int w, int h, std::uint32_t argb) {
        return std::make_shared<kit::display::BitmapData>(w, h, true, argb);
    }

    std::shared_ptr<quorvane::tweens::QvTweenManager> manager;
    int savedWidth = 0, savedHeight = 0;
};

TEST_F(QvSpriteUtilShorthandTest, AlphaMaskTakesTheMaskAlpha) {
    auto output = square();
    auto before = output->get_pixels();
    auto source = filled(2, 1, 0xFF112233);
    // A source that cannot be found gives a null result, and the output keeps the bitmap it had.
    // It also happens without a warning.
    EXPECT_EQ(QvSpriteUtil::alphaMask(output, runtime::Dynamic("no/such/asset.png"), runtime::Dynamic()),
              nullptr);
    EXPECT_EQ(output->get_pixels(), before);
    EXPECT_TRUE(warnings.messages.empty());

    auto mask = filled(2, 1, 0);
    // The mask is clear at x 0 and has alpha 0x80 at x 1. The source is opaque in both places, so
    // the alpha in the result can only come from the mask, while the colour 112233 comes from the
    // source.
    mask->setPixel32(1, 0, 0x80000000);
    using quorvane::system::QvAssetValue;
    EXPECT_EQ(QvSpriteUtil::alphaMask(output, QvAssetValue::of(source), QvAssetValue::of(mask)), output);
    // The shift leaves just the alpha byte, so the colour beneath a fully clear pixel is not
    // pinned here.
    EXPECT_EQ(output->get_pixels()->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(output->get_pixels()->getPixel32(1, 0), 0x80112233u);
    EXPECT_EQ(source->getPixel32(1, 0), 0xFF112233u);  // the source is never changed
}

TEST_F(QvSpriteUtilShorthandTest, SpriteMaskCoversOnlyTheHitBox) {
    auto s = square(0, 0, 4);
    // Setting the size shrinks the hit box to 2 by 2 while the graphic stays 4 by 4. The clear
    // mask therefore reaches only the pixels whose x and y are both below 2.
    s->set_width(2);
    s->set_height(2);
    auto mask = sprite();
    mask->makeGraphic(4, 4, QvColor(0), true);
    auto output = sprite();
    EXPECT_EQ(QvSpriteUtil::alphaMaskQvSprite(s.get(), mask.get(), output), output);
    auto pixels = output->get_pixels();
    EXPECT_EQ(pixels->getPixel32(1, 1) >> 24, 0u);
    // These two pixels lie one step outside the hit box, one on each axis, and keep their full
    // alpha.
    EXPECT_EQ(pixels->getPixel32(2, 1) >> 24, 0xFFu);
    EXPECT_EQ(pixels->getPixel32(1, 2) >> 24, 0xFFu);
}

TEST_F(QvSpriteUtilShorthandTest, ScreenWrapAndBound) {
    struct Row {
        const char* name;
        double x;
        bool wrapLeft;
        double expected;
    };
    // The sprite is 16 wide, so it counts as half past the left edge from x = -8 on, and it then
    // moves to the game width, 240. At -7.9 it stays put. Going right, reaching 240 itself is
    // enough to return to 0.
    const Row rows[] = {
        {"half past the left edge", -8, true, 240},
        {"not yet half past", -7.9, true, -7.9},
        {"at the right edge", 240, true, 0},
        {"wrap left off", -8, false, -8},
    };
    auto s = square();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s->set_x(row.x);
        // A y of 50 is well inside the height of 160, so the vertical wrap has no part in the
        // result.
        s->set_y(50);
        QvSpriteUtil::screenWrap(s.get(), row.wrapLeft);
        EXPECT_EQ(s->x, row.expected);
        EXPECT_EQ(s->y, 50);
    }

    // The default upper limit is the game width less the sprite width: 240 - 16 = 224.
    s->set_x(300);
    QvSpriteUtil::bound(s.get());
    EXPECT_EQ(s->x, 224);
    s->set_x(-5);
    QvSpriteUtil::bound(s.get(), 0, -10);  // a negative maximum is the game's width
    EXPECT_EQ(s->x, 0);
    // The lower bound of 230 lies above the upper limit of 224, so the sprite cannot meet both and
    // ends at 224.
    s->set_x(10);
    QvSpriteUtil::bound(s.get(), 230);  // the bounds cross: the upper one wins
    EXPECT_EQ(s->x, 224);
}

TEST_F(QvSpriteUtilShorthandTest, CameraEdges) {
    // With no scroll, this camera shows x from 0 to 100 and y from 0 to 80. The scroll value
    // shifts that x range, so at scroll 10 the edges are 10 and 110.
    auto camera = std::make_shared<QvCamera>(0, 0, 100, 80);
    auto s = square();
    struct Row {
        const char* name;
        bool wrap;
        QvDirectionFlags edges;
        double scrollX, x;
        double expected;
    };
    // Wrapping waits until the whole sprite is out of view: at x = -20 its right side is at -4, so
    // it moves to 100, but at -10 the right side is at 6 and it stays. Coming back from the right
    // it starts just hidden, at 0 - 16 = -16. Bounding keeps the whole sprite in view, so its
    // furthest right is 100 - 16 = 84. An edge missing from the flags is not acted on.
    const Row rows[] = {
        {"wrap: gone past the left", true, QvDirectionFlags::ANY, 0, -20, 100},
        {"wrap: gone past the left, scrolled", true, QvDirectionFlags::ANY, 10, -10, 110},
        {"wrap: still partly seen", true, QvDirectionFlags::ANY, 0, -10, -10},
        {"wrap LEFT only: gone past the right", true, QvDirectionFlags::LEFT, 0, 120, 120},
        {"wrap: gone past the right", true, QvDirectionFlags::ANY, 0, 120, -16},
        {"wrap, no edges", true, QvDirectionFlags(0), 0, -20, -20},
        {"bound: over the left edge, scrolled", false, QvDirectionFlags::ANY, 10, 5, 10},
        {"bound: over the right edge", false, QvDirectionFlags::ANY, 0, 90, 84},
        {"bound RIGHT only: over the left edge", false, QvDirectionFlags::RIGHT, 0, -3, -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        camera->scroll->set(row.scrollX, 0);
        s->set_x(row.x);
        s->set_y(30);
        // The pool lengths are read after the sprite and camera are placed, so a difference later
        // can only come from the wrap or bound call.
        const int rects = QvRect::_pool().length();
        const int points = QvPoint::pool().length();
        if (row.wrap)
            QvSpriteUtil::cameraWrap(s.get(), camera.get(), row.edges);
        else
            QvSpriteUtil::cameraBound(s.get(), camera.get(), row.edges);
        EXPECT_EQ(s->x, row.expected);
        EXPECT_EQ(s->y, 30);
        EXPECT_EQ(QvRect::_pool().length(), rects);  // the scratch went back
        EXPECT_EQ(QvPoint::pool().length(), points);
    }
}

TEST_F(QvSpriteUtilShorthandTest, SpaceSetsObjectsApart) {
    std::vector<std::shared_ptr<QvSprite>> made{square(1, 7), square(2, 8), square(3, 9)};
    std::vector<QvObject*> objects;
    // The list holds plain pointers, so the vector of shared pointers must outlive the calls that
    // use it.
    for (auto& s : made) objects.push_back(s.get());
    // Each object stands 5 after the one before, counted from left side to left side: 10, 15, 20.
    QvSpriteUtil::space(objects, 10, 0, 5);
    EXPECT_EQ(made[0]->x, 10);
    EXPECT_EQ(made[1]->x, 15);
    EXPECT_EQ(made[2]->x, 20);
    EXPECT_EQ(made[2]->y, 9);  // no vertical spacing: each keeps its y
    // The last argument adds each object's own width to the gap, so the positions are 10, 10 + 16
    // + 5 = 31 and 31 + 16 + 5 = 52.
    QvSpriteUtil::space(objects, 10, 0, 5, std::nullopt, true);
    EXPECT_EQ(made[1]->x, 31);
    EXPECT_EQ(made[2]->x, 52);

    std::vector<double> placed;
    // With no horizontal spacing, the callback is given the x values left by the call above: 10,
    // 31 and 52. The vertical spacing of 2 gives 100, 102 and 104.
    QvSpriteUtil::space(objects, 0, 100, std::nullopt, 2, false, [&](QvObject*, double x, double y) {
        placed.insert(placed.end(), {x, y});
    });
    EXPECT_EQ(placed, (std::vector<double>{10, 100, 31, 102, 52, 104}));
    QvSpriteUtil::space({}, 0, 0, 1);  // an empty list does nothing

    // Empty group slots are skipped and take no place; the first object after one still starts.
    QvSpriteUtil::space({nullptr, objects[0], nullptr, objects[2]}, 0, 0, 5);
    EXPECT_EQ(made[0]->x, 0);
    EXPECT_EQ(made[2]->x, 5);
    // This sprite was not in the last list, so it still has the x from the width-aware call.
    EXPECT_EQ(made[1]->x, 31);
}

TEST_F(QvSpriteUtilShorthandTest, FadesTweenTheAlpha) {
    auto s = square();
    s->set_alpha(0.5);
    QvSpriteUtil::fadeIn(s, 1, true);
    // Half of a one-second fade from 0 gives 0.5; a start at the current alpha would give 0.75.
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);  // from 0, not from 0.5
    // The first fade is only half done and would go on writing the same alpha as the next one.
    manager->clear();

    s->set_alpha(0.5);
    int completed = 0;
    // With the restart flag unset, the fade starts from the current alpha: 0.5 plus half of the
    // remaining 0.5 is 0.75.
    QvSpriteUtil::fadeIn(s, 1, std::nullopt, [&](quorvane::tweens::QvTween&) { ++completed; });
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(s->alpha, 0.75);
    manager->update(0.5);
    EXPECT_DOUBLE_EQ(s->alpha, 1);
    EXPECT_EQ(completed, 1);

    QvSpriteUtil::fadeOut(s, 2);
    manager->update(1);
    EXPECT_DOUBLE_EQ(s->alpha, 0.5);
    auto dropped = QvSprite::make();
    dropped->makeGraphic(2, 2);
    QvSpriteUtil::fadeOut(dropped, 1);
    // The sprite is let go while its fade is still running, and the update after this must get by
    // without it.
    dropped = nullptr;
    manager->update(0.5);  // the tween holds the sprite weakly
}

TEST_F(QvSpriteUtilShorthandTest, TintAndBrightnessTransforms) {
    struct Row {
        const char* name;
        bool tint;
        // Holds either a packed colour or a brightness. A double keeps each 32-bit integer
        // exactly, so the colour survives the trip through it and back.
        double value;
        double multiplier, redOffset, greenOffset;
    };
    // A tint's alpha is its strength: 0x80 is 128 of 255, so the sprite's own colours are scaled
    // by 1 - 128 / 255 and red gains 128. Brightness scales by 1 less its size and adds an offset
    // only when positive, so 2 gives a multiplier of -1 and an offset of 510.
    const Row rows[] = {
        {"tint 0x80FF0000", true, double(0x80FF0000u), 1 - 128.0 / 255, 128, 0},
        {"tint 0", true, 0, 1, 0, 0},
        {"brightness 0.5", false, 0.5, 0.5, 128, 128},  // 127.5 rounds up
        {"brightness -0.5", false, -0.5, 0.5, 0, 0},
        {"brightness 2, not clamped", false, 2, -1, 510, 510},
    };
    auto s = square();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The alpha is lowered again for each row, so the check for 1 at the end sees a change
        // made by that row's call.
        s->set_alpha(0.3);
        if (row.tint)
            QvSpriteUtil::setTint(s.get(), QvColor(static_cast<int>(static_cast<std::uint32_t>(row.value))));
        else
            QvSpriteUtil::setBrightness(s.get(), row.value);
        const auto& t = s->colorTransform;
        EXPECT_DOUBLE_EQ(t.redMultiplier, row.multiplier);
        EXPECT_DOUBLE_EQ(t.blueMultiplier, row.multiplier);
        EXPECT_EQ(t.alphaMultiplier, 1);
        EXPECT_EQ(t.redOffset, row.redOffset);
        EXPECT_EQ(t.greenOffset, row.greenOffset);
        EXPECT_EQ(t.alphaOffset, 0);
        EXPECT_EQ(s->alpha, 1);  // a side effect of the colour transform
    }
}

TEST_F(QvSpriteUtilShorthandTest, FlashTintFadesOutAndCallsBackOnce) {
    auto s = square();
    int completed = 0;
    // The null argument leaves the easing to the helper's default, whose value half way is worked
    // out below.
    QvSpriteUtil::flashTint(s, QvColor(QvColor::WHITE), 1, nullptr, [&] { ++completed; });
    manager->update(0.5);
    // 1 + (sqrt(1 - 0.25) - 1) of 255 rounds to 221.
    EXPECT_DOUBLE_EQ(s->colorTransform.redMultiplier, 1 - 221.0 / 255);
    EXPECT_EQ(s->colorTransform.redOffset, 221);
    manager->update(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(s->colorTransform.redMultiplier, 1);  // no tint at the end
    // The tween has finished by now, so more time must not run the callback again.
    manager->update(0.5);
    EXPECT_EQ(completed, 1);
}

}  // namespace
