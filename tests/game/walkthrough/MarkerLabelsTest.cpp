#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// Where a character's "!" stands, frame by frame: over the head; or, with that spot in the HUD
// band, beside the head just under the band, never under the feet; or gone while the character's
// picture lies under the band down to the middle of the "!". The first frame with it beside goes
// into the picture named, and the first beside a head under the band.
struct MarkWatch {
    int over = 0, beside = 0, gone = 0, headUnder = 0;

    std::function<void()> watch(GameDriver& driver, const actor::ActorMarker& marker,
                                const std::string& picture) {
        return [this, &driver, &marker, picture] {
            const auto& who = *marker.sprite;
            const auto& mark = *marker.questLabel;
            if (!marker.quest) return;
            const double bandEnd = quorvane::QvG::camera->scroll->y + ui::UIText::HUD_BAND;
            if (!mark.visible) {
                EXPECT_LT(who.y + who.get_height(), bandEnd + mark.get_height() / 2) << driver.describe();
                ++gone;
                return;
            }
            EXPECT_GE(mark.y, bandEnd) << driver.describe();
            if (mark.y + mark.get_height() <= who.y) {
                EXPECT_NEAR(mark.y + mark.get_height(), who.y - 2, 2.5) << driver.describe();
                ++over;
                return;
            }
            // Beside: level with the picture, clear of it on one side, the left while there is room.
            EXPECT_EQ(mark.y, bandEnd) << driver.describe();
            EXPECT_LE(mark.y + mark.get_height() / 2, who.y + who.get_height()) << driver.describe();
            const bool left = mark.x + actor::ActorMarker::LABEL_WIDTH <= who.x;
            EXPECT_TRUE(left || mark.x >= who.x + who.get_width()) << driver.describe();
            if (!left) {
                EXPECT_LT(who.x - actor::ActorMarker::LABEL_WIDTH, quorvane::QvG::camera->scroll->x);
            }
            if (beside++ == 0) driver.shot(picture);
            if (who.y < bandEnd && headUnder++ == 0) driver.shot(picture + "-head-under-the-band");
        };
    }
};

// Walking south from Vuvoz, who offers the evening stroll: while he leaves the screen over its top,
// his "!" stays with him, and is gone once he is; it never stands at the top of the screen over
// nobody.
TEST_F(Walkthrough, AQuestMarkStaysWithItsCharacter) {
    writeSave(record(0, {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}}, 151));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    const auto vuvoz = world.actorRenderer->markerMap.find("vuvoz_house");
    ASSERT_NE(vuvoz, nullptr);
    MarkWatch seen;
    driver.afterFrame = seen.watch(driver, **vuvoz, "mark-beside-vuvoz");
    ASSERT_TRUE(walkTo(driver, "vuvoz_house"));
    ASSERT_TRUE(walkToPoint(driver, 129, 289, 1));
    driver.afterFrame = nullptr;
    EXPECT_GT(seen.over, 0);
    EXPECT_GT(seen.beside, 0) << "the \"!\" never went beside Vuvoz";
    EXPECT_GT(seen.gone, 0) << "Vuvoz never left the screen";
}

// Day 3's morning, from the school down to the fountain: Ms. Tabby, who offers the lost toy, passes
// the top edge behind the coin counter with her "!" beside her head, not on the hedge at her feet.
TEST_F(Walkthrough, AQuestMarkAtTheTopEdgeStandsBesideItsCharacter) {
    writeSave(record(0, {{"intro", "Delivered"}, {"school_books", "Delivered"}}, 630));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    const auto tabby = world.actorRenderer->markerMap.find("school");
    ASSERT_NE(tabby, nullptr);
    ASSERT_TRUE(walkTo(driver, "school"));
    MarkWatch seen;
    driver.afterFrame = seen.watch(driver, **tabby, "mark-beside-ms-tabby");
    ASSERT_TRUE(walkToPoint(driver, 169, 289, 1));
    driver.afterFrame = nullptr;
    EXPECT_TRUE((*tabby)->quest);
    EXPECT_GT(seen.over, 0);
    EXPECT_GT(seen.beside, 0) << "the \"!\" never went beside Ms. Tabby";
    EXPECT_GT(seen.gone, 0) << "Ms. Tabby never left the screen";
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
