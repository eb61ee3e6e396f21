#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HudWatch.h"
#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/actor/ActorRenderer.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/ui/InteractPrompt.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

namespace {

// The evening stroll taken: from beside the fountain up to Vuvoz's house, its marked place comes in
// over the top of the screen, and "Evening Stroll" never lies under the arrow that leads there or
// under its own marker (HudWatch reports either).
TEST_F(Walkthrough, APlaceLabelComesInClearOfItsArrowAndMarker) {
    writeSave(record(
        0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}, {"evening_stroll", "Accepted"}}, 151));
    HudWatch watch(driver, 1);
    ASSERT_TRUE(continueGame());
    // Beside the fountain, by its west side and out of the stroll's reach there and back.
    ASSERT_TRUE(walkToPoint(driver, 137, 217, 1));
    ASSERT_TRUE(walkToPoint(driver, 137, 281, 1));
    driver.frames(5);
    ASSERT_TRUE(walkTo(driver, "vuvoz_house", 10, true));
    EXPECT_GT(watch.arrowsSeen, 0) << "the house was never off screen";
    EXPECT_GT(watch.seen["Evening Stroll"], 10) << "the label was not judged standing";
}

// Boxes in world pixels, edges excluded, of what a test compares.
struct Span {
    double left, top, right, bottom;
    bool meets(const Span& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Span spanOf(const quorvane::QvObject& o) { return {o.x, o.y, o.x + o.get_width(), o.y + o.get_height()}; }

// "Ice Cream" marked at the cafe, where Jazz stands, and "Letter" at the post office, where the
// postcat does: walking past both, each marker hovers where every place's does, its bottom 8 px
// over the point and bobbing 2 px, whoever stands there; once the cat is so far down that a label
// would reach into the HUD band, the label that goes under its marker never lies over a character
// or its "!" there.
TEST_F(Walkthrough, PlaceLabelsUnderTheHudBandKeepOffTheCharactersStandingThere) {
    writeSave(record(
        0, {{"intro", "Delivered"}, {"ice_cream_dash", "Accepted"}, {"wizard_letter", "Accepted"}}, 76));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    int hovering = 0, underTheBand = 0;
    driver.afterFrame = [&] {
        for (const auto& [placeId, marker] : world.locationRenderer->markerMap) {
            if (!marker->visible) continue;
            const auto& mark = *marker->sprite;
            EXPECT_NEAR(mark.y + mark.get_height(), marker->location->y - 8, location::LocationMarker::BOB + 0.01)
                << placeId << "'s marker; " << driver.describe();
            ++hovering;
            if (marker->label->y < mark.y) continue;
            ++underTheBand;
            const Span label = spanOf(*marker->label);
            bool covers = false;
            for (const auto& [at, person] : world.actorRenderer->markerMap) {
                if (!person->sprite->visible) continue;
                covers = covers || label.meets(spanOf(*person->sprite)) ||
                         (person->questLabel->visible && label.meets(spanOf(*person->questLabel)));
            }
            // Shown where it covers nobody; hidden only where it would cover someone or an arrow
            // leads to the place.
            if (marker->label->visible)
                EXPECT_FALSE(covers) << placeId << "'s label over a character; " << driver.describe();
            else
                EXPECT_TRUE(covers || world.questArrowRenderer->pointsAt(*marker->location))
                    << placeId << "'s label hidden over nobody; " << driver.describe();
        }
    };
    // In sight of both doors, far enough that nothing is picked up; then under the HUD band.
    ASSERT_TRUE(walkToPoint(driver, 401, 217, 1));
    driver.frames(10);
    driver.shot("labels-at-jazz-and-the-postcat");
    ASSERT_TRUE(walkToPoint(driver, 425, 233, 1));
    driver.frames(10);
    driver.shot("labels-under-the-hud-band");
    EXPECT_EQ(taskState("ice_cream_dash"), TaskState::Accepted);
    EXPECT_EQ(taskState("wizard_letter"), TaskState::Accepted);
    driver.afterFrame = nullptr;
    EXPECT_GT(hovering, 0) << "no marker shown";
    EXPECT_GT(underTheBand, 0) << "no label went under its marker";
}

// Walking south from Vuvoz, who offers the evening stroll: while he leaves the screen over its top,
// his "!" stays with him (over his head, or under his feet below the clock and coins), and is gone
// once he is; it never stands at the top of the screen over nobody.
TEST_F(Walkthrough, AQuestMarkStaysWithItsCharacter) {
    writeSave(record(0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}}, 151));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    const auto vuvoz = world.actorRenderer->markerMap.find("vuvoz_house");
    ASSERT_NE(vuvoz, nullptr);
    const auto& who = *(*vuvoz)->sprite;
    const auto& mark = *(*vuvoz)->questLabel;
    int over = 0, under = 0, gone = 0;
    driver.afterFrame = [&] {
        if (!(*vuvoz)->quest) return;
        const double viewTop = quorvane::QvG::camera->scroll->y;
        if (!mark.visible) {
            // Hidden only when neither spot is clear of the HUD band.
            EXPECT_LT(who.y + who.get_height() + 1, viewTop + ui::UIText::HUD_BAND) << driver.describe();
            ++gone;
            return;
        }
        EXPECT_GE(mark.y, viewTop + ui::UIText::HUD_BAND) << driver.describe();
        if (mark.y < who.y) {
            EXPECT_NEAR(mark.y + mark.get_height(), who.y - 2, 2.5) << driver.describe();
            ++over;
        } else {
            EXPECT_NEAR(mark.y, std::floor(who.y + who.get_height() + 1), 0.5) << driver.describe();
            ++under;
        }
    };
    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    ASSERT_TRUE(walkToPoint(driver, 129, 289, 1));
    driver.afterFrame = nullptr;
    EXPECT_GT(over, 0);
    EXPECT_GT(under, 0) << "the \"!\" never went under Vuvoz";
    EXPECT_GT(gone, 0) << "Vuvoz never left the screen";
}

// At the store's door, from one side of its point to the other: the prompt's bubble is shown at
// every step and never over the cat's picture.
TEST_F(Walkthrough, ThePromptStandsClearOfTheCat) {
    writeSave(record(0, {{"intro", "Delivered"}}, 76));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    const auto store = world.locationManager->getLocationById(std::string("store"));
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(walkTo(driver, "store", 6));
    const Player& cat = *world.player;
    int shown = 0;
    for (double x = store->x - 8; x <= store->x + 6; x += 2) {
        ASSERT_TRUE(stepTo(driver, true, x));
        driver.frames(2);
        if (!world.interactPrompt->visible) continue;
        ++shown;
        const Span picture{cat.x - cat.offset->x, cat.y - cat.offset->y,
                           cat.x - cat.offset->x + cat.frameWidth, cat.y - cat.offset->y + cat.frameHeight};
        EXPECT_FALSE(spanOf(*world.interactPrompt->bubble).meets(picture))
            << "at x " << x << "; " << driver.describe();
        if (x == store->x) driver.shot("prompt-at-the-store-door");
    }
    EXPECT_GT(shown, 4);
}

}  // namespace

}  // namespace game::testbed
