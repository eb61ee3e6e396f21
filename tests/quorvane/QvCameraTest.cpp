/*
 * Checks the camera itself: size and zoom, placement of its display objects, following a target,
 * scroll limits, coordinate conversions and the flash, fade and shake effects. A camera made
 * without arguments fills the game area, 320 × 240 at zoom 1 unless a test changes QvG first.
 * Following runs in two steps: updateFollow moves _scrollTarget, and updateLerp then carries
 * scroll towards it, with update driving both along with the limits and effects. Many tests call
 * one step directly to look at its result alone. Points and rectangles come from pools, so a test
 * puts back those it took with get.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace quorvane {
namespace {

using math::QvPoint;
using math::QvRect;

class QvCameraTest : public testbed::CameraFixture {};

TEST_F(QvCameraTest, SizeZoomAndViewMargins) {
    QvG::width = 640;
    QvG::height = 360;
    auto plain = make();
    EXPECT_EQ(plain->width, 640);
    EXPECT_EQ(plain->height, 360);
    EXPECT_EQ(plain->zoom, 1);
    EXPECT_EQ(plain->viewMarginX, 0);
    EXPECT_EQ(plain->get_viewWidth(), 640);

    // ceil(640 / 3) and ceil(360 / 3).
    auto zoomed = make(0, 0, 0, 0, 3);
    // A size of zero means the game size divided by the zoom, rounded up so that no uncovered
    // strip remains: 640 / 3 = 213.3 becomes 214.
    EXPECT_EQ(zoomed->width, 214);
    EXPECT_EQ(zoomed->height, 120);

    plain->scroll->set(10, 0);
    plain->set_zoom(2);
    // Half of what the zoom hides: 640 × (1 - 1/2) / 2 = 160. The view is then 640 - 2 × 160 = 320
    // wide and starts at scroll 10 + 160 = 170.
    EXPECT_EQ(plain->viewMarginX, 160);
    EXPECT_EQ(plain->viewMarginY, 90);
    EXPECT_EQ(plain->get_viewWidth(), 320);
    EXPECT_EQ(plain->get_viewHeight(), 180);
    EXPECT_EQ(plain->get_viewX(), 170);
    EXPECT_EQ(plain->get_viewRight(), 490);
    EXPECT_EQ(plain->initialZoom, 1);
    // Zero is not taken as a zoom but stands for the default one.
    EXPECT_EQ(plain->set_zoom(0), QvCamera::defaultZoom);

    QvRect* margins = plain->getViewMarginRect();
    // The scroll is still 10, so an x of 0 shows that this rectangle is relative to the view and
    // not to the world.
    EXPECT_EQ(margins->x, 0);
    EXPECT_EQ(margins->width, 640);
    margins->put();
}

TEST_F(QvCameraTest, SizeSettersIgnoreNoChangesAndReportResizes) {
    int resized = 0;
    QvCamera* last = nullptr;
    // The callback refers to locals of this test, so it has to be removed from the global signal
    // before they go out of scope.
    auto listener = runtime::Callback<void(QvCamera*)>([&](QvCamera* c) { ++resized, last = c; });
    QvG::cameras->cameraResized->add(listener);
    auto camera = make(0, 0, 100, 50);
    // width, height, then the zoom's setScale.
    EXPECT_EQ(resized, 3);
    EXPECT_EQ(last, camera.get());

    resized = 0;
    EXPECT_EQ(camera->set_width(100), 100);
    // The setters return the value they were given even when they refuse it. Zero and negative
    // sizes leave width at 100 and send no signal.
    EXPECT_EQ(camera->set_width(0), 0);
    EXPECT_EQ(camera->set_height(-4), -4);
    EXPECT_EQ(resized, 0);
    EXPECT_EQ(camera->width, 100);
    EXPECT_EQ(camera->set_width(120), 120);
    EXPECT_EQ(resized, 1);
    camera->setScale(2, 2);
    EXPECT_EQ(resized, 2);
    QvG::cameras->cameraResized->remove(listener);
}

TEST_F(QvCameraTest, AppearanceReachesTheRenderDisplay) {
    auto camera = make();
    // The three results differ on purpose: the return value and the canvas keep 1.5, and only the
    // field is held between 0 and 1.
    EXPECT_EQ(camera->set_alpha(1.5), 1.5);
    EXPECT_EQ(camera->alpha, 1);
    EXPECT_EQ(camera->canvas->get_alpha(), 1.5);
    camera->set_alpha(-1);
    EXPECT_EQ(camera->alpha, 0);

    camera->set_color(static_cast<int>(0xFF8000FFu));
    auto ct = camera->canvas->get_colorTransform();
    // The red byte 0x80 is 128, and each channel is divided by 255 to become a multiplier.
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 128 / 255.0);
    EXPECT_EQ(ct.greenMultiplier, 0);
    EXPECT_EQ(ct.blueMultiplier, 1);

    camera->set_angle(30);
    EXPECT_EQ(camera->flashSprite->get_rotation(), 30);
    camera->set_visible(false);
    EXPECT_FALSE(camera->flashSprite->get_visible());
    EXPECT_FALSE(camera->visible);
}

TEST_F(QvCameraTest, DisplayPlacementAtScaleFour) {
    QvG::width = 240;
    QvG::height = 160;
    QvG::scaleMode->scale->set(4, 4);
    auto camera = make(10, 20);
    // The sprite sits at the centre of the camera's area, half of 240 × 4 = 480 further right, so
    // that it turns about its middle. The clip below is moved back by the same 480 and 320.
    EXPECT_EQ(camera->flashSprite->get_x(), 10 * 4 + 480);
    EXPECT_EQ(camera->flashSprite->get_y(), 20 * 4 + 320);
    auto clip = camera->_scrollRect->get_scrollRect();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 960);
    EXPECT_EQ(clip->height, 640);
    EXPECT_EQ(camera->_scrollRect->get_x(), -480);
    EXPECT_EQ(camera->_scrollRect->get_y(), -320);
    EXPECT_EQ(camera->canvas->get_scaleX(), 4);
    EXPECT_EQ(camera->totalScaleX, 4);

    camera->set_zoom(2);
    // The canvas grows from 4 to 8 times the size, and half the growth goes to each side: 240 × (8
    // - 4) / 2 = 480. This keeps the centre of the view in place.
    EXPECT_EQ(camera->canvas->get_x(), -480);
    EXPECT_EQ(camera->canvas->get_y(), -320);
    EXPECT_EQ(camera->canvas->get_scaleY(), 8);
    EXPECT_EQ(camera->viewMarginX, 60);
    // The clip stays the camera's area at its initial zoom.
    EXPECT_EQ(camera->_scrollRect->get_scrollRect()->width, 960);
}

TEST_F(QvCameraTest, BlitModeZoomedOutUsesTheBlitMatrix) {
    setBlit(true);
    QvG::scaleMode->scale->set(2, 2);
    auto camera = make(0, 0, 100, 80);
    ASSERT_TRUE(camera->buffer);
    // The buffer stays in world pixels, and the game scale of 2 is applied to the bitmap that
    // shows it.
    EXPECT_EQ(camera->buffer->get_width(), 100);
    EXPECT_FALSE(camera->canvas);
    EXPECT_FALSE(camera->_useBlitMatrix);
    EXPECT_EQ(camera->_flashBitmap->get_scaleX(), 2);

    // Below the initial zoom more world is visible than the buffer has pixels for, so the
    // shrinking moves into the drawing and the bitmap keeps its scale.
    camera->set_zoom(0.5);
    EXPECT_TRUE(camera->_useBlitMatrix);
    EXPECT_EQ(camera->_flashBitmap->get_scaleX(), 2);  // initial zoom × scale

    // Equal x scale, larger y scale: not zoomed out.
    camera->setScale(1, 2);
    camera->updateBlitMatrix();
    EXPECT_FALSE(camera->_useBlitMatrix);
}

// A camera inherits these accessors from QvBasic but has no cameras of its own, so both getters
// and setters must fail loudly, even for null.
TEST_F(QvCameraTest, CameraAccessorsThrow) {
    auto camera = make();
    const std::vector<std::pair<std::function<void()>, std::string>> rows = {
        {[&] { camera->get_camera(); }, "don't reference camera.camera"},
        {[&] { camera->set_camera(nullptr); }, "don't reference camera.camera"},
        {[&] { camera->get_cameras(); }, "don't reference camera.cameras"},
        {[&] { camera->set_cameras(nullptr); }, "don't reference camera.cameras"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        try {
            rows[i].first();
            ADD_FAILURE() << "row " << i << " did not throw";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), rows[i].second) << "row " << i;
        }
    }
}

TEST_F(QvCameraTest, CopyFromTakesBoundsTargetAndDeadzone) {
    auto a = make();
    auto b = make();
    auto target = object(0, 0, 16, 16);
    // A missing limit leaves that side open, and the copy must keep it missing instead of turning
    // it into zero.
    b->setScrollBounds(0, 1000, std::nullopt, 500);
    b->follow(target, QvCameraFollowStyle::TOPDOWN);
    a->copyFrom(*b);
    EXPECT_EQ(a->target, target);
    EXPECT_EQ(a->maxScrollX, 1000);
    EXPECT_FALSE(a->minScrollY);
    ASSERT_TRUE(a->deadzone);
    // The box of the TOPDOWN style is 80 wide and centred: (320 - 80) / 2 = 120.
    EXPECT_EQ(a->deadzone->x, 120);

    // A source without target clears the target and leaves the deadzone.
    auto c = make();
    a->copyFrom(*c);
    EXPECT_FALSE(a->target);
    ASSERT_TRUE(a->deadzone);
    EXPECT_EQ(a->deadzone->width, 80);
}

// ---- follow ----

TEST_F(QvCameraTest, DeadzoneOfEachStyle) {
    struct Row {
        QvCameraFollowStyle style;
        bool hasZone;
        double x, y, w, h;
    };
    // Boxes are centred in the 320 × 240 view. LOCKON takes the target's size, and it and
    // PLATFORMER also rise by a quarter of the box height: (240 - 16) / 2 - 4 = 108 and (240 - 80)
    // / 2 - 20 = 60.
    const Row rows[] = {
        {QvCameraFollowStyle::LOCKON, true, 152, 108, 16, 16},
        {QvCameraFollowStyle::PLATFORMER, true, 140, 60, 40, 80},
        {QvCameraFollowStyle::TOPDOWN, true, 120, 80, 80, 80},
        {QvCameraFollowStyle::TOPDOWN_TIGHT, true, 140, 100, 40, 40},
        {QvCameraFollowStyle::SCREEN_BY_SCREEN, true, 0, 0, 320, 240},
        {QvCameraFollowStyle::NO_DEAD_ZONE, false, 0, 0, 0, 0},
    };
    auto camera = make();
    auto target = object(0, 0, 16, 16);
    for (const Row& row : rows) {
        camera->follow(target, row.style);
        ASSERT_EQ(camera->deadzone != nullptr, row.hasZone) << toString(row.style);
        if (!row.hasZone) continue;
        EXPECT_EQ(camera->deadzone->x, row.x) << toString(row.style);
        EXPECT_EQ(camera->deadzone->y, row.y) << toString(row.style);
        EXPECT_EQ(camera->deadzone->width, row.w) << toString(row.style);
        EXPECT_EQ(camera->deadzone->height, row.h) << toString(row.style);
    }
    // No target: a point-sized box in the middle, and nothing moves.
    camera->follow(nullptr);
    EXPECT_EQ(camera->deadzone->x, 160);
    EXPECT_EQ(camera->deadzone->width, 0);
    camera->update(1 / 60.0);
    EXPECT_EQ(camera->scroll->x, 0);
}

TEST_F(QvCameraTest, LockOnPutsTheTargetOnItsBox) {
    auto camera = make();
    auto target = object(400, 300, 16, 16);
    camera->targetOffset->set(4, 0);
    camera->follow(target);
    camera->update(1 / 60.0);
    // The offset is added to the target's position, so the box's left edge ends at 400 + 4.
    EXPECT_EQ(camera->scroll->x + camera->deadzone->x, 404);
    EXPECT_EQ(camera->scroll->y + camera->deadzone->y, 300);
}

// The deadzone is in view pixels (world pixels from the scroll), not the screen's, whatever the
// zoom; follow builds it in place of any box set before, and a box set after it holds.
TEST_F(QvCameraTest, DeadzoneIsInViewPixelsAndFollowBuildsIt) {
    QvG::width = 640;
    QvG::height = 480;
    auto camera = make(0, 0, 0, 0, 2);  // the whole screen, 320 × 240 world pixels
    ASSERT_EQ(camera->width, 320);
    auto target = object(500, 300, 16, 16);
    // A leftover box that follow must replace; were it kept, the scroll would settle near 500
    // instead of 348.
    camera->deadzone = QvRect::get(0, 0, 1, 1);
    camera->follow(target);
    EXPECT_EQ(camera->deadzone->x, 152);
    EXPECT_EQ(camera->deadzone->y, 108);
    camera->update(1 / 60.0);
    EXPECT_EQ(camera->scroll->x, 500 - 152);
    EXPECT_EQ(camera->scroll->y, 300 - 108);
    // On the game screen the 32-pixel target sits centred across, 8 pixels above the middle.
    EXPECT_EQ(camera->viewToGameX(camera->worldToViewX(target->x)), 304);
    EXPECT_EQ(camera->viewToGameY(camera->worldToViewY(target->y)), 216);

    // Changed after follow, the box now covers 100 to 220 across. At 160 the target ends at 176,
    // inside it; at 220 it ends at 236, and the camera moves by the 16 left over.
    camera->deadzone->set(100, 100, 120, 40);
    target->x = 348 + 160;  // inside the box
    camera->update(1 / 60.0);
    EXPECT_EQ(camera->scroll->x, 348);
    target->x = 348 + 220;  // its right edge 16 past the box's
    camera->update(1 / 60.0);
    EXPECT_EQ(camera->scroll->x, 348 + 16);
}

TEST_F(QvCameraTest, NoDeadZoneCentresTheMidpoint) {
    auto camera = make();
    camera->follow(object(100, 100, 16, 16), QvCameraFollowStyle::NO_DEAD_ZONE);
    camera->updateFollow();
    // The midpoint is 100 + 8 = 108, and half a view is taken off: 108 - 160 = -52 and 108 - 120 =
    // -12.
    EXPECT_EQ(camera->_scrollTarget->x, -52);
    EXPECT_EQ(camera->_scrollTarget->y, -12);
}

TEST_F(QvCameraTest, LerpCoversTheSameShareWhateverTheStep) {
    struct Row {
        double elapsed, expected;
    };
    // The share still to go is 0.5 raised to elapsed × 60. One sixtieth of a second leaves 50 of
    // 100, twice that leaves 25, and no time leaves everything, so the result does not depend on
    // the frame rate.
    for (const Row& row : {Row{1 / 60.0, 50}, Row{1 / 30.0, 75}, Row{0, 0}}) {
        auto camera = make();
        camera->followLerp = 0.5;
        camera->_scrollTarget->set(100, 0);
        camera->updateLerp(row.elapsed);
        EXPECT_NEAR(camera->scroll->x, row.expected, 1e-9) << row.elapsed;
    }
    auto still = make();
    // A lerp of zero holds the camera still however long the step is.
    still->followLerp = 0;
    still->_scrollTarget->set(100, 0);
    still->updateLerp(1);
    EXPECT_EQ(still->scroll->x, 0);
}

TEST_F(QvCameraTest, ScreenByScreenJumpsByOneView) {
    auto camera = make();
    auto target = object(320, 10, 16, 16);
    camera->follow(target, QvCameraFollowStyle::SCREEN_BY_SCREEN);
    camera->updateFollow();
    // A target at 320 is just past the right edge of a view that ends there, so the scroll jumps
    // by the full width.
    EXPECT_EQ(camera->_scrollTarget->x, 320);
    // Partly visible at the left edge: no jump.
    camera->_scrollTarget->set(0, 0);
    // With a width of 16 the target still reaches to 6. At -17 below it ends at -1, wholly out of
    // view, and the jump follows.
    target->x = -10;
    camera->updateFollow();
    EXPECT_EQ(camera->_scrollTarget->x, 0);
    target->x = -17;
    camera->updateFollow();
    EXPECT_EQ(camera->_scrollTarget->x, -320);
}

TEST_F(QvCameraTest, ScrollBoundsHoldTheViewInsideAtAnyZoom) {
    struct Row {
        double zoom, lowX, lowY, highX, highY;
    };
    // The view must stay in the limits, not the scroll: at zoom 1 the highest x is 1000 - 320 =
    // 680. At zoom 2 the margin of 80 is hidden on each side, so the range widens to -80 and 680 +
    // 80 = 760.
    for (const Row& row : {Row{1, 0, 0, 680, 560}, Row{2, -80, -60, 760, 620}}) {
        auto camera = make();
        camera->set_zoom(row.zoom);
        camera->setScrollBoundsRect(0, 0, 1000, 800);
        camera->scroll->set(-5000, -5000);
        camera->update(0);
        EXPECT_EQ(camera->scroll->x, row.lowX) << row.zoom;
        EXPECT_EQ(camera->scroll->y, row.lowY) << row.zoom;
        camera->scroll->set(5000, 5000);
        camera->updateScroll();
        EXPECT_EQ(camera->scroll->x, row.highX) << row.zoom;
        EXPECT_EQ(camera->scroll->y, row.highY) << row.zoom;
    }
    // Narrower than the view: the upper limit wins.
    auto narrow = make();
    narrow->setScrollBounds(0, 100, std::nullopt, std::nullopt);
    // 100 - 320 = -220, below the lower limit of 0, because the upper limit is applied last.
    // Setting the limits moves the scroll at once, without an update.
    EXPECT_EQ(narrow->scroll->x, -220);
}

TEST_F(QvCameraTest, ScrollBoundsRectMovesTheWorldOnlyWhenAsked) {
    QvG::worldBounds->set(1, 2, 3, 4);
    auto camera = make();
    camera->setScrollBoundsRect(0, 0, 1000, 800);
    EXPECT_EQ(QvG::worldBounds->x, 1);
    // The last argument copies the limits to the world bounds, which are global and therefore
    // reset at the end.
    camera->setScrollBoundsRect(-8, -8, 500, 400, true);
    EXPECT_EQ(QvG::worldBounds->x, -8);
    EXPECT_EQ(QvG::worldBounds->width, 500);
    QvG::worldBounds->set(0, 0, 0, 0);
}

TEST_F(QvCameraTest, LeadOnlyForSprites) {
    auto camera = make();
    camera->followLead->set(2, 0);
    auto sprite = keep(QvSprite::make(100, 100));
    sprite->width = sprite->height = 16;
    camera->follow(sprite, QvCameraFollowStyle::TOPDOWN);
    // This first call settles the box and records the sprite's position, from which the next call
    // measures the movement.
    camera->updateFollow();
    const double before = camera->_scrollTarget->x;
    sprite->x += 3;
    camera->updateFollow();
    // Still inside the box: only the lead, 3 × 2.
    EXPECT_EQ(camera->_scrollTarget->x - before, 6);

    auto plain = object(100, 100, 16, 16);
    camera->follow(plain, QvCameraFollowStyle::TOPDOWN);
    camera->updateFollow();
    const double plainBefore = camera->_scrollTarget->x;
    // The same movement by an object that is not a sprite leaves the target where it was, as the
    // lead is not applied to it.
    plain->x += 3;
    camera->updateFollow();
    EXPECT_EQ(camera->_scrollTarget->x - plainBefore, 0);
}

TEST_F(QvCameraTest, FocusOnAndSnapToTarget) {
    auto camera = make();
    QvPoint* point = QvPoint::weak(500, 300);
    camera->focusOn(point);
    // The point is put in the middle of the view: 500 - 160 = 340 and 300 - 120 = 180. The margins
    // are equal on both sides, so zoom 2 below gives the same scroll.
    EXPECT_EQ(camera->scroll->x, 340);
    EXPECT_EQ(camera->scroll->y, 180);
    // focusOn returns a weak point to the pool, so the caller must not use it afterwards except to
    // check this flag.
    EXPECT_TRUE(point->_inPool);
    camera->set_zoom(2);
    camera->focusOn(QvPoint::weak(500, 300));
    EXPECT_EQ(camera->scroll->x, 340);

    camera->snapToTarget();  // no target: nothing
    EXPECT_EQ(camera->scroll->x, 340);
    camera->follow(object(100, 100, 16, 16), QvCameraFollowStyle::NO_DEAD_ZONE, 0.1);
    // Snapping ignores the lerp of 0.1 and covers the whole way to 108 - 160 = -52 in one call.
    camera->snapToTarget();
    EXPECT_EQ(camera->scroll->x, -52);
}

// ---- conversions ----

TEST_F(QvCameraTest, WorldViewAndGameConversions) {
    auto camera = make(10, 20);
    camera->scroll->set(100, 50);
    QvPoint* view = camera->worldToViewHelper(130, 70);
    EXPECT_EQ(view->x, 30);
    EXPECT_EQ(view->y, 20);
    EXPECT_FALSE(view->_weak);
    // Given a point, the helper fills and returns it instead of taking another from the pool. A
    // scroll factor of 0 across ignores the scroll, so x stays 130, while y is still 70 - 50 = 20.
    QvPoint* same = camera->worldToViewHelper(130, 70, 0, 1, view);
    EXPECT_EQ(same, view);
    EXPECT_EQ(view->x, 130);
    EXPECT_EQ(view->y, 20);
    EXPECT_EQ(camera->viewToWorldX(30), 130);
    EXPECT_EQ(camera->worldToViewY(70, 0), 70);

    camera->set_zoom(2);  // margins 80 and 60
    EXPECT_EQ(camera->worldToViewX(130), 130 - 100 - 80);
    EXPECT_EQ(camera->viewToWorldY(camera->worldToViewY(70)), 70);
    camera->gameToViewHelper(50, 60, view);
    // The camera's position is taken off first and the zoom divided out after: (50 - 10) / 2 = 20
    // and (60 - 20) / 2 = 20.
    EXPECT_EQ(view->x, 20);
    EXPECT_EQ(view->y, 20);
    camera->viewToGameHelper(20, 20, view);
    EXPECT_EQ(view->x, 50);
    EXPECT_EQ(view->y, 60);
    view->put();
}

TEST_F(QvCameraTest, ContainsTestsAreStrictAndReleaseWeakArguments) {
    auto camera = make();
    camera->set_zoom(2);  // visible from (80, 60) to (240, 180)
    struct Row {
        double x, y, w, h;
        bool inside;
    };
    // Touching an edge does not count as inside. At x = 80 a point is out, but a width of 0.5
    // reaches past the edge; at y = 59 a height of 2 ends at 61, just beyond 60.
    const Row rows[] = {
        {80, 100, 0, 0, false},   {80, 100, 0.5, 0, true}, {239.9, 179.9, 0, 0, true},
        {240, 100, 10, 0, false}, {100, 60, 0, 0, false},  {100, 59, 0, 2, true},
    };
    for (const Row& row : rows) {
        QvPoint* p = QvPoint::weak(row.x, row.y);
        EXPECT_EQ(camera->containsPoint(p, row.w, row.h), row.inside) << row.x << "," << row.y;
        EXPECT_TRUE(p->_inPool);
        QvRect* r = QvRect::weak(row.x, row.y, row.w, row.h);
        EXPECT_EQ(camera->containsRect(r), row.inside) << row.x << "," << row.y;
        EXPECT_TRUE(r->_inPool);
    }
    // A point taken with get belongs to the caller, so the test leaves it out of the pool until
    // put.
    QvPoint* kept = QvPoint::get(100, 100);
    EXPECT_TRUE(camera->containsPoint(kept));
    EXPECT_FALSE(kept->_inPool);
    kept->put();
}

TEST_F(QvCameraTest, TransformsAdjustOnlyInBlitMode) {
    auto tileCamera = make();
    tileCamera->set_zoom(2);
    QvRect* rect = QvRect::get(100, 100, 10, 10);
    tileCamera->transformRect(rect);
    EXPECT_EQ(rect->x, 100);

    setBlit(true);
    auto camera = make(0, 0, 200, 100);
    camera->set_zoom(2);  // margins 50 and 25, not zoomed out
    camera->transformRect(rect);
    // In blit mode the margins are taken off: 100 - 50 = 50 and 100 - 25 = 75. The size stays, as
    // the zoom is applied later to the whole buffer.
    EXPECT_EQ(rect->x, 50);
    EXPECT_EQ(rect->y, 75);
    EXPECT_EQ(rect->width, 10);
    camera->set_zoom(0.5);  // margins -100 and -50, zoomed out: then times the zoom
    rect->set(0, 0, 10, 10);
    camera->transformRect(rect);
    // Zoomed out, the negative margins are added and the result scaled: (0 + 100) × 0.5 = 50, (0 +
    // 50) × 0.5 = 25, and the width 10 becomes 5.
    EXPECT_EQ(rect->x, 50);
    EXPECT_EQ(rect->y, 25);
    EXPECT_EQ(rect->width, 5);
    rect->put();

    QvPoint* vector = QvPoint::get(10, 10);
    camera->transformVector(vector);
    // A vector has no position, so it is only scaled; a point gets the margin as well.
    EXPECT_EQ(vector->x, 5);
    camera->transformPoint(vector);
    EXPECT_EQ(vector->x, (5 + 100) * 0.5);
    vector->put();
}

// ---- effects ----

TEST_F(QvCameraTest, FlashRunsOnceUnlessForced) {
    auto camera = make();
    int done = 0;
    camera->flash(static_cast<int>(0xFFFF0000u), 1, runtime::Callback<void()>([&] { ++done; }));
    // Ignored as a whole, colour and duration alike, because the first flash is still running.
    camera->flash(static_cast<int>(0xFF00FF00u), 5);
    EXPECT_EQ(camera->_fxFlashColor, static_cast<int>(0xFFFF0000u));
    camera->update(0.5);
    // The alpha falls by elapsed / duration, here 1 - 0.5 / 1. The forced flash below starts again
    // from 1.
    EXPECT_EQ(camera->_fxFlashAlpha, 0.5);
    camera->flash(static_cast<int>(0xFF00FF00u), 2, {}, true);
    EXPECT_EQ(camera->_fxFlashAlpha, 1);
    EXPECT_EQ(camera->_fxFlashDuration, 2);
    camera->update(2);
    EXPECT_EQ(done, 0);  // the forced flash replaced the callback too
}

TEST_F(QvCameraTest, ZeroDurations) {
    auto camera = make();
    std::vector<std::string> calls;
    auto note = [&](const char* name) {
        return runtime::Callback<void()>([&calls, name] { calls.push_back(name); });
    };
    // Zero and negative durations become a tiny positive one, so no division by zero occurs and
    // flash and fade finish in the first update. A shake without duration never starts, so its
    // callback is not run.
    camera->flash(static_cast<int>(0xFFFFFFFFu), 0, note("flash"));
    camera->fade(static_cast<int>(0xFF000000u), -1, false, note("fade"));
    camera->shake(0.05, 0, note("shake"));
    const double restX = camera->flashSprite->get_x();
    camera->update(0.000001);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash", "fade"}));
    EXPECT_EQ(camera->flashSprite->get_x(), restX);
    EXPECT_EQ(camera->_fxFadeAlpha, 1);
}

TEST_F(QvCameraTest, CallbacksRunFlashFadeShake) {
    auto camera = make();
    std::vector<std::string> calls;
    auto note = [&](const char* name) {
        return runtime::Callback<void()>([&calls, name] { calls.push_back(name); });
    };
    // Started in the reverse of the expected order, so the result can only come from the order
    // inside update. All three end in the same step.
    camera->shake(0.05, 0.5, note("shake"));
    camera->fade(static_cast<int>(0xFF000000u), 0.5, true, note("fade"));
    camera->flash(static_cast<int>(0xFFFFFFFFu), 0.5, note("flash"));
    camera->update(0.25);
    EXPECT_TRUE(calls.empty());
    camera->update(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash", "fade", "shake"}));
    // The fade in ended clear.
    EXPECT_EQ(camera->_fxFadeAlpha, 0);
}

TEST_F(QvCameraTest, PixelPerfectShakeRoundsHalvesUp) {
    auto camera = make(0, 0, 100, 100);
    camera->pixelPerfectRender = true;
    const double restX = camera->flashSprite->get_x();
    const double restY = camera->flashSprite->get_y();
    // Find a seed whose first draw gives an offset of exactly -2.5 for some intensity.
    int seed = 1;
    double intensity = 0;
    for (; seed < 1000; ++seed) {
        QvG::random->set_currentSeed(seed);
        const double r = QvG::random->float_(-1, 1);
        // The intensity has to be positive, so only a negative draw can give a negative offset.
        if (r >= 0) continue;
        intensity = -2.5 / (r * 100);
        // Compared exactly, since the division may round and miss -2.5; then the next seed is
        // tried.
        if (r * intensity * 100 == -2.5) break;
    }
    ASSERT_LT(seed, 1000);
    // The search used up the draw, so the seed is set again to make the shake draw the same
    // number.
    QvG::random->set_currentSeed(seed);
    camera->shake(intensity, 1, {}, true, util::QvAxes::X);
    camera->update(0.1);
    // Minus 2.5 rounds towards the higher value, -2. Rounding away from zero would give -3.
    EXPECT_EQ(camera->flashSprite->get_x(), restX - 2);
    EXPECT_EQ(camera->flashSprite->get_y(), restY);  // X only: y untouched

    // Not pixel-perfect: the raw offset, times zoom and scale.
    camera->pixelPerfectShake = false;
    // Seeded once more, so this update repeats the same draw and only the rounding differs.
    QvG::random->set_currentSeed(seed);
    camera->update(0.1);
    EXPECT_EQ(camera->flashSprite->get_x(), restX - 2.5);

    // The shake still has most of its second left, so the return to rest comes from stopFX and not
    // from its end.
    camera->stopFX();
    camera->update(0.1);
    EXPECT_EQ(camera->flashSprite->get_x(), restX);
}

TEST_F(QvCameraTest, StopFxCallsNothingAndClearsTheFade) {
    auto camera = make();
    int calls = 0;
    runtime::Callback<void()> count([&] { ++calls; });
    camera->flash(static_cast<int>(0xFFFFFFFFu), 1, count);
    camera->fade(static_cast<int>(0xFF000000u), 1, false, count);
    camera->shake(0.5, 1, count);
    camera->update(0.1);
    camera->stopFX();
    EXPECT_EQ(camera->_fxFadeAlpha, 0);
    EXPECT_EQ(camera->_fxFlashAlpha, 0);
    EXPECT_EQ(camera->flashSprite->get_x(), 160);
    // Longer than any of the durations: an effect that was merely paused would finish here and
    // raise the count.
    camera->update(5);
    EXPECT_EQ(calls, 0);

    // completeFade calls back but keeps the overlay.
    camera->fade(static_cast<int>(0xFF000000u), 1, false, count);
    camera->update(0.5);
    camera->completeFade();
    EXPECT_EQ(calls, 1);
    // A fade out starts at 0.000001, not 0, and half of its second adds 0.5. Completing it leaves
    // that value untouched.
    EXPECT_DOUBLE_EQ(camera->_fxFadeAlpha, 0.500001);
}

TEST_F(QvCameraTest, BlitFlashOverlayAlphaByte) {
    setBlit(true);
    auto camera = make(0, 0, 8, 8);
    camera->flash(static_cast<int>(0x80FFFFFFu));
    // Set directly to fix the moment of the flash. The buffer is still empty, so its alpha byte
    // after drawing is the overlay's own.
    camera->_fxFlashAlpha = 0.5;
    camera->drawFX();
    // 128 / 255 × 0.5, as a byte: floor(64 + 0.5).
    EXPECT_EQ(camera->buffer->getPixel32(3, 3) >> 24, 64u);

    // Unblended fill replaces, alpha included; blended with alpha 0 changes nothing.
    camera->fill(static_cast<int>(0x11223344u), false);
    EXPECT_EQ(camera->buffer->getPixel32(0, 0), 0x11223344u);
    camera->fill(0x00FF0000, true);
    EXPECT_EQ(camera->buffer->getPixel32(0, 0), 0x11223344u);
}

TEST_F(QvCameraTest, TileFillCoversTheViewAndOnePixelMore) {
    auto camera = make(0, 0, 100, 50);
    camera->fill(0x123456, true, 0.25);
    // The reference stays bound to the live command list, so after the clear below it shows the
    // fade's commands without being fetched again.
    const auto& commands = camera->canvas->get_graphics().__commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_FALSE(std::get<kit::display::GraphicsOverrideBlendMode>(commands[0]).blendMode);
    const auto& begin = std::get<kit::display::GraphicsBeginFill>(commands[1]);
    EXPECT_EQ(begin.color, 0x123456u);
    EXPECT_EQ(begin.alpha, 0.25);
    const auto& rect = std::get<kit::display::GraphicsDrawRect>(commands[2]);
    EXPECT_EQ(rect.x, -1);
    EXPECT_EQ(rect.y, -1);
    // One extra pixel on each side: 100 + 2 = 102 and 50 + 2 = 52, starting at -1.
    EXPECT_EQ(rect.width, 102);
    EXPECT_EQ(rect.height, 52);
    EXPECT_TRUE(std::holds_alternative<kit::display::GraphicsEndFill>(commands[3]));

    // A finished fade out keeps painting at the colour's alpha; the flash lies below it.
    camera->canvas->get_graphics().clear();
    camera->fade(static_cast<int>(0x80000000u), 0.1);
    // Far longer than the fade, so it is finished before drawFX runs and the overlay is drawn at
    // full fade strength.
    camera->update(1);
    camera->drawFX();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_DOUBLE_EQ(std::get<kit::display::GraphicsBeginFill>(commands[1]).alpha, 128 / 255.0);
}

}  // namespace
}  // namespace quorvane
