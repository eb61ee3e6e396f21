#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Walkthrough.h"
#include "game/World.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/task/Task.h"
#include "quorvane/graphics/QvGraphic.h"

namespace game::testbed {

namespace {

struct Portrait {
    const char* name;
    double time;
    // What the screen says after the photo key beside Old Finn; empty: the photo is taken.
    std::string answer;
};

const Portrait PORTRAITS[] = {
    {"Evening", 160, ""},
    {"AfterMidnight", 230, "Come back in the evening for this photo."},
};

class SunsetPortrait : public Walkthrough, public ::testing::WithParamInterface<Portrait> {
protected:
    bool onScreen(const std::string& text) {
        const auto texts = driver.textsOnScreen();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// The sunset portrait taken: the quest log names where it is taken, the photo key says why no
// photo comes where none can be taken, and beside Old Finn it takes his portrait in the evening.
TEST_P(SunsetPortrait, TheLogTheKeyAndOldFinn) {
    writeSave(record(0, {{"intro", "Delivered"}, {"sunset_photo", "Accepted"}}, GetParam().time));
    ASSERT_TRUE(continueGame());
    driver.tap(SDLK_q);
    ASSERT_TRUE(driver.runUntil([this] { return onScreen("> Snap a photo at Wharf"); }, 1))
        << driver.describe();
    driver.tap(SDLK_q);
    driver.frames(10);

    // At Tibby's house, far from any photo.
    driver.tap(SDLK_f);
    ASSERT_TRUE(driver.runUntil([this] { return onScreen("Nothing to photograph here."); }, 1))
        << driver.describe();
    ASSERT_TRUE(driver.runUntil([this] { return !onScreen("Nothing to photograph here."); }, 4))
        << "the message stays; " << driver.describe();

    // Right of Old Finn, against his picture, its lower half (the wharf's rail lies above).
    const auto finn = driver.world()->actorManager->getActorById("fishercat");
    ASSERT_NE(finn, nullptr);
    const double x = finn->x + finn->image->width + 1, y = finn->y + finn->image->height - 6;
    ASSERT_TRUE(walkToPoint(driver, x, y, 8));
    ASSERT_TRUE(stepTo(driver, false, y));
    ASSERT_TRUE(stepTo(driver, true, x));
    driver.tap(SDLK_f);
    if (GetParam().answer.empty()) {
        ASSERT_TRUE(driver.runUntil([this] { return taskState("sunset_photo") == TaskState::Delivered; }, 1))
            << driver.describe();
        EXPECT_FALSE(onScreen("Nothing to photograph here."));
    } else {
        ASSERT_TRUE(driver.runUntil([this] { return onScreen(GetParam().answer); }, 1)) << driver.describe();
        EXPECT_EQ(taskState("sunset_photo"), TaskState::Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(RealMap, SunsetPortrait, ::testing::ValuesIn(PORTRAITS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game::testbed
