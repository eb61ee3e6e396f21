/*
 * Checks how a single animation moves through its frames over time: when a step is due, where
 * loops return to, what is announced and in which order. Tests add an animation to a sprite's
 * controller, play it and call update with chosen times, then read the position and the remaining
 * timer or the logged events. A step needs more time than the frame lasts, not just as much, and
 * many of the elapsed times are picked around that rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SpriteFixture.h"
#include "quorvane/animation/QvAnimation.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal3.h"

using quorvane::animation::QvAnimation;
using quorvane::animation::QvAnimationController;
using Name = QvAnimationController::Name;

namespace {

// Every announcement of a controller, in order: "frame 3", "loop", "finish".
struct Events {
    std::vector<std::string> log;
    // The listeners keep a pointer to this object, so it must not be copied or moved and has to
    // live as long as the controller still announces anything.
    explicit Events(QvAnimationController& c) {
        c.onFrameChange->add(
            [this](Name, int, int index) { log.push_back("frame " + std::to_string(index)); });
        c.onLoop->add([this](Name) { log.push_back("loop"); });
        c.onFinish->add([this](Name) { log.push_back("finish"); });
    }
};

// Makes the shared list that add expects; a clone later holds the same one.
std::shared_ptr<std::vector<int>> frameList(std::vector<int> v) {
    return std::make_shared<std::vector<int>>(std::move(v));
}

class QvAnimationTest : public SpriteFixture {};

TEST_F(QvAnimationTest, ZeroRateFinishesTwiceAndNeverSteps) {
    auto s = strip(4);
    auto& c = *s->animation;
    c.add("still", frameList({0, 1, 2}), 0);
    // Listening starts before play, because with a rate of 0 everything is announced during that
    // call.
    Events events(c);
    c.play("still");
    EXPECT_EQ(events.log, (std::vector<std::string>{"frame 0", "finish", "finish"}));
    // Even ten seconds bring no step, since the animation already counts as finished.
    c.update(10);
    EXPECT_EQ(c.get_curAnim()->curFrame, 0);
    EXPECT_TRUE(c.get_finished());
}

TEST_F(QvAnimationTest, LoopPointTwoBothWays) {
    auto s = strip(5);
    auto& c = *s->animation;
    c.add("run", frameList({0, 1, 2, 3, 4}), 10);
    auto run = c.getByName("run");
    // The loop point is the lowest position a loop reaches. Forwards, 4 is followed by 2;
    // backwards, 2 is followed by 4.
    run->loopPoint = 2;
    struct Row {
        bool reversed;
        std::vector<int> positions;
        std::vector<int> loopsAfterStep;  // the steps after which a loop was announced
    };
    // Steps are counted from 0. Forwards the fifth step, number 4, goes from 4 back to 2, and the
    // next loop comes three steps later.
    const Row rows[] = {
        {false, {1, 2, 3, 4, 2, 3, 4, 2}, {4, 7}},
        {true, {3, 2, 4, 3, 2, 4, 3}, {2, 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reversed ? "backwards" : "forwards");
        c.play("run", true, row.reversed, 0);
        int loops = 0;
        std::vector<int> loopSteps;
        // The previous row's listener refers to a counter that no longer exists, so it has to go
        // before the next update.
        c.onLoop->removeAll();
        c.onLoop->add([&](Name) { ++loops; });
        std::vector<int> seen;
        for (std::size_t step = 0; step < row.positions.size(); ++step) {
            int before = loops;
            // Slightly more than 0.1 s, because exactly 0.1 would not step. The excess stays far
            // too small to cause an extra step within a row.
            c.update(0.1000001);
            seen.push_back(run->curFrame);
            if (loops != before) loopSteps.push_back(static_cast<int>(step));
        }
        EXPECT_EQ(seen, row.positions);
        EXPECT_EQ(loopSteps, row.loopsAfterStep);
    }
}

TEST_F(QvAnimationTest, TimerEdgesAtTenFramesASecond) {
    auto s = strip(5);
    auto& c = *s->animation;
    c.add("run", frameList({0, 1, 2, 3, 4}), 10, false);
    c.play("run");
    auto run = c.get_curAnim();
    c.update(0.1);  // not greater than the frame's 0.1 s
    EXPECT_EQ(run->curFrame, 0);
    // 0.1 + 0.05 = 0.15 s is now past the frame's 0.1, so one step is taken and 0.05 stays in the
    // timer.
    c.update(0.05);
    EXPECT_EQ(run->curFrame, 1);
    EXPECT_NEAR(run->_frameTimer, 0.05, 1e-12);

    c.play("run", true);
    // Made after play, so the announcement of frame 0 is not in the log.
    Events events(c);
    c.update(0.35);  // several steps in one update, each announced in order
    EXPECT_EQ(run->curFrame, 3);
    EXPECT_EQ(events.log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));

    events.log.clear();
    // 0.05 s was left over, so there are now 0.25 s: one step to frame 4, and a second one that
    // finds the end and finishes.
    c.update(0.2);  // the end: the last frame again, then the finish
    EXPECT_EQ(events.log, (std::vector<std::string>{"frame 4", "frame 4", "finish"}));
    EXPECT_TRUE(run->finished);
}

// Rates that are powers of two keep every step exact, so stepping frame by frame has one answer.
TEST_F(QvAnimationTest, AFrameRateFarAboveTheUpdatesEndsWhereSteppingWould) {
    auto s = strip(5);
    auto& c = *s->animation;
    struct Row {
        double rate;
        double elapsed;
        bool reversed;
        int frame;
        int loops;
    };
    // Forwards the first loop comes at step 5 and then every 3 steps, so 49 fit into 150 and the
    // last lands on 2 at step 149; step 150 shows 3. Backwards a loop comes every 3 steps, 50 in
    // all, ending on 4. In the fast rows 2^40 frame times pass, but the last is not exceeded,
    // which leaves 2^40 - 1 steps. That too is a multiple of 3, so the same frames come out.
    const Row rows[] = {
        // 150 steps: every one of the 49 (50) loops is stepped and announced.
        {1024, 150.5 / 1024, false, 3, 49},
        {1024, 150.5 / 1024, true, 4, 50},
        // 2^40 - 1 steps: the loops past the first are passed over, two are announced.
        {1073741824.0, 1024, false, 3, 2},
        {1073741824.0, 1024, true, 4, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.rate) + (row.reversed ? " backwards" : " forwards"));
        c.add("blur", frameList({0, 1, 2, 3, 4}), row.rate);
        auto blur = c.getByName("blur");
        blur->loopPoint = 2;
        c.play("blur", true, row.reversed);
        int loops = 0;
        c.onLoop->removeAll();
        c.onLoop->add([&](Name) { ++loops; });
        c.update(row.elapsed);
        EXPECT_EQ(blur->curFrame, row.frame);
        EXPECT_EQ(loops, row.loops);
        // Half a frame time is left from 150.5. In the fast rows one whole frame time remains,
        // since a step needs more than that.
        EXPECT_NEAR(blur->_frameTimer / blur->frameDuration, row.rate == 1024 ? 0.5 : 1, 1e-9);
        c.remove("blur");
    }
}

TEST_F(QvAnimationTest, PassOfFramesThatTakeNoTimeEnds) {
    auto s = strip(2);
    // Frame 0 has its own duration, which holds whatever the rate is; frame 1 depends on the rate
    // alone.
    s->frames->frames[0]->duration = 0.5;
    auto& c = *s->animation;
    c.add("spin", frameList({0, 1}), 10);
    auto spin = c.getByName("spin");
    spin->loopPoint = 1;
    c.play("spin");
    // The rate drops to 0 only after play, because playing at rate 0 would finish at once. From
    // here on frame 1 lasts no time.
    spin->set_frameRate(0);
    int loops = 0;
    c.onLoop->add([&](Name) { ++loops; });
    // 0.5 s are used up by frame 0 and 0.1 s remain. Frame 1 would never use them up, so update
    // has to break off by itself; the test only limits how many loops it may announce.
    c.update(0.6);  // frame 1 loops onto itself and takes no time
    EXPECT_EQ(spin->curFrame, 1);
    EXPECT_LE(loops, 2);
}

TEST_F(QvAnimationTest, PlayStartFramesAndRandomStart) {
    auto s = strip(5);
    auto& c = *s->animation;
    c.add("run", frameList({0, 1, 2, 3, 4}), 10);
    auto run = c.getByName("run");
    struct Row {
        bool reversed;
        int start;
        int position;
    };
    // A start past the end is held at the last frame, and backwards the start counts from the end:
    // 0 is position 4, and 9 is held at 4 and becomes position 0.
    for (const Row& row : {Row{false, 9, 4}, Row{true, 9, 0}, Row{true, 0, 4}, Row{false, 2, 2}}) {
        SCOPED_TRACE(std::to_string(row.start) + (row.reversed ? " backwards" : ""));
        c.play("run", true, row.reversed, row.start);
        EXPECT_EQ(run->curFrame, row.position);
    }
    // A start of -1 picks a random frame, so only the range can be checked.
    c.play("run", true, false, -1);
    EXPECT_GE(run->curFrame, 0);
    EXPECT_LT(run->curFrame, 5);
}

TEST_F(QvAnimationTest, CloneSharesTheListAndStartsIdle) {
    auto s = strip(3);
    auto& c = *s->animation;
    c.add("a", frameList({0, 1}), 10);
    auto a = c.getByName("a");
    a->loopPoint = 1;
    // clone returns a base pointer, and the cast gives null if the copy is of another type; the
    // assertion stops the test before that is dereferenced.
    auto copy = std::dynamic_pointer_cast<QvAnimation>(a->clone(&c));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frames, a->frames);
    // The loop point is not carried over, although it was set on the source. Only the frame list
    // is shared.
    EXPECT_EQ(copy->loopPoint, 0);
    EXPECT_TRUE(copy->finished);
    EXPECT_TRUE(copy->paused);
}

}  // namespace
