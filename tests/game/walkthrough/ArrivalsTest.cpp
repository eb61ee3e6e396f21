#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Walk.h"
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

// The cat's position standing on a tile of the town map.
double cell(int tile) { return tile * 8 + 1; }

// Walks the cat through the tiles in turn, each by the shortest way.
::testing::AssertionResult walkVia(GameDriver& driver, const std::vector<Tile>& way) {
    for (const auto& [column, row] : way) {
        auto walked = walkToPoint(driver, cell(column), cell(row), 1);
        if (!walked) return walked;
    }
    return ::testing::AssertionSuccess();
}

// The evening stroll under way, Vuvoz on his leash behind the cat.
class Stroll : public Walkthrough {
protected:
    ::testing::AssertionResult pickUpVuvoz() {
        writeSave(record(
            0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}, {"evening_stroll", "Accepted"}}, 151));
        auto done = continueGame();
        if (done) done = walkTo(driver, "vuvoz_house");
        if (done && !driver.runUntil([this] { return taskState("evening_stroll") == TaskState::PickedUp; }, 1))
            return ::testing::AssertionFailure() << "Vuvoz did not come along: " << driver.describe();
        return done;
    }

    // From the last tile of the way, where the follower has caught up, on to the stroll's end
    // point (the tile it lies on): the stroll ends there, its closing line shown.
    void arriveFrom(const std::vector<Tile>& way, const std::string& picture) {
        ASSERT_TRUE(pickUpVuvoz());
        ASSERT_TRUE(walkVia(driver, way));
        driver.frames(30);
        ASSERT_TRUE(walkTo(driver, "park_fountain", 6, true));
        EXPECT_TRUE(driver.runUntil([this] { return taskState("evening_stroll") == TaskState::Delivered; }, 2))
            << driver.describe();
        driver.frames(15);
        EXPECT_EQ(driver.mode(), "game.state.DialogueState") << driver.describe();
        driver.shot(picture);
    }
};

// Vuvoz walked into the park through the hedge's gap and straight down to the fountain from the
// north, he on his leash above the cat: the stroll ends when the cat stands on its point.
TEST_F(Stroll, AnEscortEndsWhenTheCatArrivesFromTheNorth) { arriveFrom({{21, 26}}, "escort-from-the-north"); }

// The same from the other sides: up beside the fountain from the south, along the row above it
// from the west, and from the east.
TEST_F(Stroll, AnEscortEndsWhenTheCatArrivesFromTheSouth) {
    arriveFrom({{17, 27}, {17, 38}, {21, 38}}, "escort-from-the-south");
}

TEST_F(Stroll, AnEscortEndsWhenTheCatArrivesFromTheWest) {
    arriveFrom({{17, 27}, {13, 27}, {13, 31}}, "escort-from-the-west");
}

TEST_F(Stroll, AnEscortEndsWhenTheCatArrivesFromTheEast) {
    arriveFrom({{25, 26}, {29, 31}}, "escort-from-the-east");
}

// Down the dirt path from the north, the cat stops on the fountain's pin, 11 pixels short of the
// point, with Vuvoz on his leash 14 pixels further back, out of its reach: he walks on up to the
// point by himself and the stroll ends where the cat stands.
TEST_F(Stroll, AnEscortEndsWhereTheCatStopsOnThePin) {
    ASSERT_TRUE(pickUpVuvoz());
    ASSERT_TRUE(walkVia(driver, {{21, 26}}));
    driver.frames(30);
    World& world = *driver.world();
    const auto fountain = world.locationManager->getLocationById("park_fountain");
    ASSERT_NE(fountain, nullptr);
    const Player& cat = *world.player;
    ASSERT_EQ(cat.x, fountain->x);
    ASSERT_TRUE(stepTo(driver, false, fountain->y - 11));
    std::shared_ptr<task::Task> found;
    for (const auto& task : world.taskManager->tasks)
        if (task->id == "evening_stroll") found = task;
    ASSERT_NE(found, nullptr);
    const task::Task& stroll = *found;
    EXPECT_EQ(stroll.state, TaskState::PickedUp);
    EXPECT_GT(std::hypot(stroll.escortX - fountain->x, stroll.escortY - fountain->y),
              task::TaskManager::INTERACT_RADIUS);
    driver.shot("escort-stops-on-the-pin");
    EXPECT_TRUE(driver.runUntil([&] { return stroll.state == TaskState::Delivered; }, 1))
        << driver.describe();
    EXPECT_EQ(cat.y, fountain->y - 11);
    driver.frames(15);
    EXPECT_EQ(driver.mode(), "game.state.DialogueState") << driver.describe();
    driver.shot("escort-ends-on-the-pin");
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
