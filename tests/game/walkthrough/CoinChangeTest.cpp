#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HudWatch.h"
#include "Legibility.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/store/CurrencyRenderer.h"
#include "game/store/StoreManager.h"
#include "kit/display/BitmapData.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

namespace {

struct RewardTime {
    const char* name;
    double time;
};

const RewardTime REWARD_TIMES[] = {{"ByDay", 76}, {"ByNight", 230}};

class CoinChange : public Walkthrough, public ::testing::WithParamInterface<RewardTime> {};

// Mabel greeted: the "+5" of the reward stands below the counter, never over its digits, reads
// against its outline and stands out from the town (grass too) for over a second and a half,
// then rises and goes.
TEST_P(CoinChange, ReadsBelowTheCounter) {
    writeSave(record(0, {{"intro", "Accepted"}}, GetParam().time));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    int legible = 0, overDigits = 0, frames = 0;
    double worst = 100;
    driver.afterFrame = [&] {
        std::vector<quorvane::text::QvBitmapText*> texts;
        shownTexts(world.currencyRenderer.get(), texts);
        if (texts.size() < 2) return;
        ++frames;
        auto frame = driver.readFrame();
        const Legibility counter = legibility(*frame, *world.currencyRenderer->coinsText);
        const Box digits{counter.left, counter.top, counter.right, counter.bottom};
        for (auto* text : texts) {
            if (text == world.currencyRenderer->coinsText.get()) continue;
            EXPECT_EQ(*text->text, "+5");
            const Legibility change = legibility(*frame, *text);
            if (!change.drawn) continue;
            if (digits.meets({change.left, change.top, change.right, change.bottom})) ++overDigits;
            if (text->alpha == 1) {
                // Against its outline, and as a whole against the ground past the outline.
                worst = std::min({worst, change.contrast, change.halo});
                if (change.contrast >= LEGIBLE && change.halo >= LEGIBLE && ++legible == 10)
                    driver.shot(std::string("coin-change-") + GetParam().name);
            }
        }
    };
    ASSERT_TRUE(walkTo(driver, "bakery", 10, true));
    ASSERT_TRUE(driver.runUntil([&] { return world.storeManager->coins == 5; }, 1)) << driver.describe();
    ASSERT_TRUE(driver.runUntil([&] { return world.currencyRenderer->countLiving() == 1; }, 4))
        << "the change never goes; " << driver.describe();
    driver.afterFrame = nullptr;
    EXPECT_EQ(overDigits, 0) << "the change lay over the counter's digits";
    // Four update steps a frame.
    EXPECT_GE(legible * 4 / 60.0, 1.5) << "worst contrast " << worst << " over " << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(RealMap, CoinChange, ::testing::ValuesIn(REWARD_TIMES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game::testbed
