#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "HudWatch.h"
#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/WorldMap.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/actor/ActorRenderer.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueLine.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/InteractPrompt.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tile/QvTilemap.h"

namespace game::testbed {

namespace {

// A save that leaves these task givers with a task to offer at that time of day. A carried errand
// fills the cat's paws, so a giver of an errand answers with a refusal and keeps its task: the cat
// can come back from the next side.
struct Givers {
    const char* name;
    double time;
    std::vector<std::pair<std::string, std::string>> tasks;
    std::vector<std::string> places;
};

const Givers GIVERS[] = {
    {"Afternoon",
     76,
     {{"intro", "Delivered"}, {"fresh_bread", "Accepted"}},
     {"library", "clinic", "post_office", "pool"}},
    {"Evening",
     151,
     {{"intro", "Delivered"},
      {"fresh_bread", "Delivered"},
      {"school_books", "Delivered"},
      {"medicine_run", "Delivered"},
      {"lost_toy", "Delivered"},
      {"wizard_letter", "Delivered"},
      {"moonlight_catnip", "Delivered"},
      {"ice_cream_dash", "Accepted"}},
     {"vuvoz_house", "school", "cafe", "bakery", "wharf"}},
    // A find, not an errand: taken at once, so it is put back between the sides.
    {"Night", 226, {{"intro", "Delivered"}, {"wizard_letter", "Delivered"}}, {"wizard_tower"}},
};

class Talking : public Walkthrough, public ::testing::WithParamInterface<Givers> {
protected:
    // The cat's box `gap` pixels clear of the character's picture, on one of its four sides (centred
    // along it) or at one of its four corners.
    static std::pair<double, double> beside(const actor::Actor& who, int spot, int gap) {
        const double w = who.image ? who.image->width : 0, h = who.image ? who.image->height : 0;
        const double left = who.x - 6 - gap, right = who.x + w + gap, middleX = who.x + w / 2 - 3;
        const double above = who.y - 6 - gap, below = who.y + h + gap, middleY = who.y + h / 2 - 3;
        const std::pair<double, double> spots[] = {{left, middleY},  {right, middleY}, {middleX, above},
                                                   {middleX, below}, {left, above},    {right, above},
                                                   {left, below},    {right, below}};
        return spots[spot];
    }

    // Whether the cat's 6 by 6 box fits there among the solid tiles.
    bool free(double x, double y) {
        const auto& grid = *driver.world()->map->collision;
        for (int r = static_cast<int>(std::floor(y / 8)); r <= static_cast<int>(std::floor((y + 5.99) / 8));
             ++r)
            for (int c = static_cast<int>(std::floor(x / 8));
                 c <= static_cast<int>(std::floor((x + 5.99) / 8)); ++c)
                if (c < 0 || r < 0 || c >= grid.widthInTiles || r >= grid.heightInTiles ||
                    grid.getTileCollisions(r * grid.widthInTiles + c) != 0)
                    return false;
        return true;
    }

    std::string speaker() {
        auto* box = dynamic_cast<dialogue::BoxDialogueManager*>(driver.world()->dialogueManager.get());
        return box && box->box && box->box->actorText && box->box->actorText->text
                   ? *box->box->actorText->text
                   : std::string();
    }
};

// Right beside each character who has a task to give, at every side and corner the cat can stand
// on, E starts that task's talk (or the character's refusal while the paws are full), never the
// description of the house behind it.
TEST_P(Talking, EveryTaskGiverAnswersFromEachSide) {
    writeSave(record(0, GetParam().tasks, GetParam().time));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    for (const std::string& placeId : GetParam().places) {
        const auto who = world.actorManager->getActorForLocation(placeId);
        ASSERT_NE(who, nullptr) << placeId;
        std::shared_ptr<task::Task> offered;
        for (const auto& task : world.taskManager->tasks)
            if (task->giverLocation && task->giverLocation->id == placeId &&
                world.taskManager->canActivate(*task)) {
                offered = task;
                break;
            }
        ASSERT_NE(offered, nullptr) << placeId << " offers nothing; " << driver.describe();
        const bool refused = offered->consumesCarry() && world.taskManager->isCarryFull();
        ASSERT_FALSE(offered->startLines.empty());
        const std::string expected = refused ? std::string("Looks like your paws are already full!")
                                             : offered->startLines.front()->text.value_or("");

        int sides = 0;
        for (int spot = 0; spot < 8; ++spot) {
            // Right beside it: within 2 pixels, as close as the town's walls let the cat stand.
            double x = 0, y = 0;
            bool reachable = false;
            for (int gap = 1; gap <= 2 && !reachable; ++gap) {
                std::tie(x, y) = beside(*who, spot, gap);
                reachable = free(x, y) && !findPath(driver, x, y, 8).empty();
            }
            if (!reachable) continue;
            ASSERT_TRUE(world.taskManager->canActivate(*offered))
                << "the time of day moved on; " << driver.describe();
            ASSERT_TRUE(walkToPoint(driver, x, y, 8)) << placeId << " spot " << spot;
            ASSERT_TRUE(stepTo(driver, true, x)) << placeId << " spot " << spot;
            ASSERT_TRUE(stepTo(driver, false, y)) << placeId << " spot " << spot;
            driver.tap(SDLK_e);
            ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
                << placeId << " spot " << spot << ": E started nothing; " << driver.describe();
            std::vector<std::string> said;
            const std::string by = speaker();
            ASSERT_TRUE(talkThrough(driver, &said));
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.front(), expected) << placeId << " spot " << spot << "; " << driver.describe();
            if (refused) {
                EXPECT_EQ(by, who->name.value_or("")) << placeId << " spot " << spot;
            } else {
                // Taken as the talk ended: offered again for the next spot.
                driver.frame();
                ASSERT_EQ(offered->state, TaskState::Accepted);
                offered->state = TaskState::Idle;
            }
            ++sides;
        }
        EXPECT_GE(sides, 2) << placeId << " can be reached from too few sides";
    }
}

INSTANTIATE_TEST_SUITE_P(RealMap, Talking, ::testing::ValuesIn(GIVERS),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the cat stands, as the offset of its box from the top-left corner of the character's
// picture, and what E there acts on: the character, or the house the character stands at.
struct Spot {
    const char* placeId;
    double dx, dy;
    bool house;
};

struct Standing {
    const char* name;
    double time;
    std::vector<std::pair<std::string, std::string>> tasks;
    std::vector<Spot> spots;
};

const Standing STANDINGS[] = {
    // Nobody has a task to give: E chats.
    {"Afternoon",
     76,
     {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}, {"apple_harvest", "Accepted"}},
     {{"bakery", 2, 16, false},         // 4 px below Mabel's picture
      {"bakery", -10, 16, false},       // 4 px off her lower left corner
      {"bakery", 14, 16, false},        // and off her lower right
      {"vuvoz_house", -17, 6, false},   // 11 px left of Vuvoz, on his door's side
      {"vuvoz_house", -7, 6, false},    // against him on that side
      {"vuvoz_house", -22, 6, true}}},  // at his door, out of his reach
    // Vuvoz and Mabel offer tasks, their "!" up.
    {"Evening",
     151,
     {{"intro", "Delivered"}, {"fresh_bread", "Delivered"}},
     {{"vuvoz_house", -17, 6, false}, {"vuvoz_house", -22, 6, true}, {"bakery", 2, 16, false}}},
};

class StandingBeside : public Walkthrough, public ::testing::WithParamInterface<Standing> {
protected:
    std::string speaker() {
        auto* box = dynamic_cast<dialogue::BoxDialogueManager*>(driver.world()->dialogueManager.get());
        return box && box->box && box->box->actorText && box->box->actorText->text
                   ? *box->box->actorText->text
                   : std::string();
    }
};

Box boxOf(const quorvane::QvSprite& sprite) {
    return {int(std::floor(sprite.x)), int(std::floor(sprite.y)),
            int(std::ceil(sprite.x + sprite.get_width())) - 1,
            int(std::ceil(sprite.y + sprite.get_height())) - 1};
}

// The prompt and E name one target: beside the character the bubble is at the character's side and
// E talks to it (or offers its task); at the door the bubble is over the door, clear of the
// character, and E reads the house. The bubble never covers the character's "!".
TEST_P(StandingBeside, PromptAndInteractNameOneTarget) {
    writeSave(record(0, GetParam().tasks, GetParam().time));
    ASSERT_TRUE(continueGame());
    World& world = *driver.world();
    for (const Spot& spot : GetParam().spots) {
        const auto who = world.actorManager->getActorForLocation(std::string(spot.placeId));
        ASSERT_NE(who, nullptr);
        const std::string where = std::string(spot.placeId) + " at " + std::to_string(int(spot.dx)) + "," +
                                  std::to_string(int(spot.dy));
        const double x = who->x + spot.dx, y = who->y + spot.dy;
        ASSERT_TRUE(walkToPoint(driver, x, y, 8)) << where;
        ASSERT_TRUE(stepTo(driver, false, y)) << where;
        ASSERT_TRUE(stepTo(driver, true, x)) << where;
        driver.frame();
        const auto& prompt = *world.interactPrompt;
        ASSERT_TRUE(prompt.visible) << where << ": no prompt; " << driver.describe();
        const Box bubble = boxOf(*prompt.bubble);
        const Box picture{int(who->x), int(who->y), int(who->x + who->image->width) - 1,
                          int(who->y + who->image->height) - 1};
        const auto& label = world.actorRenderer->markerMap.find(*who->locationId);
        ASSERT_NE(label, nullptr);
        const auto& mark = *(*label)->questLabel;
        if (mark.visible) {
            EXPECT_FALSE(bubble.meets({int(mark.x), int(mark.y), int(mark.x + mark.get_width()) - 1,
                                       int(mark.y + mark.get_height()) - 1}))
                << where << ": the bubble covers the \"!\"";
        }
        if (spot.house)
            EXPECT_FALSE(bubble.meets(picture)) << where << ": the house's bubble lies on " << *who->name;
        else
            EXPECT_EQ(bubble.left, picture.right + 1) << where << ": the bubble is not at " << *who->name;

        std::shared_ptr<task::Task> offered;
        for (const auto& task : world.taskManager->tasks)
            if (task->giverLocation && task->giverLocation->id == spot.placeId &&
                world.taskManager->canActivate(*task))
                offered = task;
        driver.tap(SDLK_e);
        ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
            << where << ": E started nothing; " << driver.describe();
        const std::string by = speaker();
        std::vector<std::string> said;
        ASSERT_TRUE(talkThrough(driver, &said));
        ASSERT_FALSE(said.empty());
        if (spot.house) {
            const auto place = world.locationManager->getLocationById(std::string(spot.placeId));
            EXPECT_EQ(said.front(), place->description.value_or("")) << where;
        } else if (offered) {
            EXPECT_EQ(said.front(), offered->startLines.front()->text.value_or("")) << where;
            driver.frame();
            offered->state = TaskState::Idle;
        } else {
            EXPECT_EQ(said.front(), who->defaultLine.value_or("")) << where;
            EXPECT_EQ(by, who->name.value_or("")) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealMap, StandingBeside, ::testing::ValuesIn(STANDINGS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game::testbed
