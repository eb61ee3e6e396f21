/*
 * Checks the parts of a screen panel: shared fonts, text and frame pieces that ignore camera
 * scroll, and the animator that slides a whole panel in and out. The fixture builds a hidden group
 * with one sprite and one nine-piece frame, and installs its own tween manager as the global one.
 * Slides therefore advance only when a test calls tweens->update(), which makes their timing
 * exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/ui/NineSlice.h"
#include "game/ui/PanelAnimator.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace {

using game::ui::NineSlice;
using game::ui::PanelAnimator;
using quorvane::QvBasic;
using quorvane::QvSprite;
using Group = quorvane::group::QvTypedGroup<QvBasic>;

class PanelTest : public quorvane::testbed::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        tweens = quorvane::tweens::QvTweenManager::make();
        // Must be in place before a test starts a slide, so that the slide lands in the manager
        // the test steps by hand.
        quorvane::tweens::QvTween::globalManager = tweens;
        panel = std::make_shared<Group>();
        sprite = QvSprite::make(10, 20);
        panel->add(sprite);
        nine = NineSlice::make(48, 28, 144, 80);
        panel->add(nine);
        // The animator tests start from a hidden panel, the state in which the first show() has to
        // jump to the hidden offset.
        panel->set_visible(false);
    }
    void TearDown() override {
        // The animator works on the panel and may still have a slide running, so it goes first,
        // then the tweens, and the panel after both.
        anim.reset();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        panel->destroy();
        CameraFixture::TearDown();
    }

    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    std::shared_ptr<Group> panel;
    std::shared_ptr<QvSprite> sprite;
    std::shared_ptr<NineSlice> nine;
    std::unique_ptr<PanelAnimator> anim;
};

TEST_F(PanelTest, FontsAreLoadedOnceAndShared) {
    auto first = game::Fonts::get_glasstown();
    ASSERT_NE(first, nullptr);
    // The same pointer on a second call means the font was not loaded again.
    EXPECT_EQ(game::Fonts::get_glasstown(), first);
    EXPECT_NE(game::Fonts::get_glasstownBold(), first);
    EXPECT_EQ(game::Fonts::get_glasstownBold(), game::Fonts::get_glasstownBold());
}

TEST_F(PanelTest, ScreenTextStaysPutUnderAScrolledCamera) {
    auto camera = make(0, 0, 240, 160);
    // A text that followed the camera would appear 300 px further left and 120 px further up; this
    // one must stay at (8, 8).
    camera->scroll->set(300, 120);
    auto text = game::ui::UIText::make(8, 8, "Hi", game::Fonts::get_glasstown(), game::Palette::BLACK);
    keep(text);
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(text->color)), game::Palette::BLACK);
    auto* at = text->getScreenPosition(nullptr, camera.get());
    EXPECT_DOUBLE_EQ(at->x, 8);
    EXPECT_DOUBLE_EQ(at->y, 8);
    // The point is handed back after its last use and must not be read from here on.
    at->put();
}

// The pieces run row by row from the top left, with corners of 16 px. The middle takes what is
// left: 144 - 32 = 112 wide and 80 - 32 = 48 high. The last column starts at 48 + 144 - 16 = 176
// and the last row at 28 + 80 - 16 = 92.
TEST_F(PanelTest, NineSliceLaysOutItsPieces) {
    struct Row {
        int frame;
        double x, y, w, h;
    };
    const std::vector<Row> rows = {{0, 48, 28, 16, 16}, {1, 64, 28, 112, 16}, {2, 176, 28, 16, 16},
                                   {3, 48, 44, 16, 48}, {4, 64, 44, 112, 48}, {5, 176, 44, 16, 48},
                                   {6, 48, 92, 16, 16}, {7, 64, 92, 112, 16}, {8, 176, 92, 16, 16}};
    ASSERT_EQ(nine->length, 9);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto piece = nine->members[i];
        EXPECT_EQ(piece->animation->get_frameIndex(), rows[i].frame);
        EXPECT_DOUBLE_EQ(piece->x, rows[i].x);
        EXPECT_DOUBLE_EQ(piece->y, rows[i].y);
        EXPECT_DOUBLE_EQ(piece->width, rows[i].w);
        EXPECT_DOUBLE_EQ(piece->height, rows[i].h);
        EXPECT_DOUBLE_EQ(piece->scrollFactor->x, 0);
        // All nine pieces share one graphic and differ in the frame they show.
        EXPECT_EQ(piece->graphic, nine->members[0]->graphic);
    }
}

// Halves round upward, so 0.5 moves by 1 but -0.5 by 0. The offset itself keeps its fraction; only
// the positions are whole. The frame's last piece is checked too, to show that members of a nested
// group move by the same amount.
TEST_F(PanelTest, OffsetsMoveMembersInWholePixels) {
    struct Row {
        double value;
        double dy;
    };
    for (const Row row : std::vector<Row>{{0.4, 0}, {0.5, 1}, {-0.5, 0}, {-0.6, -1}}) {
        SCOPED_TRACE(row.value);
        PanelAnimator a(*panel, -50);
        const double before = sprite->y, pieceBefore = nine->members[8]->y;
        a.setOffset(row.value);
        EXPECT_DOUBLE_EQ(a.offset, row.value);
        EXPECT_DOUBLE_EQ(sprite->y - before, row.dy);
        EXPECT_DOUBLE_EQ(nine->members[8]->y - pieceBefore, row.dy);
        // Puts the members back, because the next row measures from where they stand.
        a.setOffset(0);
    }
}

TEST_F(PanelTest, FirstShowJumpsThenOvershootsIntoPlace) {
    anim = std::make_unique<PanelAnimator>(*panel, -104);
    anim->show();
    EXPECT_TRUE(panel->visible);
    // The jump happens inside show(), before any tween update, so the panel is not seen in its
    // final place first.
    EXPECT_DOUBLE_EQ(sprite->y, 20 - 104);
    double highest = -1000;
    // Thirteen frames are about 0.217 s, long enough for the slide to end. The peak is recorded
    // per frame because the final offset alone would not reveal the overshoot.
    for (int i = 0; i < 13; ++i) {
        tweens->update(1.0 / 60);
        highest = std::max(highest, anim->offset);
    }
    EXPECT_GT(highest, 0.5);  // passed beyond its place
    EXPECT_DOUBLE_EQ(anim->offset, 0);
    EXPECT_DOUBLE_EQ(sprite->y, 20);
    // A finished slide leaves the manager's list.
    EXPECT_TRUE(tweens->_tweens.empty());
}

TEST_F(PanelTest, ReversalKeepsThePanelVisibleAndSkipsTheHideCompletion) {
    anim = std::make_unique<PanelAnimator>(*panel, 72);
    anim->show();
    tweens->update(1);
    anim->hide();
    // Short enough to stop the hide part of the way, between 0 and 72.
    tweens->update(0.06);
    const double reached = anim->offset;
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 72);
    anim->show();
    EXPECT_DOUBLE_EQ(anim->offset, reached);  // no jump
    tweens->update(1);
    // If the interrupted hide still ran its completion, the panel would be invisible by now.
    EXPECT_TRUE(panel->visible);
    EXPECT_DOUBLE_EQ(sprite->y, 20);

    // An undisturbed hide, for contrast: it ends at the full offset, 20 + 72 = 92 for the sprite,
    // and then makes the panel invisible.
    anim->hide();
    tweens->update(1);
    EXPECT_FALSE(panel->visible);
    EXPECT_DOUBLE_EQ(anim->offset, 72);
    EXPECT_DOUBLE_EQ(sprite->y, 92);
}

// hide() on a panel that was not shown, and show() on one already in place, must do nothing. The
// animator keeps its finished tween, so the unchanged pointer proves that the second show() made
// no new one.
TEST_F(PanelTest, RedundantShowAndHideStartNoSlide) {
    anim = std::make_unique<PanelAnimator>(*panel, -30);
    anim->hide();
    EXPECT_TRUE(tweens->_tweens.empty());
    EXPECT_EQ(anim->tween, nullptr);
    anim->show();
    tweens->update(1);
    const auto slide = anim->tween;
    anim->show();
    EXPECT_TRUE(tweens->_tweens.empty());
    EXPECT_EQ(anim->tween, slide);
}

}  // namespace
