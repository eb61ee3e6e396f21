/*
 * Follows tweens that change named properties of an object, either an engine object or a record of
 * keys and values. Paths and targets are checked when the tween is made, but start values are read
 * only once the delay is over and then kept for every repeat. Each step raises its callbacks
 * before it writes, so a callback can still change the start value or stop the write. The tests
 * move time through the manager and read the properties back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quorvane/QvCamera.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "runtime/Error.h"
#include "tests/quorvane/tweens/TweenFixture.h"

using quorvane::QvObject;
using quorvane::tweens::QvTween;
using quorvane::tweens::QvTweenKind;
using quorvane::tweens::QvTweenOptionSet;
using runtime::Dynamic;

using Events = std::vector<std::string>;

class VarTweenTest : public TweenFixture {
protected:
    // Gives the text of the runtime error that the call raises, or an empty text if it raises
    // none. Other kinds of exception are not caught and fail the test.
    std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const runtime::Error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(VarTweenTest, StartsFromTheValueAtItsFirstUpdate) {
    auto object = QvObject::make();
    manager->tween(Dynamic(object), Dynamic::object({{"x", 100}}), 1);
    // x changes after the tween is made but before its first update, so the run goes from 50 to
    // 100 and is at 75 halfway.
    object->set_x(50);
    manager->update(0.5);
    EXPECT_EQ(object->x, 75);
    manager->update(0.5);
    EXPECT_EQ(object->x, 100);
}

TEST_F(VarTweenTest, NothingIsReadOrWrittenDuringTheDelay) {
    Dynamic record = Dynamic::object({{"v", 0}});
    QvTweenOptionSet o = logged();
    o.startDelay = 0.5;
    // This replaces the logging callback, so it has to record its own event. It runs before the
    // start value is read, which lets it choose that value.
    o.onStart = [&](QvTween&) {
        events.push_back("start");
        record.setField("v", Dynamic(10));  // becomes the start value
    };
    manager->tween(record, Dynamic::object({{"v", 20}}), 1, &o);
    manager->update(0.3);
    manager->update(0.3);
    EXPECT_EQ(events, (Events{"start", "update"}));
    // 0.1 seconds into the run the value would be 11, but the pass that leaves the delay only
    // reads the start value and writes nothing.
    EXPECT_EQ(record.field("v").toNumber(), 10);
    // The total is now 1 second, so 0.5 of the run has passed, counted from 10 and not from the
    // original 0.
    manager->update(0.4);
    EXPECT_DOUBLE_EQ(record.field("v").toNumber(), 10 + 10 * 0.5);
}

TEST_F(VarTweenTest, RunEndingWithItsDelayStillReachesItsTarget) {
    Dynamic record = Dynamic::object({{"v", 2}});
    auto o = logged();
    o.startDelay = 0.5;
    manager->tween(record, Dynamic::object({{"v", 8}}), 0.1, &o);
    // One pass covers both the delay and the whole run. The target is still written, though this
    // is the pass that leaves the delay, and no update is raised.
    manager->update(0.7);
    EXPECT_EQ(record.field("v").toNumber(), 8);
    EXPECT_EQ(events, (Events{"start", "complete"}));
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, AFailedReadStoresNoStartValue) {
    Dynamic record = Dynamic::object({{"a", 1}, {"b", true}});
    auto t = manager->tween(record, Dynamic::object({{"a", 5}, {"b", 5}}), 1);
    EXPECT_EQ(errorOf([&] { manager->update(0.5); }), "The property \"b\" is not numeric.");
    // a was readable and comes first, but its start value is not stored, because the read of b
    // failed. Its range still holds the target 5 and not the distance of 4.
    EXPECT_TRUE(std::isnan((*t->_propertyInfos)[0].startValue));
    EXPECT_EQ((*t->_propertyInfos)[0].range, 5);
    EXPECT_EQ(record.field("a").toNumber(), 1);
    record.setField("b", Dynamic(3));
    manager->update(1);  // the retry reads both and writes no NaN
    EXPECT_EQ(record.field("a").toNumber(), 5);
    EXPECT_EQ(record.field("b").toNumber(), 5);
}

TEST_F(VarTweenTest, ErrorTexts) {
    Dynamic record = Dynamic::object({{"n", 3}});
    EXPECT_EQ(errorOf([&] { manager->tween(record, Dynamic(5), 1); }),
              "Unsupported properties container - use an object containing key/value pairs.");
    EXPECT_EQ(errorOf([&] {
                  // n holds a number, so the path cannot go on to x. Broken paths and targets that
                  // are not numbers are refused when the tween is made.
                  manager->tween(record, Dynamic::object({{"n.x", 1}}), 1);
              }),
              "The object does not have the property \"n\" in \"n.x\"");
    EXPECT_EQ(errorOf([&] {
                  manager->tween(record, Dynamic::object({{"n", "far"}}), 1);
              }),
              "The target value of \"n\" is not numeric.");
    EXPECT_TRUE(manager->_tweens.empty());  // set-up errors add nothing
    // A plain name is not looked up yet, so the tween is added and the error comes with the first
    // update.
    manager->tween(record, Dynamic::object({{"missing", 1}}), 1);
    EXPECT_EQ(errorOf([&] { manager->update(0.1); }), "The object does not have the property \"missing\"");
}

TEST_F(VarTweenTest, RepeatReusesTheFirstStartValue) {
    auto object = QvObject::make();
    QvTweenOptionSet o;
    o.type = QvTweenKind::REPEAT;
    manager->tween(Dynamic(object), Dynamic::object({{"y", 10}}), 1, &o);
    manager->update(1);
    EXPECT_EQ(object->y, 10);
    // The second run starts again from the stored 0, so the 40 is ignored and halfway to 10 gives
    // 5.
    object->set_y(40);
    manager->update(0.5);
    EXPECT_EQ(object->y, 5);
}

TEST_F(VarTweenTest, CancelledByItsOwnUpdateWritesNothing) {
    Dynamic record = Dynamic::object({{"v", 0}});
    QvTweenOptionSet o;
    // onUpdate runs before the property is written, so cancelling here keeps v at 0 where this
    // pass would have written 5.
    o.onUpdate = [](QvTween& t) { t.cancel(); };
    manager->tween(record, Dynamic::object({{"v", 10}}), 1, &o);
    manager->update(0.5);
    EXPECT_EQ(record.field("v").toNumber(), 0);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, IsTweenOfThroughTheObjectAndItsEntries) {
    Dynamic point = Dynamic::object({{"x", 1}});
    Dynamic holder = Dynamic::object({{"scale", point}});
    auto t = manager->tween(holder, Dynamic::object({{"scale.x", 2}}), 1);
    EXPECT_TRUE(t->isTweenOf(holder, std::nullopt));
    // The last part of a path is not a property of the holder; x belongs to the inner point, which
    // does match.
    EXPECT_FALSE(t->isTweenOf(holder, std::string("x")));
    EXPECT_TRUE(t->isTweenOf(point, std::string("x")));
    // A destroyed tween no longer answers for its object.
    t->destroy();
    EXPECT_FALSE(t->isTweenOf(holder, std::nullopt));
}

TEST_F(VarTweenTest, CompletedInItsDelayWritesTheTarget) {
    Dynamic record = Dynamic::object({{"v", 1}});
    auto o = logged();
    o.startDelay = 2;
    manager->tween(record, Dynamic::object({{"v", 3}}), 1, &o);
    // Completing raises start and writes the target at once, even though the delay has not run.
    // The complete callback and the removal follow in the next pass, which leaves the value alone.
    manager->completeTweensOf(record);
    EXPECT_EQ(record.field("v").toNumber(), 3);
    EXPECT_EQ(events, Events{"start"});
    manager->update(0.1);
    EXPECT_EQ(record.field("v").toNumber(), 3);
    EXPECT_EQ(events, (Events{"start", "complete"}));
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, ZeroDurationNeverWrites) {
    Dynamic record = Dynamic::object({{"v", 1}});
    // With no duration the tween is inactive from the start, so it stays listed but never writes
    // its target.
    auto t = manager->tween(record, Dynamic::object({{"v", 3}}), 0);
    manager->update(1);
    EXPECT_EQ(record.field("v").toNumber(), 1);
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(listed(t));
}

TEST_F(VarTweenTest, ASpritesScaleAndACamerasZoomAreReachedByName) {
    auto sprite = quorvane::QvSprite::make();
    manager->tween(Dynamic(sprite), Dynamic::object({{"scale.x", 3}}), 1);
    EXPECT_TRUE(manager->containsTweensOf(Dynamic(sprite), {"scale.x"}));
    // x alone means the sprite's own position, which this tween does not touch.
    EXPECT_FALSE(manager->containsTweensOf(Dynamic(sprite), {"x"}));
    auto camera = std::make_shared<quorvane::QvCamera>(0, 0, 100, 100, 1);
    manager->tween(Dynamic(camera), Dynamic::object({{"zoom", 3}}), 1);
    manager->update(0.5);
    // Both values go from 1 to 3 and are at 2 halfway.
    EXPECT_EQ(sprite->scale->x, 2);
    EXPECT_EQ(camera->zoom, 2);
    // The tweens are cleared while the camera and the sprite still exist.
    manager->clear();
    camera->destroy();
    sprite->destroy();
}
