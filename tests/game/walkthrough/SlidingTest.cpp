#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Walkthrough.h"
#include "game/Player.h"
#include "game/World.h"

namespace game::testbed {

namespace {

// The cat set on a cell of the town by the walk, moved to the pixel along the other axis, then one
// arrow key held: where it ends up.
struct Push {
    const char* name;
    int column, row;
    bool horizontal;  // which coordinate is set to `at` before the push
    double at;
    SDL_Keycode key;
    double seconds;
    double minX, maxX, minY, maxY;
    bool shoes = false;  // with the running shoes the cat moves 1.5 pixels an update
};

// The lamp post south of the corner store stands on the tile (45, 25): x 360 to 368, y 200 to 208.
// The library's roof edge lies on row 30 (y 240), over its wall. The pool's fence opens on row 32
// (y 256 to 264) between its posts on columns 80 and 84 (x 648 to 672); the pier's entrance runs
// down rows 53 to 55 between the tiles of columns 75 and 79 (x 608 to 632) onto the wharf, whose
// edge is row 58 (y 464). The mailbox beside the cafe's door fills the tile (59, 22): x 472 to 480,
// y 176 to 184, in the line of the door; the cafe's front runs along row 21 either side of it.
const Push PUSHES[] = {
    {"LampTouchedFromAbove", 45, 22, true, 366, SDLK_DOWN, 1.2, 368, 369, 234, 234},
    {"LampOverlappedByFour", 45, 22, true, 364, SDLK_DOWN, 1.2, 368, 369, 234, 234},
    {"LampMetSquarely", 45, 22, true, 362, SDLK_DOWN, 0.6, 362, 362, 194, 194},
    {"LampTouchedFromTheSide", 47, 25, false, 206, SDLK_LEFT, 0.6, 0, 359, 208, 209},
    {"LibraryRoofFromThePlaza", 49, 26, true, 393, SDLK_DOWN, 1.0, 393, 393, 234, 234},
    {"PoolPostOverlappedByFive", 81, 34, true, 643, SDLK_UP, 1.2, 648, 648, 232, 232},
    {"PierEntranceOverlappedByFive", 77, 51, true, 631, SDLK_DOWN, 1.2, 626, 626, 458, 458},
    {"MailboxOverlappedByFour", 57, 22, false, 180, SDLK_RIGHT, 0.8, 481, 520, 184, 184},
    {"MailboxOverlappedByFiveFromTheRight", 61, 22, false, 179, SDLK_LEFT, 0.8, 440, 471, 184, 184},
    {"MailboxOverlappedByFiveFromTheLeft", 57, 22, false, 179, SDLK_RIGHT, 0.8, 481, 520, 184, 184},
    // At 178.5 the box lies 5.5 pixels over the mailbox and is drawn at 179, 5 over it.
    {"MailboxShownOverlappedByFiveAtSpeed", 61, 22, false, 178.5, SDLK_LEFT, 0.8, 400, 471, 184.5, 184.5,
     true},
};

class Sliding : public Walkthrough, public ::testing::WithParamInterface<Push> {};

// Straight into a lamp post, a post or a corner it overlaps by 5 of its 6 pixels or less the cat
// slides past; met squarely, its whole box over the post, it stops. At the library's roof it stops at the
// edge in sight, and walks back out.
TEST_P(Sliding, PastWhatItBarelyTouches) {
    const Push& push = GetParam();
    std::vector<std::string> bought;
    if (push.shoes) bought.push_back("running_shoes");
    writeSave(record(0, {{"intro", "Delivered"}}, 76, bought));
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkToPoint(driver, push.column * 8 + 1, push.row * 8 + 1, 1));
    ASSERT_TRUE(stepTo(driver, push.horizontal, push.at));
    const Player& cat = *driver.world()->player;
    driver.keyDown(push.key);
    driver.frames(static_cast<int>(push.seconds * 15));
    driver.keyUp(push.key);
    driver.frames(2);
    driver.shot(std::string("slide-") + push.name);
    EXPECT_GE(cat.x, push.minX) << driver.describe();
    EXPECT_LE(cat.x, push.maxX) << driver.describe();
    EXPECT_GE(cat.y, push.minY) << driver.describe();
    EXPECT_LE(cat.y, push.maxY) << driver.describe();
    // Never stuck: the way back is open.
    const bool vertical = push.key == SDLK_DOWN || push.key == SDLK_UP;
    const SDL_Keycode back = push.key == SDLK_DOWN   ? SDLK_UP
                             : push.key == SDLK_UP   ? SDLK_DOWN
                             : push.key == SDLK_LEFT ? SDLK_RIGHT
                                                     : SDLK_LEFT;
    const double before = vertical ? cat.y : cat.x;
    driver.keyDown(back);
    driver.frames(5);
    driver.keyUp(back);
    driver.frames(2);
    EXPECT_GT(std::abs((vertical ? cat.y : cat.x) - before), 2) << "stuck; " << driver.describe();
}

INSTANTIATE_TEST_SUITE_P(RealMap, Sliding, ::testing::ValuesIn(PUSHES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace game::testbed
