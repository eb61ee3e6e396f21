/*
 * Checks how the manager keeps its list of tweens through adding, removing, cancelling, completing
 * and clearing, and what each of these does to the tween itself. Tests make tweens through the
 * manager, move time on by calling update with a number of seconds, and then look at the list and
 * the tween's fields. Several callbacks change the list while a pass is running, so the order of
 * entries decides who is updated. Lookups by object and property name, and the signal sent before
 * a state switch, are covered as well.
 */
#include <gtest/gtest.h>

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "runtime/Error.h"
#include "tests/quorvane/tweens/TweenFixture.h"

using quorvane::QvObject;
using quorvane::tweens::QvTween;
using quorvane::tweens::QvTweenKind;
using quorvane::tweens::QvTweenOptionSet;
using runtime::Dynamic;

using Events = std::vector<std::string>;

class QvTweenManagerTest : public TweenFixture {};

TEST_F(QvTweenManagerTest, AddedTwiceIsUpdatedTwiceAndRemovedOnce) {
    // num already lists the tween, so the add below makes a second entry and one pass of 1 second
    // moves its time to 2.
    auto t = manager->num(0, 10, 10);
    manager->add(t);
    manager->update(1);
    EXPECT_EQ(t->get_time(), 2);
    manager->remove(t, false);
    // Only one of the two entries is taken out, yet the tween is already inactive.
    EXPECT_EQ(manager->_tweens.size(), 1u);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(manager->add(std::shared_ptr<QvTween>()), nullptr);
}

TEST_F(QvTweenManagerTest, TweenMadeInACallbackIsUpdatedInTheSamePass) {
    std::shared_ptr<QvTween> made;
    QvTweenOptionSet o;
    // The new tween joins the end of the list during the pass, which still reaches it and gives it
    // the full 0.5 seconds.
    o.onStart = [&](QvTween&) { made = manager->num(0, 1, 4); };
    manager->num(0, 1, 1, &o);
    manager->update(0.5);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_time(), 0.5);
}

TEST_F(QvTweenManagerTest, CancelSwapsTheLastTweenInWhichMissesThisPass) {
    auto first = manager->num(0, 1, 10);
    QvTweenOptionSet o;
    o.onUpdate = [&](QvTween&) { first->cancel(); };
    auto second = manager->num(0, 1, 10, &o);
    auto last = manager->num(0, 1, 10);
    manager->update(0.5);  // second cancels first: last moves into slot 0 and misses this pass
    // The callback cancels first a second time here; the size below shows that the repeat removes
    // nothing more.
    manager->update(0.5);
    ASSERT_EQ(manager->_tweens.size(), 2u);
    EXPECT_EQ(manager->_tweens[0], last);
    EXPECT_EQ(last->get_time(), 0.5);
    manager->update(0.5);
    EXPECT_EQ(last->get_time(), 1);
}

TEST_F(QvTweenManagerTest, CancelTweensOfStartsTheFollowerWithoutCancellingIt) {
    auto object = QvObject::make();
    auto a = manager->tween(Dynamic(object), Dynamic::object({{"x", 10}}), 1);
    auto b = manager->tween(Dynamic(object), Dynamic::object({{"y", 10}}), 1);
    // Chaining takes b out of the list until a ends or is cancelled. The cancel below therefore
    // lists b again, and although b moves the same object it is left running.
    a->then(b);
    manager->cancelTweensOf(Dynamic(object));
    EXPECT_FALSE(listed(a));
    EXPECT_TRUE(listed(b));
    EXPECT_TRUE(b->active);
}

TEST_F(QvTweenManagerTest, CompleteAllSkipsRepeatsAndInactive) {
    struct Row {
        int type;
        bool completed;
    };
    // One row of each pair also sets 16, the backward flag, which must not change whether the kind
    // can be completed.
    for (Row r : {Row{QvTweenKind::REMOVE_AFTER_END, true}, Row{QvTweenKind::KEEP_AFTER_END | 16, true},
                  Row{QvTweenKind::REPEAT, false}, Row{QvTweenKind::ALTERNATE | 16, false}}) {
        auto o = logged();
        o.type = r.type;
        auto t = manager->num(0, 1, 5, &o);
        events.clear();
        manager->completeAll();
        EXPECT_EQ(t->finished, r.completed) << r.type;
        // completeAll brings a tween to its end but raises only the start callback. The end
        // itself, with its count in executions, waits for the next pass, and a pass of 0 seconds
        // is enough.
        EXPECT_EQ(events, r.completed ? Events{"start"} : Events{}) << r.type;
        manager->update(0);
        EXPECT_EQ(t->executions, r.completed ? 1 : 0) << r.type;
        manager->clear();
    }
    auto paused = manager->num(0, 1, 5);
    // This kind would be completed if it were active, so only the pause keeps it out.
    paused->set_active(false);
    manager->completeAll();
    EXPECT_FALSE(paused->finished);
}

TEST_F(QvTweenManagerTest, DottedPathsMatchTheNestedObject) {
    Dynamic point = Dynamic::object({{"x", 1}, {"y", 2}});
    // The holder has an x of its own beside scale.x, so a lookup that compared only the last part
    // of a path would mix up the two tweens.
    Dynamic holder = Dynamic::object({{"scale", point}, {"n", 3}, {"x", 0}});
    manager->tween(holder, Dynamic::object({{"scale.x", 2}}), 1);
    auto plain = manager->tween(holder, Dynamic::object({{"x", 2}}), 1);
    EXPECT_TRUE(manager->containsTweensOf(holder, {"scale.x"}));
    EXPECT_TRUE(manager->containsTweensOf(holder));
    EXPECT_TRUE(manager->containsTweensOf(point, {"x"}));
    EXPECT_FALSE(manager->containsTweensOf(holder, {"n.x", "missing.x"}));  // broken paths, no error
    manager->cancelTweensOf(holder, {"scale.x"});
    EXPECT_EQ(manager->_tweens.size(), 1u);
    EXPECT_EQ(manager->_tweens[0], plain);
    EXPECT_FALSE(manager->containsTweensOf(holder, {"scale.x"}));
}

TEST_F(QvTweenManagerTest, NullObjectIsAnError) {
    manager->num(0, 1, 1);
    // The plus turns each lambda into a plain function pointer, which gives the three calls one
    // common type for the list. All of them raise the same text, even the two that only ask a
    // question.
    for (auto call : {+[](quorvane::tweens::QvTweenManager& m) { m.cancelTweensOf(Dynamic()); },
                      +[](quorvane::tweens::QvTweenManager& m) { m.containsTweensOf(Dynamic(), {"x"}); },
                      +[](quorvane::tweens::QvTweenManager& m) { m.isFlickering(nullptr); }}) {
        try {
            call(*manager);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "Cannot cancel tween variables of an object that is null.");
        }
    }
    EXPECT_EQ(manager->_tweens.size(), 1u);
}

TEST_F(QvTweenManagerTest, ClearAndStateSwitchDestroyWithoutCompleting) {
    auto o = logged();
    auto t = manager->num(0, 1, 1, &o);
    manager->update(0.5);
    events.clear();
    // No clear is called here: the manager listens to this signal and empties itself.
    quorvane::QvG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(manager->_tweens.empty());
    EXPECT_FALSE(t->active);
    // An empty callback is the sign that the tween was destroyed and not just taken off the list.
    EXPECT_FALSE(t->onComplete);
    EXPECT_EQ(events, Events{});
}

TEST_F(QvTweenManagerTest, DestroyedManagerLeavesTheSignalAndItsTweens) {
    auto t = manager->num(0, 1, 1);
    manager->destroy();
    quorvane::QvG::signals->preStateSwitch->dispatch();
    // A destroyed manager no longer reacts to the signal, so its tween stays listed and active.
    EXPECT_TRUE(listed(t));
    EXPECT_TRUE(t->active);
    EXPECT_FALSE(manager->exists);
}

TEST_F(QvTweenManagerTest, RemovedWithoutDestroyCanRunAgain) {
    auto o = logged();
    auto t = manager->num(0, 1, 1, &o);
    manager->remove(t, false);
    EXPECT_FALSE(listed(t));
    EXPECT_TRUE(t->onComplete);
    // Removal made the tween inactive but kept its callbacks; this call sets it running again. The
    // pass of 1 second covers the whole duration, so complete follows start with no update between
    // them.
    manager->add(t, true);
    manager->update(1);
    EXPECT_EQ(events, (Events{"start", "complete"}));
}
