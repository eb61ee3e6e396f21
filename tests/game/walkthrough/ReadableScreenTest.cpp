#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWatch.h"
#include "Legibility.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/store/StoreUI.h"
#include "kit/display/BitmapData.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

namespace {

using Text = quorvane::text::QvBitmapText;

struct Daytime {
    const char* name;
    double time;  // seconds into the first day
};

class ReadableScreen : public Walkthrough, public ::testing::WithParamInterface<Daytime> {};

// The first errand, by day and by night, every frame watched: the clock and the coins over the
// road's lane dashes, the roofs and the plaza as the town scrolls under them; the yellow arrow and
// the place label on the way; the reward's "+5" floating up.
TEST_P(ReadableScreen, HudTextsReadAllAlongTheFirstErrand) {
    writeSave(record(0, {}, GetParam().time));
    HudWatch watch(driver);
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(takeTheFirstTask());  // a save with no task taken yet: the opening line first
    // Below and left of the bakery first: its label would lie in the band, over "Coins:".
    ASSERT_TRUE(walkToPoint(driver, 521, 361, 1));
    driver.frames(4);
    ASSERT_TRUE(walkTo(driver, "bakery", 10, true));
    ASSERT_TRUE(driver.runUntil([this] { return taskState("intro") == TaskState::Delivered; }, 1))
        << driver.describe();
    driver.frames(4);
    EXPECT_GT(watch.seen["+5"], 0) << "no reward floated up";
    EXPECT_GT(watch.seen["Say Hello to Mabel"], 0) << "no place label on the way";
    EXPECT_GT(watch.arrowsSeen, 0);
    EXPECT_GT(watch.seen["Coins: 0"], 30);
}

// The store's rows on its pale panel, the selected affordable one yellow, a dear one red.
TEST_P(ReadableScreen, StoreRowsRead) {
    writeSave(record(20, {{"intro", "Delivered"}}, GetParam().time));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(openTheStore());
    const auto& store = *driver.world()->storeUI;
    for (const char* row : {"Fancy Hat - 15c", "Town Map - 25c"}) {
        ASSERT_TRUE(choose(row));
        driver.frame();
        auto frame = driver.readFrame();
        std::vector<Text*> texts;
        shownTexts(driver.world()->storeUI.get(), texts);
        ASSERT_EQ(texts.size(), store.itemTexts.size() + 2);  // the title, the rows, the hint
        for (Text* text : texts) {
            const Legibility l = legibility(*frame, *text);
            ASSERT_TRUE(l.drawn) << *text->text;
            EXPECT_GE(l.contrast, LEGIBLE) << l.describe << " with " << row << " selected";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByDayAndNight, ReadableScreen,
                         ::testing::Values(Daytime{"Morning", 20}, Daytime{"Night", 230}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game::testbed
