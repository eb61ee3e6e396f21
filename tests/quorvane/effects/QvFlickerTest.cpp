/*
 * Checks how a flicker switches an object's visibility turn by turn, and how it ends, restarts,
 * pauses and is released. The fixture installs its own timer manager as the global one and fixes
 * the frame time at 1/60 s, so flickers advance only when a test calls steps(). The expected
 * number of turns is duration divided by interval, cut to a whole number, and a result of zero
 * means an endless flicker.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/effects/QvFlicker.h"
#include "quorvane/util/QvSpriteUtil.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"

namespace {

using quorvane::QvG;
using quorvane::QvObject;
using quorvane::effects::QvFlicker;
using quorvane::util::QvTimer;
using quorvane::util::QvTimerManager;

constexpr double kStep = 1.0 / 60;

class QvFlickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        timers = QvTimerManager::make();
        QvTimer::globalManager = timers;
        savedElapsed = QvG::elapsed;
        QvG::elapsed = kStep;
    }
    // Bindings between objects and flickers are static and outlive a test. Each object is stopped
    // before the manager is cleared and uninstalled, or a leftover would upset the count of bound
    // objects in a later test.
    void TearDown() override {
        for (auto& o : objects) QvFlicker::stopFlickering(o);
        timers->clear();
        QvTimer::globalManager = nullptr;
        QvG::elapsed = savedElapsed;
    }
    // The fixture keeps a reference because a flicker holds its object only weakly.
    std::shared_ptr<QvObject> object() {
        objects.push_back(QvObject::make());
        return objects.back();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) timers->update(kStep);
    }

    std::shared_ptr<QvTimerManager> timers;
    std::vector<std::shared_ptr<QvObject>> objects;
    double savedElapsed = 0;
};

TEST_F(QvFlickerTest, TurnsOverOncePerIntervalAndEndsAtTheChosenVisibility) {
    // 1 / 0.04 gives 25 turns, and 0.5 / 0.04 = 12.5 is cut to 12. Switching alone would end
    // hidden after 25 turns and visible after 12, so these rows show that the end visibility is
    // set separately.
    struct Case {
        double duration, interval;
        bool endVisibility;
        int turns;
    } cases[] = {
        {1, 0.04, true, 25},
        // 0.3 / 0.1 is just below 3 in doubles.
        {0.3, 0.1, true, 2},
        {0.5, 0.04, false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        auto o = object();
        int turns = 0;
        std::vector<bool> seenAtCompletion;
        QvFlicker* f = QvFlicker::flicker(
            o, c.duration, c.interval, c.endVisibility, true,
            [&](QvFlicker* done) { seenAtCompletion.push_back(done->object.lock()->visible); },
            [&](QvFlicker*) { ++turns; });
        EXPECT_EQ(f->timer->loops, c.turns);
        EXPECT_TRUE(QvFlicker::isFlickering(o));
        // 90 steps are 1.5 s, past the longest duration of 1 s.
        steps(90);
        EXPECT_EQ(turns, c.turns);
        // A single entry proves one completion call, and its value shows that the end visibility
        // is in place before the callback runs.
        EXPECT_EQ(seenAtCompletion, std::vector<bool>{c.endVisibility});
        EXPECT_EQ(o->visible, c.endVisibility);
        EXPECT_FALSE(QvFlicker::isFlickering(o));
    }
}

TEST_F(QvFlickerTest, AShortOrZeroDurationFlickersUntilStopped) {
    auto o = object();
    // 0.01 / 0.04 is less than one turn, so the loop count is 0 and the flicker has no end.
    QvFlicker::flicker(o, 0.01, 0.04, false);
    steps(300);
    EXPECT_TRUE(QvFlicker::isFlickering(o));
    QvFlicker::stopFlickering(o);
    EXPECT_FALSE(QvFlicker::isFlickering(o));
    // Stopping always leaves the object visible.
    EXPECT_TRUE(o->visible);
}

TEST_F(QvFlickerTest, AnIntervalOfZeroTurnsEveryStep) {
    auto o = object();
    int turns = 0;
    QvFlicker* f = QvFlicker::flicker(o, 0.1, 0, true, true, nullptr, [&](QvFlicker*) { ++turns; });
    // An interval of zero is replaced by the frame time in QvG::elapsed. Three turns from visible
    // then leave the object hidden.
    EXPECT_EQ(f->interval, kStep);
    steps(3);
    EXPECT_EQ(turns, 3);
    EXPECT_FALSE(o->visible);
}

TEST_F(QvFlickerTest, AVanishingIntervalStillTurnsOncePerStep) {
    auto o = object();
    int turns = 0;
    // 1 / 1e-300 loops is past any count, so the flicker is endless; each step ends all the same.
    QvFlicker::flicker(o, 1, 1e-300, true, true, nullptr, [&](QvFlicker*) { ++turns; });
    steps(2);
    EXPECT_EQ(turns, 2);
    EXPECT_TRUE(o->visible);
    EXPECT_TRUE(QvFlicker::isFlickering(o));
}

TEST_F(QvFlickerTest, RestartFlagDecidesBetweenTheRunningFlickerAndAFreshOne) {
    auto o = object();
    int oldCompletions = 0;
    QvFlicker* first = QvFlicker::flicker(o, 1, 0.04, true, true, [&](QvFlicker*) { ++oldCompletions; });
    steps(3);
    EXPECT_FALSE(o->visible);
    // Without the restart flag the running flicker is returned and the new settings are ignored.
    EXPECT_EQ(QvFlicker::flicker(o, 5, 0.5, false, false), first);
    EXPECT_EQ(first->interval, 0.04);
    EXPECT_EQ(first->duration, 1);

    // Copied before the restart, since first and second are the same pooled object and
    // first->timer then gives the new timer.
    const auto oldTimer = first->timer;
    int turns = 0;
    QvFlicker* second = QvFlicker::flicker(o, 0.2, 0.1, true, true, nullptr, [&](QvFlicker*) { ++turns; });
    // The old one went back to the pool and came out again.
    EXPECT_EQ(second, first);
    EXPECT_NE(second->timer, oldTimer);
    EXPECT_TRUE(o->visible);
    steps(30);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(oldCompletions, 0);
}

TEST_F(QvFlickerTest, AFlickerStartedFromTheCompletionKeepsRunning) {
    auto o = object();
    int completions = 0;
    QvFlicker::flicker(o, 0.1, 0.05, true, true, [&](QvFlicker*) {
        // Duration 0 makes the second flicker endless, so it must outlast the end of the first one
        // through both rounds of steps.
        if (++completions == 1) QvFlicker::flicker(o, 0, 0.05);
    });
    steps(20);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(QvFlicker::isFlickering(o));
    steps(20);
    EXPECT_TRUE(QvFlicker::isFlickering(o));
}

TEST_F(QvFlickerTest, PauseFreezesAndAGoneObjectReleasesItsFlicker) {
    auto o = object();
    int turns = 0;
    QvFlicker* f = QvFlicker::flicker(o, 0, 0.05, true, true, nullptr, [&](QvFlicker*) { ++turns; });
    f->pause();
    steps(10);
    EXPECT_EQ(turns, 0);
    f->resume();
    // 4 steps are about 0.067 s, past one interval of 0.05 but short of two.
    steps(4);
    EXPECT_EQ(turns, 1);

    auto gone = QvObject::make();
    QvFlicker* orphan = QvFlicker::flicker(gone, 0, 0.05);
    // The fixture does not keep gone, so this drops the last reference. The next steps release its
    // flicker, and the one binding left is that of o.
    gone.reset();
    steps(4);
    EXPECT_EQ(orphan->timer, nullptr);
    EXPECT_EQ(QvFlicker::_boundObjects().size(), 1u);
}

}  // namespace

TEST_F(QvFlickerTest, SpriteShorthandsReachTheSameFlicker) {
    auto o = object();
    auto* flicker = quorvane::util::QvSpriteUtil::flicker(o, 0.5, 0.1, false);
    ASSERT_NE(flicker, nullptr);
    EXPECT_TRUE(quorvane::util::QvSpriteUtil::isFlickering(o));
    EXPECT_EQ(QvFlicker::flicker(o, 1, 0.04, true, false), flicker);
    steps(1);
    EXPECT_EQ(quorvane::util::QvSpriteUtil::stopFlickering(o), o);
    EXPECT_FALSE(QvFlicker::isFlickering(o));
    EXPECT_TRUE(o->visible);
}
