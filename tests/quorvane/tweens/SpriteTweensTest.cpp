/*
 * Runs the tweens that act on a sprite, namely angle, colour, shake and flicker, and checks what
 * each writes to it and what state it leaves behind. Some write as soon as they are made or during
 * their delay, while others leave the sprite alone until they run, and the tests fix which does
 * what. Shake takes its random numbers from the shared generator and borrows a pooled point, so
 * both are checked for exact use. The last tests cover how a tween is matched to its object, and
 * how destroying a sprite cancels its tweens in more than one manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/misc/AngleTween.h"
#include "quorvane/tweens/misc/ColorTween.h"
#include "quorvane/tweens/misc/FlickerTween.h"
#include "quorvane/tweens/misc/ShakeTween.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/tweens/motion/Motion.h"
#include "quorvane/tweens/motion/PathMotions.h"
#include "quorvane/util/QvPool.h"
#include "tests/quorvane/SpriteFixture.h"
#include "tests/quorvane/tweens/TweenFixture.h"

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::math::QvBasePoint;
using quorvane::tweens::QvEase;
using quorvane::tweens::QvTween;
using quorvane::tweens::QvTweenKind;
using quorvane::tweens::QvTweenOptionSet;
using quorvane::util::QvAxes;
using runtime::Dynamic;

class SpriteTweensTest : public TweenFixture {
protected:
    void TearDown() override {
        // The tweens go first, because cancelling one can still write to its sprite, as the shake
        // does with the offset.
        TweenFixture::TearDown();
        for (auto& s : sprites) s->destroy();
    }
    std::shared_ptr<QvSprite> sprite(int width = 10, int height = 20) {
        auto s = QvSprite::make();
        s->makeGraphic(width, height);
        sprites.push_back(s);
        return s;
    }
    std::vector<std::shared_ptr<QvSprite>> sprites;
    LogCapture warnings{QvG::log->styles->warning};
};

TEST_F(SpriteTweensTest, AngleRunsPastATurnButTheSpriteGetsTheRemainder) {
    auto s = sprite();
    QvTweenOptionSet o;
    o.startDelay = 1;
    auto t = manager->angle(s, 350, 370, 1, &o);
    EXPECT_EQ(s->angle, 350);  // set at once, before the delay
    manager->update(1);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i) {
        // The tween's own angle goes 355, 360, 365, 370, while the sprite receives what remains
        // after full turns of 360.
        manager->update(0.25);
        seen.push_back(s->angle);
    }
    EXPECT_EQ(seen, (std::vector<double>{355, 0, 5, 10}));
    EXPECT_EQ(t->angle, 370);

    auto down = manager->angle(s, 0, -90, 1);
    manager->update(1);
    // The remainder keeps its sign, so the sprite gets -90 and not 270.
    EXPECT_EQ(s->angle, -90);
}

TEST_F(SpriteTweensTest, ColorBlendsEveryChannelWithAlphaAndCuts) {
    auto s = sprite();
    auto t = manager->color(s, 1, static_cast<int>(0x00FF0000u), static_cast<int>(0xFF0000FFu));
    EXPECT_EQ(s->color, static_cast<int>(0xFFFFFFFFu));  // untouched until the first update
    // Halfway between 0 and 255 is 127.5, which is cut to 127, or 7F. Alpha and blue rise to it
    // and red falls to it, while green stays 0.
    manager->update(0.5);
    EXPECT_EQ(static_cast<unsigned>(int(t->color)), 0x7F7F007Fu);
    EXPECT_EQ(s->alpha, 127 / 255.0);

    QvTweenOptionSet over;
    over.ease = &QvEase::backOut;
    auto white = manager->color(s, 1, static_cast<int>(0xFF000000u), static_cast<int>(0xFFFFFFFFu), &over);
    manager->update(0.5);  // backOut(0.5) is above 1
    // With a scale above 1 each channel would pass 255, so the full white shows that the blend is
    // held at the end colour.
    EXPECT_EQ(static_cast<unsigned>(int(white->color)), 0xFFFFFFFFu);

    QvTweenOptionSet back;
    back.type = QvTweenKind::REMOVE_AFTER_END | QvTweenKind::REVERSED;
    auto reversed = manager->color(s, 1, static_cast<int>(0xFF102030u), static_cast<int>(0xFF405060u), &back);
    // A reversed run finishes on its from colour.
    manager->update(1);
    EXPECT_EQ(static_cast<unsigned>(int(s->color)), 0xFF102030u);
}

TEST_F(SpriteTweensTest, ShakeDrawsXThenYAndPutsTheOffsetAndItsPointBack) {
    auto s = sprite(10, 20);
    s->offset->set(3, 4);
    // The shared generator and the local one get the same seed, so the local one can replay the
    // draws in the same order. One draw too many, or x and y exchanged, would break the expected
    // values.
    QvG::random->set_initialSeed(77);
    quorvane::math::QvRandom expected(77);

    auto xy = manager->shake(s, 0.1, 1);
    manager->update(0.25);
    // The reach is the intensity times the size: 0.1 of width 10 gives 1, and 0.1 of height 20
    // gives 2. Each draw is added to the offset the sprite had before the shake.
    double x = 3 + expected.float_(-1, 1);
    double y = 4 + expected.float_(-2, 2);
    EXPECT_EQ(s->offset->x, x);
    EXPECT_EQ(s->offset->y, y);

    int spares = QvBasePoint::pool().get_length();
    xy->cancel();
    EXPECT_EQ(s->offset->x, 3);
    EXPECT_EQ(s->offset->y, 4);
    // The point that held the original offset goes back to the pool when the tween is cancelled.
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 1);

    QvTweenOptionSet delayed;
    delayed.startDelay = 1;
    // With only the Y axis, x keeps its 3 and just one number is drawn, so the two generators stay
    // in step.
    manager->shake(s, 0.1, 1, QvAxes::Y, &delayed);
    manager->update(0.25);  // shakes during the delay too
    EXPECT_EQ(s->offset->x, 3);
    EXPECT_EQ(s->offset->y, 4 + expected.float_(-2, 2));
}

TEST_F(SpriteTweensTest, FlickerEndsWithItsChosenVisibility) {
    struct Case {
        const char* name;
        std::optional<bool> endVisibility;
        std::optional<double> ratio;
        bool firstUpdate;
        bool atEnd;
    };
    for (const Case& c : {Case{"default", std::nullopt, std::nullopt, false, true},
                          Case{"ends hidden", false, std::nullopt, false, false},
                          Case{"ratio 1 never shows", std::nullopt, 1.0, false, true},
                          Case{"ratio 0 shows between cycles", std::nullopt, 0.0, true, true}}) {
        SCOPED_TRACE(c.name);
        auto s = sprite();
        // Starting hidden makes sure that a visible sprite at the end is the tween's doing.
        s->set_visible(false);
        QvTweenOptionSet o;
        o.endVisibility = c.endVisibility;
        o.ratio = c.ratio;
        auto t = manager->flicker(s, 0.2, 0.08, &o);
        // 0.01 of a 0.08 period is an eighth of a cycle. That is above a ratio of 0, so the sprite
        // shows, and below a ratio of 1, so it stays hidden, as it also does with the default
        // ratio.
        manager->update(0.01);
        EXPECT_EQ(s->visible, c.firstUpdate);
        EXPECT_TRUE(manager->isFlickering(s.get()));
        // This goes past the duration of 0.2, so the end visibility is applied whatever the ratio
        // was.
        manager->update(1);
        EXPECT_EQ(s->visible, c.atEnd);
        EXPECT_FALSE(manager->isFlickering(s.get()));
    }
}

TEST_F(SpriteTweensTest, FlickerLeavesTheObjectAloneDuringItsDelayAndWarnsOfAZeroPeriod) {
    auto s = sprite();
    QvTweenOptionSet o;
    o.startDelay = 1;
    auto t = manager->flicker(s, 1, 0.08, &o);
    manager->update(0.5);
    EXPECT_TRUE(s->visible);
    // The total is 1.01 seconds, just 0.01 into the flicker, which begins with the sprite hidden.
    manager->update(0.51);
    EXPECT_FALSE(s->visible);

    // The frame rate is shared by the whole program, so it is put back straight after the call.
    // The period is worked out when the tween is made, which is why it still reads 1/60
    // afterwards.
    int rate = QvG::updateFramerate;
    QvG::updateFramerate = 60;
    auto zero = manager->flicker(s, 1, 0);
    QvG::updateFramerate = rate;
    EXPECT_EQ(zero->period, 1.0 / 60);
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_EQ(warnings.messages[0],
              "Cannot flicker with a period of 0.0 or less, using 1.0 / QvG.updateFramerate, instead");
}

TEST_F(SpriteTweensTest, EachKindAnswersForItsObjectAndItsPropertyName) {
    auto s = sprite();
    auto other = sprite();
    std::vector<std::pair<QvTween::Ptr, std::vector<std::string>>> kinds = {
        {manager->angle(s, 0, 1), {"angle"}},
        {manager->color(s, 1, 0, 1), {"color"}},
        {manager->shake(s), {"shake"}},
        {manager->flicker(s), {"visible", "flicker"}},
    };
    for (auto& [tween, names] : kinds) {
        SCOPED_TRACE(names[0]);
        // Without a property name, being a tween of the object is enough.
        EXPECT_TRUE(tween->isTweenOf(Dynamic::borrowed(s.get()), std::nullopt));
        EXPECT_FALSE(tween->isTweenOf(Dynamic::borrowed(other.get()), std::nullopt));
        for (const auto& name : names) EXPECT_TRUE(tween->isTweenOf(Dynamic::borrowed(s.get()), name));
        EXPECT_FALSE(tween->isTweenOf(Dynamic::borrowed(s.get()), std::string("")));
        // Each tween is asked about a property that belongs to another kind: the angle tween about
        // color, and the others about angle.
        EXPECT_FALSE(tween->isTweenOf(Dynamic::borrowed(s.get()), names[0] == "angle" ? "color" : "angle"));
    }
}

// A destroyed object's tweens would go on writing into what destroy released (the shake into the
// offset point, a field tween into the scale point): every kind, in every manager, is cancelled.
TEST_F(SpriteTweensTest, EveryTweenOfADestroyedObjectIsCancelled) {
    auto s = sprite();
    auto other = sprite();
    // This second manager is not the global one, so destroying the sprite has to reach beyond the
    // global manager.
    auto elsewhere = quorvane::tweens::QvTweenManager::make();
    std::vector<QvBasePoint*> points{QvBasePoint::get(0, 0), QvBasePoint::get(50, 0)};
    manager->angle(s, 0, 90);
    manager->color(s, 1, 0xFF000000, 0xFFFFFFFF);
    manager->shake(s, 0.1, 1);
    manager->flicker(s, 1, 0.1);
    manager->tween(Dynamic(s), Dynamic::object({{"x", 10}, {"scale.x", 2}}), 1);
    manager->linearMotion(s, 0, 0, 10, 10);
    manager->linearPath(s, &points, 1);
    for (auto* p : points) p->put();
    // A follower of the same object, started by the cancel of the tween before it.
    manager->tween(Dynamic(s), Dynamic::object({{"y", 5}}), 1)
        ->then(QvTween::tween(Dynamic(s), Dynamic::object({{"alpha", 0}}), 1));
    elsewhere->shake(s, 0.1, 1);
    // A tween of another sprite has to survive, and it should be the only entry left, with the
    // chained follower gone too.
    auto kept = manager->angle(other, 0, 90);
    manager->update(0.25);

    s->destroy();
    EXPECT_EQ(manager->_tweens, (std::vector<QvTween::Ptr>{kept}));
    EXPECT_TRUE(elsewhere->_tweens.empty());
    EXPECT_TRUE(s->visible);  // the flicker's cancel ends it visible
    manager->update(0.5);
    elsewhere->update(0.5);
    // The kept tween ran on undisturbed: 0.25 and 0.5 seconds make three quarters of 90 degrees.
    EXPECT_DOUBLE_EQ(other->angle, 67.5);
    elsewhere->destroy();
}
