#include <gtest/gtest.h>

#include <string>

#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/math/QvPoint.h"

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
