/*
 * Tests QvTimer and QvTimerManager by feeding the manager seconds by hand, so results do not
 * depend on the clock. Starting a timer puts it in its manager's list; an update moves the timers
 * on, runs the callbacks of those that completed a loop, and drops the finished ones. The tests
 * follow this through _inManager, active and finished, which can differ: a state switch empties
 * the list but leaves its timers active. The last test uses the global manager in place of the
 * fixture's own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"

namespace {

using quorvane::util::QvTimer;
using quorvane::util::QvTimerManager;
using TimerPtr = std::shared_ptr<QvTimer>;

class QvTimerTest : public ::testing::Test {
protected:
    void SetUp() override { manager = QvTimerManager::make(); }
    // A manager listens to the global state switch signal, so it must be destroyed for its
    // listener to go away.
    void TearDown() override { manager->destroy(); }

    TimerPtr timer() { return QvTimer::make(manager); }

    std::shared_ptr<QvTimerManager> manager;
};

TEST_F(QvTimerTest, StartDefaultsAndAbsoluteValues) {
    auto t = timer()->start();
    EXPECT_EQ(t->time, 1);
    EXPECT_EQ(t->loops, 1);
    EXPECT_TRUE(t->active);
    EXPECT_TRUE(t->_inManager);
    // The sign is ignored for both the time and the loop count.
    auto u = timer()->start(-2, nullptr, -3);
    EXPECT_EQ(u->time, 2);
    EXPECT_EQ(u->loops, 3);
    // The timer is already in the manager, so starting it again must not add it a second time.
    u->start(2, nullptr, 3);
    EXPECT_EQ(manager->_timers.size(), 2u);
}

// The loop table: one long update completes several loops but calls back once.
TEST_F(QvTimerTest, LoopsOverALongUpdate) {
    // The time left after whole loops stays in the counter: 2.5 seconds at 1 second a loop make 2
    // loops and leave 0.5. In the last row 1073741824.25 / 0.5 is 2147483648.5 loops, one more
    // than the step can count, so 0.25 + 0.5 = 0.75 is left.
    struct Case {
        double time;
        int loops;
        double elapsed;
        int calls;
        int elapsedLoops;
        bool finished;
        double counter;
    } cases[] = {
        {1, 2, 2.5, 1, 2, true, 0.5},
        {0, 3, 0.1, 1, 3, true, 0.1},
        {1, 3, 2.5, 1, 2, false, 0.5},
        {0.5, 0, 1.2, 1, 2, false, 0.2},
        {1, 1, 0.5, 0, 0, false, 0.5},
        // Far more loops than are stepped one by one: counted whole, also where subtracting the
        // time changes nothing (1e-300 from 0.016). One step counts at most INT_MAX loops; the
        // time of the 2147483648th stays in the counter.
        {1e-300, 5000, 0.016, 1, 5000, true, 0.016},
        {0.25, 2000000, 1000.125, 1, 4000, false, 0.125},
        {0, 2147483647, 0.1, 1, 2147483647, true, 0.1},
        {0.25, 0, 1e6, 1, 4000000, false, 0},
        {0.5, 0, 1073741824.25, 1, 2147483647, false, 0.75},
    };
    for (const auto& c : cases) {
        // The -1 cannot be a real loop count, so it shows that the callback did not run.
        int calls = 0, seenLoops = -1;
        auto t = timer()->start(
            c.time,
            [&](const TimerPtr& self) {
                ++calls;
                seenLoops = self->get_elapsedLoops();
            },
            c.loops);
        manager->update(c.elapsed);
        EXPECT_EQ(calls, c.calls) << c.time << " x" << c.loops;
        if (c.calls) {
            // The callback already sees the full total of the step, not the number of the first
            // loop in it.
            EXPECT_EQ(seenLoops, c.elapsedLoops);
        }
        EXPECT_EQ(t->get_elapsedLoops(), c.elapsedLoops);
        EXPECT_EQ(t->finished, c.finished);
        // The remainder comes from inexact sums, such as 1.2 less two times 0.5, so a small
        // tolerance is needed.
        EXPECT_NEAR(t->_timeCounter, c.counter, 1e-12);
        EXPECT_EQ(t->_inManager, !c.finished);
        EXPECT_EQ(t->active, !c.finished);
        // The manager is shared by all rows, so a timer that has not finished must leave before
        // the next row's update.
        t->cancel();
    }
}

TEST_F(QvTimerTest, EndlessTimerKeepsCalling) {
    int calls = 0;
    auto t = timer()->start(
        0.5, [&](const TimerPtr&) { ++calls; }, 0);
    manager->update(0.5);
    // Zero loops means no end, and the count left is simply 0 less the 1 loop done. Callers cannot
    // read a negative value as finished.
    EXPECT_EQ(t->get_loopsLeft(), -1);
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(t->_inManager);
    // An endless timer of no length completes one loop per step instead of hanging.
    auto zero = timer()->start(0, nullptr, 0);
    manager->update(1);
    EXPECT_EQ(zero->get_elapsedLoops(), 1);
}

TEST_F(QvTimerTest, ProgressAndReset) {
    auto t = timer()->start(0, nullptr, 1);
    // The counter is set by hand because dividing it by a time of zero must give 0 and not
    // infinity.
    t->_timeCounter = 5;
    EXPECT_EQ(t->get_progress(), 0);
    int calls = 0;
    auto u = timer()->start(
        2, [&](const TimerPtr&) { ++calls; }, 1);
    manager->update(2);
    EXPECT_TRUE(u->finished);
    EXPECT_FALSE(u->_inManager);
    // Unlike start, reset does not turn a negative time positive: it keeps the old time of 2. The
    // finished timer joins the list again, at its end.
    u->reset(-5);
    EXPECT_EQ(u->time, 2);
    EXPECT_TRUE(u->_inManager);
    EXPECT_EQ(manager->_timers.back(), u);
    u->reset(3);
    EXPECT_EQ(u->time, 3);
    manager->update(3);
    // The callback given to start is kept through both resets, so it runs once for each completed
    // run.
    EXPECT_EQ(calls, 2);
}

// A timer cancelled or restarted by an earlier callback of the same pass must not complete.
TEST_F(QvTimerTest, CancelOrResetFromAnEarlierCallbackStopsTheCompletion) {
    for (bool reset : {false, true}) {
        int secondCalls = 0;
        // Declared ahead of the first timer because that timer's callback refers to it, though it
        // is only assigned afterwards.
        TimerPtr second;
        auto first = timer()->start(
            1,
            [&](const TimerPtr&) {
                if (reset) {
                    second->reset();
                } else {
                    second->cancel();
                }
            },
            1);
        second = timer()->start(
            1, [&](const TimerPtr&) { ++secondCalls; }, 1);
        // Both timers reach their time in this one update. The first was added earlier, so its
        // callback runs before the second would complete.
        manager->update(1);
        EXPECT_EQ(secondCalls, 0) << reset;
        EXPECT_EQ(second->active, reset);
        EXPECT_EQ(second->_inManager, reset);
        manager->update(1);
        // A reset timer counts a full second afresh and then completes; a cancelled one never
        // does.
        EXPECT_EQ(secondCalls, reset ? 1 : 0);
        first->cancel();
        second->cancel();
    }
}

TEST_F(QvTimerTest, TimerStartedInACallbackCountsFromTheNextUpdate) {
    auto late = timer();
    int lateCalls = 0;
    timer()->start(
        1, [&](const TimerPtr&) { late->start(0, [&](const TimerPtr&) { ++lateCalls; }); }, 1);
    // The new timer has a length of zero, yet it must wait: timers started from a callback take no
    // part in the update that is running.
    manager->update(1);
    EXPECT_EQ(lateCalls, 0);
    // An update of zero seconds is enough to complete it.
    manager->update(0);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(QvTimerTest, RemoveSwapsTheLastTimerIn) {
    auto a = timer()->start(), b = timer()->start(), c = timer()->start();
    manager->remove(a);
    // The last timer takes the freed place instead of the rest moving up, so the order of the list
    // is not kept.
    EXPECT_EQ(manager->_timers, (std::vector<TimerPtr>{c, b}));
}

TEST_F(QvTimerTest, StateSwitchDropsEveryTimer) {
    auto a = timer()->start(1, nullptr, 2);
    quorvane::QvG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(manager->_timers.empty());
    EXPECT_FALSE(a->_inManager);
    // The timer was dropped, not cancelled, so it is still active and can be started again.
    EXPECT_TRUE(a->active);
    a->start();
    manager->update(1);
    EXPECT_TRUE(a->finished);
}

TEST_F(QvTimerTest, CompleteAll) {
    int calls = 0;
    auto counted = timer()->start(
        1, [&](const TimerPtr&) { ++calls; }, 3);
    manager->update(1);
    EXPECT_EQ(calls, 1);
    auto endless = timer()->start(1, nullptr, 0);
    // The two loops left each run the callback, which makes 3 calls, while one long update would
    // have made a single call. The endless timer could never be completed and is left alone.
    manager->completeAll();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(counted->finished);
    EXPECT_FALSE(counted->_inManager);
    EXPECT_TRUE(endless->active);
    EXPECT_EQ(manager->_timers, (std::vector<TimerPtr>{endless}));
}

TEST_F(QvTimerTest, ForEachSeesAppendedTimers) {
    auto a = timer()->start();
    std::vector<TimerPtr> seen;
    manager->forEach([&](const TimerPtr& t) {
        seen.push_back(t);
        // The new timer lands in the list being walked and is visited too, so only the first visit
        // may add one; otherwise the walk would not end.
        if (seen.size() == 1) timer()->start();
    });
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_THROW(manager->forEach(nullptr), runtime::Error);
}

TEST_F(QvTimerTest, DestroyedManagerLeavesItsListener) {
    auto other = QvTimerManager::make();
    auto t = QvTimer::make(other)->start();
    other->destroy();
    EXPECT_FALSE(t->_inManager);
    EXPECT_FALSE(other->exists);
    // A destroyed manager takes no timers back, so the reset does not put this one in its list.
    t->reset();
    EXPECT_FALSE(t->_inManager);
    // A listener left behind would call clear on a manager that may no longer exist.
    EXPECT_FALSE(quorvane::QvG::signals->preStateSwitch->has(
        runtime::Callback<void()>::bind(other.get(), &QvTimerManager::clear)));
}

TEST(QvTimerGlobal, WaitAndLoopUseTheGlobalManager) {
    auto global = QvTimerManager::make();
    QvTimer::globalManager = global;
    int waited = 0;
    std::vector<int> looped;
    QvTimer::wait(1, [&] { ++waited; });
    // The callback receives the number of the loop just completed, counting from 1.
    QvTimer::loop(
        0.5, [&](int n) { looped.push_back(n); }, 2);
    global->update(0.5);
    global->update(0.5);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(looped, (std::vector<int>{1, 2}));
    global->destroy();
    QvTimer::globalManager = nullptr;
    // With no global manager the timer starts but belongs to no list, so no manager update would
    // move it on. It can still be cancelled, which marks it finished.
    auto orphan = QvTimer::make()->start();
    EXPECT_FALSE(orphan->_inManager);
    orphan->cancel();
    EXPECT_TRUE(orphan->finished);
}

}  // namespace
