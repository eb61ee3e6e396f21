/*
 * Drives a sprite's animation controller through its public calls and checks the frame shown, the
 * announcements sent and the exact warnings logged. The fixture's strip(n) gives a sprite with n
 * frames and sprite() one without frames. Since warnings pile up in a shared list, tests clear it
 * just before the calls whose messages they compare. The later tests cover copying between
 * controllers, prerotated copies picked by angle, and signals first used after destroy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../SpriteFixture.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/animation/QvPrerotatedAnimation.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal3.h"

using quorvane::animation::QvAnimationController;
using quorvane::animation::QvPrerotatedAnimation;
using Name = QvAnimationController::Name;

namespace {

// Returns a shared list because the controller may keep the very list it is given; two tests
// compare the pointer or the contents afterwards to see whether it did.
std::shared_ptr<std::vector<int>> list(std::vector<int> v) {
    return std::make_shared<std::vector<int>>(std::move(v));
}

// One onFrameChange announcement, with its arguments in order. The defaulted comparison lets whole
// lists of them be compared at once. In the expected lists the name is nullopt, because no named
// animation is playing.
struct FrameChange {
    Name name;
    int number;
    int index;
    bool operator==(const FrameChange&) const = default;
};

class QvAnimationControllerTest : public SpriteFixture {};

TEST_F(QvAnimationControllerTest, FrameIndexWarningsAndAnnouncements) {
    auto s = strip(10);
    auto& c = *s->animation;
    std::vector<FrameChange> changes;
    c.onFrameChange->add([&](Name n, int number, int index) { changes.push_back({n, number, index}); });
    // Setting up the strip may already have logged something, so the list is emptied before the
    // calls that count.
    warnings.messages.clear();
    // A negative index becomes 0, and one past the end wraps: 23 % 10 = 3. Setting 3 again changes
    // nothing on screen but is announced all the same, hence three entries.
    c.set_frameIndex(-3);
    c.set_frameIndex(23);
    c.set_frameIndex(3);
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{
                                     "frameIndex must be a positive number, got -3, using 0, instead",
                                     "frameIndex must be less than 10, got 23, wrapping to 3, instead",
                                 }));
    EXPECT_EQ(changes,
              (std::vector<FrameChange>{{std::nullopt, 0, 0}, {std::nullopt, 3, 3}, {std::nullopt, 3, 3}}));
    EXPECT_EQ(s->frame, s->frames->frames[3]);

    auto bare = sprite();
    EXPECT_EQ(bare->animation->set_frameIndex(4), -1);  // no frames: nothing shown or announced
}

TEST_F(QvAnimationControllerTest, AddDropsNumbersAboveTheFramesFromACopy) {
    auto s = strip(10);
    auto& c = *s->animation;
    // The strip has frames 0 to 9, so only 12 is too high. It is taken out of a copy, and the
    // caller's list keeps its four entries.
    auto given = list({0, 5, 12, 3});
    warnings.messages.clear();
    c.add("a", given);
    EXPECT_EQ(*given, (std::vector<int>{0, 5, 12, 3}));
    EXPECT_EQ(*c.getByName("a")->frames, (std::vector<int>{0, 5, 3}));
    c.add("b", list({}));
    auto kept = list({0, 1});
    // With nothing to drop no copy is made: the animation holds the caller's own list, so later
    // changes to either show in both.
    c.add("c", kept);
    EXPECT_EQ(c.getByName("c")->frames, kept);
    // A sprite without frames refuses before looking at the numbers, with a different message from
    // that for an empty list.
    sprite()->animation->add("d", list({0}));
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{
                                     "Could not add frames above 9 to animation: \"a\"",
                                     "Could not create animation: \"b\", no valid frames were given",
                                     "Could not create animation: \"d\", this sprite has no frames",
                                 }));
    EXPECT_FALSE(c.exists("b"));
}

TEST_F(QvAnimationControllerTest, PlayStopsTheOldAndWarnsAboutUnknownNames) {
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", list({0, 1}), 10);
    // The last argument flips this animation, which is what makes the dirty checks below
    // meaningful.
    c.add("b", list({2, 3}), 10, true, true);
    c.play("a");
    // Keeps hold of the first animation, so that its state can still be read once another one is
    // current.
    auto a = c.get_curAnim();
    // 0.15 s at 10 frames a second is one step, so the animation stands on frame 1. A restart by
    // the next call would put it back on 0.
    c.update(0.15);
    c.play("a");  // same name, not forced: keeps its frame
    EXPECT_EQ(a->curFrame, 1);
    s->dirty = false;
    c.play("b");
    EXPECT_TRUE(a->finished);
    EXPECT_TRUE(s->dirty);  // the flips changed
    s->dirty = false;
    c.play("b");  // replaying a flipped animation marks the sprite again
    EXPECT_TRUE(s->dirty);
    warnings.messages.clear();
    // Playing no name clears the current animation and still logs a warning, with the name written
    // as "null".
    c.play(std::nullopt);
    EXPECT_EQ(c.get_curAnim(), nullptr);
    c.play("zzz");
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{"No animation called \"null\"", "No animation called \"zzz\""}));
}

TEST_F(QvAnimationControllerTest, TimeScalesMultiply) {
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", list({0, 1, 2, 3}), 10);
    c.play("a");
    c.timeScale = 2;
    quorvane::QvG::animationTimeScale = 0.5;
    // Both scales apply: 0.15 * 2 * 0.5 = 0.15 s, one step of 0.1 with 0.05 left over. The
    // controller's scale alone would give 0.3 s and go further, the global one alone 0.075 s and
    // no step.
    c.update(0.15);
    // The global scale is shared by all sprites, so it is put back before the checks and later
    // tests run at normal speed.
    quorvane::QvG::animationTimeScale = 1;
    EXPECT_EQ(c.get_curAnim()->curFrame, 1);
    EXPECT_NEAR(c.get_curAnim()->_frameTimer, 0.05, 1e-12);
}

TEST_F(QvAnimationControllerTest, RegistryOperations) {
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("a", list({0, 1}), 10);
    c.play("a");
    auto a = c.get_curAnim();
    c.rename("a", "a");  // changes nothing, the animation stays registered
    EXPECT_EQ(c.getByName("a"), a);
    c.rename("a", "b");
    EXPECT_EQ(c.getNameList(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(a->name, Name("b"));
    warnings.messages.clear();
    // The old name is free after the rename, so using it again only logs a warning.
    c.rename("a", "c");
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"No animation called \"a\""}));
    // Removing the animation that is playing also clears the current one, so the controller does
    // not go on with an unregistered animation.
    c.remove("b");
    EXPECT_EQ(c.get_curAnim(), nullptr);
    EXPECT_FALSE(c.exists("b"));
}

TEST_F(QvAnimationControllerTest, FrameDurationsOutsideTheFramesAreZero) {
    auto s = strip(3);
    s->frames->frames[1]->duration = 0.25;
    auto& c = *s->animation;
    // Three frames mean indices 0 to 2. Both neighbours of that range give 0 rather than an error.
    EXPECT_EQ(c.getFrameDuration(1), 0.25);
    EXPECT_EQ(c.getFrameDuration(-1), 0);
    EXPECT_EQ(c.getFrameDuration(3), 0);
}

TEST_F(QvAnimationControllerTest, CopyFromAFreshControllerShowsFrameZero) {
    auto from = strip(4);
    from->animation->add("a", list({1, 2}), 10);
    from->animation->play("a");
    auto to = sprite();
    to->loadGraphicFromSprite(*from);
    EXPECT_EQ(to->animation->get_curAnim()->name, Name("a"));
    // The copy shares the frame list with its source; the pointers are equal, not just the
    // contents.
    EXPECT_EQ(to->animation->getByName("a")->frames, from->animation->getByName("a")->frames);

    auto fresh = sprite();
    auto target = strip(4);
    warnings.messages.clear();
    // A controller that has shown nothing has frame index -1. Copying passes that through the
    // usual index check, which logs the warning and shows frame 0.
    target->animation->copyFrom(*fresh->animation);
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{"frameIndex must be a positive number, got -1, using 0, instead"}));
    EXPECT_EQ(target->frame, target->frames->frames[0]);
}

TEST_F(QvAnimationControllerTest, PrerotatedCopiesByAngle) {
    auto s = strip(36);
    auto& c = *s->animation;
    // 360 / 10 gives 36 copies, one for each frame of the strip. The angle is set before
    // createPrerotated because that call already shows the matching copy: 95 / 10 = 9.5 rounds up
    // to 10.
    s->bakedRotationAngle = 10;
    s->angle = 95;
    std::vector<FrameChange> changes;
    c.onFrameChange->add([&](Name n, int number, int index) { changes.push_back({n, number, index}); });
    c.createPrerotated();
    EXPECT_EQ(changes, (std::vector<FrameChange>{{std::nullopt, 10, 10}}));

    struct Row {
        double angle;
        int copy;
    };
    auto& pre = *c._prerotated;
    // Angles are brought into one turn and rounded to the nearest copy, halves upward. So 355 is
    // 35.5, rounds to 36 and wraps to 0; -6 is 354, or 35.4, and gives 35; 725 is 5 and gives 1.
    // The angle itself is kept as it was given.
    for (const Row& row : {Row{0, 0}, Row{4.9, 0}, Row{5, 1}, Row{355, 0}, Row{-5, 0}, Row{-6, 35},
                           Row{725, 1}, Row{14.99, 1}, Row{-0.5, 0}}) {
        SCOPED_TRACE(row.angle);
        pre.set_angle(row.angle);
        EXPECT_EQ(pre.curIndex, row.copy);
        EXPECT_EQ(c.frameIndex, row.copy);
        EXPECT_EQ(pre.angle, row.angle);
    }
    changes.clear();
    pre.set_angle(20);
    // The second call names the angle already set and announces nothing.
    pre.set_angle(20);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_THROW(pre.set_angle(std::nan("")), runtime::Error);
}

TEST_F(QvAnimationControllerTest, PrerotatedWithoutCopiesIsRefused) {
    auto s = strip(4);
    // None of these steps yields a copy: 0 cannot divide the turn, 800 is more than a full turn,
    // and -10 gives a negative count. The constructor throws instead of leaving a count that later
    // angles would be divided by.
    for (double step : {0.0, 800.0, -10.0}) {
        SCOPED_TRACE(step);
        try {
            QvPrerotatedAnimation bad(s->animation.get(), step);
            FAIL() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "Mod by 0 Error.");
        }
    }
    // 360 / 7 is 51.4 and the fraction is dropped. The count does not depend on a controller, so
    // null will do here.
    EXPECT_EQ(QvPrerotatedAnimation(nullptr, 7).rotations, 51);
}

// The signals are made when first asked for; one first asked for after destroy refuses listeners
// as one made before it does.
TEST_F(QvAnimationControllerTest, SignalsAskedForAfterDestroyAreDestroyed) {
    auto s = strip(4);
    auto& c = *s->animation;
    // made() only reports whether the signal exists. Using the arrow creates it, so this check has
    // to come before the first add.
    EXPECT_FALSE(c.onLoop.made());
    c.onLoop->add([](Name) {});
    EXPECT_TRUE(c.onLoop.made());
    c.destroy();
    EXPECT_TRUE(c.onLoop->handlers.empty());
    // Unlike onLoop, this signal is first touched after destroy. It is then made in a destroyed
    // state, so the add below leaves no handler.
    EXPECT_FALSE(c.onFinish.made());
    c.onFinish->add([](Name) {});
    c.onFrameChange->add([](Name, int, int) {});
    EXPECT_TRUE(c.onFinish->handlers.empty());
    EXPECT_TRUE(c.onFrameChange->handlers.empty());
}

}  // namespace
