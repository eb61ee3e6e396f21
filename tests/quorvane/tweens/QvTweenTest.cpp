/*
 * Pins down how a single tween turns elapsed seconds into progress, which callbacks it raises on
 * the way, and what happens when it ends, repeats or is cancelled. The seconds since the start
 * include the delay, while time and percent leave it out, and scale holds the progress after
 * easing and mirroring. Ending or cancelling a tween hands control to its follower, which is kept
 * off the manager's list until then. Most tests run number tweens through the manager, though a
 * few build a tween directly or set its fields by hand to reach a given moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quorvane/tweens/QvEase.h"
#include "tests/quorvane/tweens/TweenFixture.h"

using quorvane::tweens::QvEase;
using quorvane::tweens::QvTween;
using quorvane::tweens::QvTweenKind;
using quorvane::tweens::QvTweenOptionSet;
using quorvane::tweens::misc::NumTween;

using Events = std::vector<std::string>;

class QvTweenTest : public TweenFixture {};

TEST_F(QvTweenTest, TypeRule) {
    struct Row {
        int given, stored;
        bool backward;
    };
    // A type of 0 is stored as 8, and a bare 16 gains 1 to become 17, while the other three are
    // kept as given. The tween runs backward in the two rows that contain 16.
    for (Row r :
         {Row{0, 8, false}, Row{16, 17, true}, Row{24, 24, true}, Row{2, 2, false}, Row{3, 3, false}}) {
        QvTweenOptionSet o;
        o.type = r.given;
        QvTween t(&o);
        EXPECT_EQ(t.type, r.stored) << r.given;
        EXPECT_EQ(t.backward, r.backward) << r.given;
    }
}

TEST_F(QvTweenTest, OptionsGetTheirTypeAndDelaysTheirMagnitude) {
    QvTweenOptionSet o;
    o.startDelay = -0.5;
    o.loopDelay = -2;
    QvTween t(&o);
    ASSERT_TRUE(o.type.has_value());
    EXPECT_EQ(*o.type, 8);  // written into the caller's set
    EXPECT_EQ(t.startDelay, 0.5);
    EXPECT_EQ(t.loopDelay, 2);
    // The first run waits for the start delay; the loop delay of 2 plays no part yet.
    EXPECT_EQ(t._delayToUse, 0.5);
    // No manager was passed, so the tween took the global one set by the fixture.
    EXPECT_EQ(t.manager.lock(), manager);
    QvTween none;
    EXPECT_EQ(none.type, 8);
}

TEST_F(QvTweenTest, DelayLandingExactlyRaisesUpdateBeforeStart) {
    auto o = logged();
    o.startDelay = 0.5;
    auto t = manager->num(0, 10, 1, &o);
    manager->update(0.25);
    EXPECT_EQ(events, Events{});
    manager->update(0.25);  // on the delay: scale 0, onUpdate without onStart
    EXPECT_EQ(events, Events{"update"});
    EXPECT_EQ(t->scale, 0);
    // 0.75 seconds less the delay of 0.5 leaves a quarter of the run, so 0 to 10 gives 2.5. Start
    // is raised only now that time has moved beyond the delay.
    manager->update(0.25);
    EXPECT_EQ(events, (Events{"update", "start", "update"}));
    EXPECT_DOUBLE_EQ(t->value, 2.5);
}

TEST_F(QvTweenTest, FramerateSteps) {
    auto o = logged();
    // Time is rounded to the nearest tenth of a second: 0.04 gives 0, 0.08 gives 0.1, and 0.12
    // gives 0.1 again. A pass that leaves the scale where it was raises no update, although the
    // first one still raises start.
    o.framerate = 10;
    auto t = manager->num(0, 1, 1, &o);
    manager->update(0.04);
    EXPECT_EQ(events, Events{"start"});
    EXPECT_EQ(t->scale, 0);
    manager->update(0.04);
    EXPECT_EQ(events, (Events{"start", "update"}));
    EXPECT_DOUBLE_EQ(t->scale, 0.1);
    manager->update(0.04);
    EXPECT_EQ(events, (Events{"start", "update"}));
    EXPECT_DOUBLE_EQ(t->scale, 0.1);
}

TEST_F(QvTweenTest, FinalUpdateAndEndOrder) {
    QvTweenOptionSet o = logged("a.");
    int executionsSeen = -1;
    auto base = o.onComplete;
    // The logging callback is copied into the wrapper because assigning to onComplete replaces it.
    // The wrapper shows that the run is already counted when complete is raised.
    o.onComplete = [&, base](QvTween& t) {
        executionsSeen = t.executions;
        base(t);
    };
    // backOut rises above 1 on its way, so the exact 1 and 10 below show that the last step lands
    // on the end value.
    o.ease = QvEase::backOut;
    auto a = manager->num(0, 10, 1, &o);
    auto bOptions = logged("b.");
    auto b = manager->num(5, 6, 1, &bOptions);
    a->then(b);
    EXPECT_FALSE(listed(b));
    manager->update(0.5);
    events.clear();
    manager->update(0.75);  // past the end: exact scale, no onUpdate
    EXPECT_EQ(a->scale, 1);
    EXPECT_EQ(a->value, 10);
    EXPECT_EQ(executionsSeen, 1);
    EXPECT_EQ(events, Events{"a.complete"});
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
    EXPECT_TRUE(a->manager.expired());  // destroyed
    // 1.25 seconds have passed, but the count is held at delay plus duration, here 0 + 1.
    EXPECT_EQ(a->_secondsSinceStart, 1);
    // b was listed when a ended but raised nothing in that pass, so its start comes with this one.
    manager->update(0.5);
    EXPECT_EQ(events, (Events{"a.complete", "b.start", "b.update"}));
}

TEST_F(QvTweenTest, KeepAfterEndStaysListed) {
    QvTweenOptionSet o;
    o.type = QvTweenKind::KEEP_AFTER_END;
    o.startDelay = 0.5;
    auto t = manager->num(0, 1, 2, &o);
    manager->update(3);
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(t->finished);
    EXPECT_TRUE(listed(t));
    // The count stops at 0.5 of delay plus 2 of duration, not at the 3 seconds given.
    EXPECT_EQ(t->_secondsSinceStart, 2.5);
    EXPECT_EQ(t->get_time(), 2);
    EXPECT_EQ(t->get_percent(), 1);
}

TEST_F(QvTweenTest, AlternateWrapsAndMirrors) {
    QvTweenOptionSet o;
    o.type = QvTweenKind::ALTERNATE;
    auto t = manager->num(0, 10, 1, &o);
    // The run is overshot by 0.25. That remainder is the progress of the next run, which goes
    // backward, so the scale is 1 - 0.25 = 0.75.
    manager->update(1.25);
    EXPECT_TRUE(t->backward);
    EXPECT_EQ(t->scale, 0.75);
    EXPECT_EQ(t->_secondsSinceStart, 0);
    EXPECT_EQ(t->executions, 1);
    EXPECT_TRUE(t->active);
    // The seconds were set back to 0 without the remainder, so 0.25 more gives 0.75 once again and
    // a value of 7.5.
    manager->update(0.25);
    EXPECT_EQ(t->value, 7.5);
}

TEST_F(QvTweenTest, RepeatNeverStartsItsChainButCancelDoes) {
    QvTweenOptionSet o;
    o.type = QvTweenKind::REPEAT;
    auto a = manager->num(0, 1, 1, &o);
    auto b = manager->num(0, 1, 1);
    a->then(b);
    // Each pass goes beyond the duration and restarts the tween, which counts as one execution but
    // does not release the follower.
    manager->update(1.5);
    manager->update(1.5);
    EXPECT_FALSE(listed(b));
    EXPECT_EQ(a->executions, 2);
    // Cancelling adds no execution, yet it does start b.
    a->cancel();
    EXPECT_EQ(a->executions, 2);
    EXPECT_TRUE(listed(b));
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(b->active);
}

TEST_F(QvTweenTest, ChainOfThreeHandsTheRestOver) {
    auto a = manager->num(0, 1, 1);
    auto b = manager->num(0, 1, 1);
    auto c = manager->num(0, 1, 1);
    a->then(b).then(c);
    manager->update(1);
    EXPECT_TRUE(listed(b));
    EXPECT_FALSE(listed(c));
    // When a ends, b takes over what is left of the chain, so it is b that starts c later.
    ASSERT_TRUE(b->_chainedTweens);
    EXPECT_EQ(b->_chainedTweens->size(), 1u);
    manager->update(1);  // b ends
    EXPECT_TRUE(listed(c));
    EXPECT_FALSE(listed(b));
}

TEST_F(QvTweenTest, CancelChainEndsRunningFollowers) {
    // A kept tween is not destroyed at its end, so a can still reach its follower after it has
    // finished.
    QvTweenOptionSet keep;
    keep.type = QvTweenKind::KEEP_AFTER_END;
    auto a = manager->num(0, 1, 1, &keep);
    QvTweenOptionSet keepB;
    keepB.type = QvTweenKind::KEEP_AFTER_END;
    auto b = manager->num(0, 1, 1, &keepB);
    auto c = manager->num(0, 1, 1);
    a->then(b).then(c);
    manager->update(1);  // a ends, b runs with c behind it
    EXPECT_EQ(a->_nextTweenInChain, b);
    // The call goes from the finished a to the running b, and on to c, which has not started.
    a->cancelChain();
    EXPECT_FALSE(b->active);
    EXPECT_FALSE(listed(b));
    EXPECT_FALSE(listed(c));
    EXPECT_FALSE(c->active);
}

TEST_F(QvTweenTest, CancelRaisesNoCompleteAndDestroys) {
    auto o = logged();
    auto t = manager->num(0, 1, 1, &o);
    manager->update(0.5);
    events.clear();
    t->cancel();
    EXPECT_EQ(events, Events{});
    EXPECT_EQ(t->executions, 0);
    EXPECT_FALSE(t->active);
    EXPECT_FALSE(listed(t));
    EXPECT_FALSE(t->onComplete);
}

TEST_F(QvTweenTest, RestartWhileInactiveWaitsForActivation) {
    auto t = manager->num(0, 1, 2);
    manager->update(1);
    t->set_active(false);
    t->restart();
    // A restart of an inactive tween is only noted. The second already run stays on the count
    // until activation carries out the restart.
    EXPECT_TRUE(t->_waitingForRestart);
    EXPECT_EQ(t->_secondsSinceStart, 1);
    t->set_active(true);
    EXPECT_FALSE(t->_waitingForRestart);
    EXPECT_EQ(t->_secondsSinceStart, 0);
}

TEST_F(QvTweenTest, PercentReadsLinearProgress) {
    QvTweenOptionSet o;
    o.type = QvTweenKind::REMOVE_AFTER_END | QvTweenKind::REVERSED;
    o.ease = QvEase::quadIn;
    o.startDelay = 0.5;
    auto t = manager->num(0, 1, 2, &o);
    manager->update(1.5);
    // 1.5 seconds less the delay is 1 of 2, so percent is 0.5 whatever the easing. The scale is
    // 0.5 squared, then mirrored: 1 - 0.25 = 0.75.
    EXPECT_EQ(t->get_percent(), 0.5);
    EXPECT_EQ(t->scale, 0.75);  // eased first, then reversed
    t->set_percent(0.25);
    // Setting the percent adds the delay back: 0.25 of 2 seconds plus 0.5 makes 1.
    EXPECT_EQ(t->_secondsSinceStart, 1);
    manager->update(0.5);
    EXPECT_EQ(t->get_time(), 1);
}

TEST_F(QvTweenTest, WaitPausesTheChain) {
    auto a = manager->num(0, 1, 1);
    auto b = manager->num(0, 1, 1);
    // The pause is a link of its own in the chain. The first pass ends a, then 1.5 and 0.5 seconds
    // use up the 2 before b is listed.
    a->wait(2).then(b);
    manager->update(1);
    manager->update(1.5);
    EXPECT_FALSE(listed(b));
    manager->update(0.5);
    EXPECT_TRUE(listed(b));
}

TEST_F(QvTweenTest, LoopDelayChangedDuringALaterRun) {
    auto t = manager->num(0, 1, 2);
    // An execution count above zero puts the tween in a later run, where the loop delay applies.
    // With a delay of 1, the 1.5 seconds mean 0.5 into that run.
    t->executions = 1;
    t->loopDelay = 1;
    t->_delayToUse = 1;
    t->_secondsSinceStart = 1.5;
    EXPECT_EQ(t->set_loopDelay(2), 2);
    EXPECT_EQ(t->_secondsSinceStart, 1.5);
    EXPECT_EQ(t->_delayToUse, 2);
    // 1.5 seconds now fall short of the new delay of 2, and time reads 0 instead of going
    // negative.
    EXPECT_EQ(t->get_time(), 0);
}

TEST_F(QvTweenTest, NumberValuesInDelaysReversedAndZeroDuration) {
    std::vector<double> seen;
    QvTweenOptionSet o;
    o.type = QvTweenKind::REMOVE_AFTER_END | QvTweenKind::REVERSED;
    o.startDelay = 0.5;
    manager->num(2, 4, 1, &o, [&](double v) { seen.push_back(v); });
    manager->update(0.25);  // in the delay: scale 0 even when reversed
    // 0.25 seconds after the delay, the reversed scale is 0.75, so the value is 2 + 2 * 0.75 =
    // 3.5.
    manager->update(0.5);
    manager->update(1);  // a backward run ends on the from value
    EXPECT_EQ(seen, (std::vector<double>{2, 3.5, 2}));

    int calls = 0;
    // A duration of 0 leaves the tween inactive from the start: it is listed, but no pass ever
    // calls the setter.
    auto idle = manager->num(0, 1, 0, nullptr, [&](double) { ++calls; });
    manager->update(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(idle->active);
    EXPECT_TRUE(listed(idle));
}
