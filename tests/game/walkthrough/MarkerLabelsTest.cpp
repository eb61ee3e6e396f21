#include <gtest/gtest.h>

#include <string>

#include "HudWatch.h"
#include "Walkthrough.h"

namespace game::testbed {

namespace {

// The evening stroll taken: from beside the fountain (out of its reach, so the stroll goes on) up
// to Vuvoz's house, a marked place comes in over the top of the screen, and "Evening Stroll" never
// lies under the arrow that leads there or under its own marker (HudWatch reports either).
TEST_F(Walkthrough, APlaceLabelComesInClearOfItsArrowAndMarker) {
    writeSave(record(
        0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}, {"evening_stroll", "Accepted"}}, 151));
    HudWatch watch(driver, 1);
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkToPoint(driver, 161, 249, 1));
    driver.frames(5);
    ASSERT_TRUE(walkTo(driver, "vuvoz_house", 10, true));
    EXPECT_GT(watch.arrowsSeen, 0) << "the house was never off screen";
    EXPECT_GT(watch.seen["Evening Stroll"], 10) << "the label was not judged standing";
}

}  // namespace

}  // namespace game::testbed
