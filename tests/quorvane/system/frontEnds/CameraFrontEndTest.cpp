/*
 * Checks how CameraFrontEnd keeps its camera list, the default draw targets, the camera IDs and
 * the display order in line with one another, and how calls on the front end reach the cameras.
 * The fixture builds a game with a plain sprite at the bottom and the input container on top, and
 * cameras have to be placed between the two. The front end under test is the global QvG::cameras,
 * so settings, listeners and camera lists are shared state that SetUp and TearDown have to manage.
 * Tests run in tile mode unless they call setBlit(true).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace quorvane::system::frontEnds {
namespace {

class CameraFrontEndTest : public quorvane::testbed::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // Making the game object sets QvG up; the fixture's settings go back on top.
        game = std::make_shared<QvGame>(320, 240);
        QvG::scaleMode->scale->set(1, 1);
        setBlit(false);
        QvObject::defaultPixelPerfectPosition = false;
        // Takes child index 0, so the first camera of the game is expected at index 1, just under
        // the input container.
        game->addChild(std::make_shared<kit::display::Sprite>());
        game->addChild(game->_inputContainer);
        QvG::game = game;
        front = QvG::cameras.get();
        warnings.clear();
        // The warning style is reached through the global log while the listener writes to this
        // fixture, so TearDown has to take it off again. It is a member so that the same listener
        // can be passed to remove().
        QvG::log->styles->warning->onLog->add(listener);
    }
    void TearDown() override {
        QvG::log->styles->warning->onLog->remove(listener);
        CameraFixture::TearDown();
    }

    std::shared_ptr<QvCamera> added(bool defaultTarget = true) { return front->add(make(), defaultTarget); }
    // Camera IDs in list order.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (auto& c : front->list) out.push_back(c->ID);
        return out;
    }
    // Gives -1 when the camera's sprite is not a child of the game, which the removal test relies
    // on.
    int displayIndex(const std::shared_ptr<QvCamera>& c) const {
        return game->getChildIndex(c->flashSprite.get());
    }

    std::shared_ptr<QvGame> game;
    // Not owned; the object belongs to QvG::cameras.
    CameraFrontEnd* front = nullptr;
    std::vector<std::string> warnings;
    debug::log::QvLogStyle::LogListener listener = [this](const runtime::Dynamic& d,
                                                          const debug::log::QvSourcePos&) {
        warnings.push_back(d.toString());
    };
};

// Both old cameras are reported as removed, the new main camera takes ID 0 again, and it becomes
// QvG::camera and the only default target.
TEST_F(CameraFrontEndTest, ResetLeavesOneMainCamera) {
    added();
    added();
    int removed = 0;
    runtime::Callback<void(QvCamera*)> count([&](QvCamera*) { ++removed; });
    front->cameraRemoved->add(count);
    front->reset();
    // The callback writes to a local variable, so it has to come off before the test returns.
    front->cameraRemoved->remove(count);
    EXPECT_EQ(removed, 2);
    ASSERT_EQ(front->list.size(), 1u);
    auto main = front->list[0];
    EXPECT_EQ(main->ID, 0);
    EXPECT_EQ(QvG::camera, main);
    EXPECT_EQ(*front->defaults, QvCameraList{main});
    // Compares the pointers and not the contents: cameras and front end have to share one list
    // object, or later changes to the defaults would reach only one of them.
    EXPECT_EQ(QvCamera::_defaultCameras, front->defaults);
    EXPECT_EQ(main->width, 320);
    main->bgColor = 0x12345678;
    EXPECT_EQ(front->get_bgColor(), 0x12345678);
    EXPECT_EQ(displayIndex(main), 1);  // below the input container
}

// IDs follow the position in the list and are dealt out again after an insertion. The display
// order follows the list too, with all cameras below the input container.
TEST_F(CameraFrontEndTest, AddAndInsertKeepDisplayOrderAndIds) {
    auto a = added(), b = added(), c = added();
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_LT(displayIndex(a), displayIndex(b));
    EXPECT_LT(displayIndex(c), game->getChildIndex(game->_inputContainer.get()));

    // -1 with three cameras: index 2, below the former last.
    auto d = front->insert(make(), -1, false);
    EXPECT_EQ(front->list[2], d);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(displayIndex(d) + 1, displayIndex(c));
    // Inserted with defaultTarget false, so the defaults still hold just the first three cameras.
    EXPECT_EQ(front->defaults->size(), 3u);
    // Past the end: appended.
    auto e = front->insert(make(), 5);
    EXPECT_EQ(front->list.back(), e);
    EXPECT_EQ(front->defaults->back(), e);
    // Below minus the length: the start.
    auto f = front->insert(make(), -50);
    EXPECT_EQ(front->list.front(), f);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(displayIndex(f) + 1, displayIndex(a));
}

TEST_F(CameraFrontEndTest, RemoveRenumbersOnlyInTileMode) {
    for (bool blit : {false, true}) {
        setBlit(blit);
        // Empties both lists directly instead of through remove(), so that the second round starts
        // from nothing as well.
        front->list.clear();
        front->defaults->clear();
        auto a = added(), b = added(), c = added();
        // Without a second argument the camera is destroyed too, which clears exists. In tile mode
        // the remaining IDs 1 and 2 become 0 and 1; in blit mode they stay.
        front->remove(a);
        EXPECT_EQ(ids(), blit ? (std::vector<int>{1, 2}) : (std::vector<int>{0, 1})) << blit;
        EXPECT_FALSE(a->exists);
        EXPECT_EQ(displayIndex(a), -1);
        EXPECT_EQ(*front->defaults, (QvCameraList{b, c}));
    }
    // Kept alive and re-addable.
    auto kept = front->list.back();
    front->remove(kept, false);
    EXPECT_TRUE(kept->exists);
    front->add(kept);
    EXPECT_EQ(front->list.back(), kept);
}

// A camera that was never added and a null one get the same warning. The stranger must not be
// destroyed by the failed removal.
TEST_F(CameraFrontEndTest, WarningsForCamerasNotInTheGame) {
    auto stranger = make();
    front->remove(stranger);
    front->remove(nullptr);
    front->setDefaultDrawTarget(stranger, true);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "QvG.cameras.remove(): The camera you attempted to remove is not a part of the game.",
                  "QvG.cameras.remove(): The camera you attempted to remove is not a part of the game.",
                  "QvG.cameras.setDefaultDrawTarget(): The specified camera is not a part of the game."}));
    EXPECT_TRUE(stranger->exists);
}

// Setting a target twice keeps a single entry, and unsetting one that isn't in the list changes
// nothing.
TEST_F(CameraFrontEndTest, DefaultDrawTargets) {
    auto a = added(false);
    front->setDefaultDrawTarget(a, false);
    EXPECT_TRUE(front->defaults->empty());
    front->setDefaultDrawTarget(a, true);
    front->setDefaultDrawTarget(a, true);
    EXPECT_EQ(*front->defaults, QvCameraList{a});
    front->setDefaultDrawTarget(a, false);
    EXPECT_TRUE(front->defaults->empty());
}

// The setter returns its argument even with no cameras and writes to each camera in the list. The
// getter reads only the main camera, which add() doesn't set, so it falls back to opaque black.
TEST_F(CameraFrontEndTest, BackgroundColourWithoutCameras) {
    EXPECT_EQ(front->get_bgColor(), static_cast<int>(0xFF000000u));
    EXPECT_EQ(front->set_bgColor(5), 5);
    auto a = added(), b = added();
    front->set_bgColor(0x7F00FF00);
    EXPECT_EQ(a->bgColor, 0x7F00FF00);
    EXPECT_EQ(b->bgColor, 0x7F00FF00);
    EXPECT_EQ(front->get_bgColor(), static_cast<int>(0xFF000000u));  // no main camera
}

TEST_F(CameraFrontEndTest, TileLockFillsWithTheColourAndItsAlpha) {
    auto camera = added();
    auto hidden = added();
    hidden->set_visible(false);
    camera->bgColor = static_cast<int>(0x80FF0000u);
    camera->canvas->get_graphics().drawCircle(0, 0, 4);
    front->lock();
    const auto& commands = camera->canvas->get_graphics().__commands();
    ASSERT_EQ(commands.size(), 4u);
    // The colour is split for the fill: 0x80FF0000 gives the colour 0xFF0000 and the alpha 128 /
    // 255, about 0.5.
    const auto& fill = std::get<kit::display::GraphicsBeginFill>(commands[1]);
    EXPECT_EQ(fill.color, 0xFF0000u);
    EXPECT_DOUBLE_EQ(fill.alpha, 0x80 / 255.0);
    // lock() passes over invisible cameras, so this canvas gets no commands at all.
    EXPECT_TRUE(hidden->canvas->get_graphics().__commands().empty());
}

TEST_F(CameraFrontEndTest, WholeGameEffectsAndUpdates) {
    auto a = added(), b = added();
    int done = 0;
    // The callback runs once for each camera whose flash ends, so two cameras bring the count to
    // 2. The 0.5 seconds are over within one update(1).
    front->flash(static_cast<int>(0xFFFFFFFFu), 0.5, runtime::Callback<void()>([&] { ++done; }));
    b->set_active(false);
    front->update(1);
    EXPECT_EQ(done, 1);  // b is not updated
    b->set_active(true);
    // Only b still has a flash to finish; the one on a is done and must not call back again.
    front->update(1);
    EXPECT_EQ(done, 2);

    front->fade(static_cast<int>(0xFF000000u), 1, true);
    // A fade in begins just below 1 and not at 1 itself; no update has run since the call.
    EXPECT_EQ(a->_fxFadeAlpha, 0.999999);
    front->shake(0.1, 2, {}, true, util::QvAxes::Y);
    EXPECT_EQ(b->_fxShakeAxes, util::QvAxes::Y);

    QvG::scaleMode->scale->set(2, 2);
    // The scale changed after the cameras were made, so resize() has to carry it to each of them.
    front->resize();
    EXPECT_EQ(a->totalScaleX, 2);
    EXPECT_EQ(b->_flashOffset->x, 320);
}

}  // namespace
}  // namespace quorvane::system::frontEnds
