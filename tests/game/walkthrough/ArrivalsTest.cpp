#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "HudWatch.h"
#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

namespace {

// Vuvoz walked to the park from the north, down the fountain's east side (the fountain fills the
// tiles (19, 32) to (20, 33)): the cat comes within reach of the point on the fountain's south side
// still north of it, Vuvoz on his leash behind, farther from the point than its reach; the stroll
// ends all the same.
TEST_F(Walkthrough, AnEscortEndsWhenTheCatArrivesFromTheNorth) {
    writeSave(record(
        0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}, {"evening_stroll", "Accepted"}}, 151));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    ASSERT_TRUE(driver.runUntil([this] { return taskState("evening_stroll") == TaskState::PickedUp; }, 1))
        << driver.describe();
    const auto fountain = driver.world()->locationManager->getLocationById(std::string("park_fountain"));
    ASSERT_NE(fountain, nullptr);
    ASSERT_DOUBLE_EQ(fountain->y, 284);
    // North of the fountain, then straight down beside it, the follower trailing above.
    ASSERT_TRUE(walkToPoint(driver, 169, 241, 1));
    driver.frames(20);
    ASSERT_TRUE(walkToPoint(driver, 169, 273, 1, true));
    const Player& cat = *driver.world()->player;
    EXPECT_TRUE(driver.runUntil([this] { return taskState("evening_stroll") == TaskState::Delivered; }, 2))
        << driver.describe();
    EXPECT_LE(cat.y, 273) << "the cat walked on past the near side";
    driver.frames(15);
    EXPECT_EQ(driver.mode(), "game.state.DialogueState") << driver.describe();
    driver.shot("escort-from-the-north");
}

// "Story Time" carried from the library to the school: once the school is in sight and its arrow
// gone, the countdown stands under it in every frame, legible (HudWatch), until the delivery.
TEST_F(Walkthrough, TheCountdownStaysWithTheDestinationInSight) {
    writeSave(record(0, {{"intro", "Delivered"}}, 80));
    HudWatch watch(driver);
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(takeTheBooks());
    World& world = *driver.world();
    const auto school = world.locationManager->getLocationById(std::string("school"));
    ASSERT_NE(school, nullptr);
    const std::regex countdown("0:[0-9][0-9]");
    int inSight = 0, shown = 0;
    bool pictured = false;
    driver.afterFrame = [&] {
        if (taskState("school_books") != TaskState::PickedUp || world.questArrowRenderer->pointsAt(*school))
            return;
        ++inSight;
        for (const auto& label : world.questArrowRenderer->timerLabels) {
            if (!label->visible || !std::regex_match(label->text.value_or(""), countdown)) continue;
            ++shown;
            // Under the school's point, on the screen.
            const double sx = school->x - quorvane::QvG::camera->scroll->x;
            const double sy = school->y - quorvane::QvG::camera->scroll->y;
            EXPECT_NEAR(label->x + task::QuestArrowRenderer::TIMER_W / 2.0, sx, 1);
            EXPECT_NEAR(label->y, sy + task::QuestArrowRenderer::TIMER_BELOW, 1);
            if (!pictured && inSight > 10) {
                driver.shot("countdown-in-sight");
                pictured = true;
            }
            break;
        }
    };
    ASSERT_TRUE(walkTo(driver, "school", 10, true));
    driver.afterFrame = nullptr;
    EXPECT_EQ(taskState("school_books"), TaskState::Delivered);
    EXPECT_GT(inSight, 10) << "the school never came into sight with the books";
    EXPECT_EQ(shown, inSight) << "frames with the school in sight and no countdown";
}

// Talking to Old Finn on the wharf, at the map's bottom edge: the view runs past the edge while
// the dialogue shows, so neither the cat nor Finn lies under the box; afterwards it is back.
TEST_F(Walkthrough, TalkAtTheMapsBottomEdgeStaysAboveTheBox) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    ASSERT_TRUE(walkTo(driver, "wharf"));
    const auto finn = world.actorManager->getActorById("fishercat");
    ASSERT_NE(finn, nullptr);
    ASSERT_NE(finn->image, nullptr);
    const auto& camera = *quorvane::QvG::camera;
    const double before = camera.scroll->y;
    const Player& cat = *world.player;
    // Before: at the edge, the cat's picture lies where the box would be.
    EXPECT_GT(cat.y - cat.offset->y + cat.frameHeight - before, dialogue::DialogueBox::BOX_Y);
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
        << driver.describe();
    driver.frames(15);
    const double top = dialogue::DialogueBox::BOX_Y;
    EXPECT_LE(cat.y - cat.offset->y + cat.frameHeight - camera.scroll->y, top) << driver.describe();
    EXPECT_LE(finn->y + finn->image->height - camera.scroll->y, top) << driver.describe();
    driver.shot("talk-at-the-wharf");
    ASSERT_TRUE(talkThrough(driver));
    driver.frames(10);
    EXPECT_DOUBLE_EQ(camera.scroll->y, before);
}

}  // namespace

}  // namespace game::testbed
