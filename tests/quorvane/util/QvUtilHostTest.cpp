#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/tile/QvTileblock.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvCollision.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "quorvane/util/QvStringUtil.h"
#include "quorvane/util/QvTimerManager.h"
#include "quorvane/util/QvUtilHost.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvCamera;
using quorvane::math::QvRect;
using quorvane::util::LabelValuePair;
using quorvane::util::QvCollision;
using quorvane::util::QvSave;
using quorvane::util::QvSignal0;
using quorvane::util::QvSpriteUtil;
using quorvane::util::QvStringUtil;
using quorvane::util::QvTimerManager;
using quorvane::util::QvUtilHost;

namespace {

// A host standing in for the engine: a game of 320 by 200 shown to one decimal place.
class StandInHost final : public QvUtilHost {
public:
    void log(Level level, const runtime::Dynamic& data,
             const quorvane::system::debug::log::QvSourcePos& pos) override {
        // The expected lines below depend on this layout: the level, a space, the class name and a
        // colon. An empty class name therefore gives "error : ".
        lines.push_back(std::string(level == Level::WARNING ? "warning " : "error ") + pos.className + ": " +
                        data.toString());
    }
    int gameWidth() override { return 320; }
    int gameHeight() override { return 200; }
    // Hands out the address of the host's own rectangle, so what a utility writes through it can
    // be read back from bounds.
    QvRect* worldBounds() override { return &bounds; }
    std::shared_ptr<QvSignal0> preStateSwitch() override { return switchSignal; }
    int debugPrecision() override { return 1; }

    std::vector<std::string> lines;
    QvRect bounds;
    std::shared_ptr<QvSignal0> switchSignal = std::make_shared<QvSignal0>();
};

// The utilities reach the engine only through the host it installs; each case puts the engine's back.
class QvUtilHostTest : public SpriteFixture {
protected:
    void TearDown() override {
        QvUtilHost::install(engine);
        SpriteFixture::TearDown();
    }

    // Read while the test object is constructed, before a test body can install another host.
    QvUtilHost* engine = QvUtilHost::current();
};

TEST_F(QvUtilHostTest, TheEngineInstallsItsHostAtStart) { EXPECT_NE(engine, nullptr); }

TEST_F(QvUtilHostTest, TheUtilitiesAskTheInstalledHost) {
    StandInHost host;
    QvUtilHost::install(&host);
    QvSave never;
    EXPECT_FALSE(never.flush());
    // The colour 7 given twice makes the utility log an error.
    QvStringUtil::generateColorMapFromArray({7, 7}, false);
    EXPECT_EQ(host.lines, (std::vector<std::string>{
                              "warning quorvane.util.QvSave: You must call save.bind() before you can read "
                              "or write data.",
                              "error : Color map contains duplicates of 0x00000007"}));
    EXPECT_EQ(warnings.messages.size() + errors.messages.size(), 0u);  // the engine's log heard none
    EXPECT_EQ(QvStringUtil::getDebugString({LabelValuePair::weak("x", 1.26)}), "(x: 1.3)");

    auto s = strip(1);
    s->set_x(400);
    // The sprite at 400 lies past the host's width of 320, so it is pulled back until its right
    // edge sits at 320.
    QvSpriteUtil::bound(s.get());
    EXPECT_EQ(s->x, 320 - s->frameWidth);

    // A manager made under the host empties itself on the host's state switch.
    auto manager = QvTimerManager::make();
    // A callback bound afresh to the same object and method equals the registered one, so it can
    // be used to look for it.
    EXPECT_TRUE(
        host.switchSignal->has(runtime::Callback<void()>::bind(manager.get(), &QvTimerManager::clear)));
    manager->destroy();
    EXPECT_FALSE(
        host.switchSignal->has(runtime::Callback<void()>::bind(manager.get(), &QvTimerManager::clear)));

    auto camera = std::make_shared<QvCamera>(10, 20, 100, 50);
    // The call copies the camera's rectangle into the host's world bounds, and destroying what it
    // returns leaves them in place.
    QvCollision::createCameraWall(camera.get(), false, 4, true)->destroy();
    EXPECT_EQ((std::vector<double>{host.bounds.x, host.bounds.y, host.bounds.width, host.bounds.height}),
              (std::vector<double>{10, 20, 100, 50}));
}

// Without a host (a program that never starts the engine) the utilities log nothing and go on.
TEST_F(QvUtilHostTest, WithoutAHostNothingIsLoggedAndNothingFails) {
    QvUtilHost::install(nullptr);
    QvSave never;
    EXPECT_FALSE(never.flush());
    QvStringUtil::generateColorMapFromArray({7, 7}, false);
    EXPECT_EQ(warnings.messages.size() + errors.messages.size(), 0u);
    // With no host to give a precision, three decimal places are kept: 1.23456 becomes 1.235.
    EXPECT_EQ(QvStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456)}), "(x: 1.235)");
    auto s = strip(1);
    s->set_x(400);
    QvSpriteUtil::bound(s.get());
    EXPECT_EQ(s->x, -s->frameWidth);  // a game of no size
    // There is no state-switch signal to join or leave, so both making and destroying the manager
    // must cope without one.
    auto manager = QvTimerManager::make();
    manager->destroy();
    auto camera = std::make_shared<QvCamera>(10, 20, 100, 50);
    QvCollision::createCameraWall(camera.get(), false, 4, true)->destroy();
}

}  // namespace
