/*
 * Treats a group as a sprite whose position, alpha, scale and other settings are handed on to the
 * sprites in its inner group. Members hold absolute positions: entering adds the group's position,
 * leaving takes it off again, and a move passes on the difference. Many settings are handed on
 * only when the group's own value changes, so a member altered on its own stays different until
 * then. The fixture keeps each group it makes and destroys it after the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/math/QvRect.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvCamera;
using quorvane::QvCameraList;
using quorvane::QvSprite;
using quorvane::group::QvSpriteGroup;
using quorvane::group::QvTypedGroupBase;
using quorvane::math::QvRect;
using quorvane::util::QvColor;

namespace {

class QvTypedSpriteGroupTest : public SpriteFixture {
protected:
    // Groups go before the base fixture is taken down. One test destroys its group itself, so
    // destroy has to bear a second call.
    void TearDown() override {
        for (auto& g : groups) g->destroy();
        SpriteFixture::TearDown();
    }
    std::shared_ptr<QvSpriteGroup> group(double x = 0, double y = 0, int maxSize = 0) {
        groups.push_back(QvSpriteGroup::make(x, y, maxSize));
        return groups.back();
    }
    // A sprite with a 16 × 16 graphic (or another width).
    std::shared_ptr<QvSprite> box(double x = 0, double y = 0, int width = 16) {
        auto s = sprite(x, y);
        s->makeGraphic(width, 16);
        return s;
    }
    std::vector<std::shared_ptr<QvSpriteGroup>> groups;
};

TEST_F(QvTypedSpriteGroupTest, MembersArePlacedRelativeToTheGroup) {
    auto g = group(100, 50);
    auto s = box(5, 5);
    EXPECT_EQ(g->add(s), s);
    EXPECT_EQ(s->x, 105);
    EXPECT_EQ(s->y, 55);
    // Members move by the change of 10 and not to the new value. The remove below takes off the
    // group's present x, so 115 - 110 gives back the original 5.
    g->set_x(110);
    EXPECT_EQ(s->x, 115);
    EXPECT_EQ(g->remove(s), s);
    EXPECT_EQ(s->x, 5);
    EXPECT_EQ(s->y, 5);
    EXPECT_EQ(s->_cameras, nullptr);
    EXPECT_EQ(g->get_length(), 1);  // removed without splicing: an empty slot
    // A sprite group is not a plain group itself, so it resolves to the inner group that holds its
    // members.
    EXPECT_EQ(QvTypedGroupBase::resolveGroup(g.get()), g->group.get());
}

TEST_F(QvTypedSpriteGroupTest, OnlyASpriteTheInnerGroupTakesIsShifted) {
    auto g = group(100, 0, 1);
    auto s = box(5, 0);
    g->add(s);
    // The shift depends on whether the inner group took the sprite. Shifting without that check
    // would leave s at 205.
    g->add(s);  // already a member
    EXPECT_EQ(s->x, 105);
    auto other = box(5, 0);
    g->add(other);  // the group is full
    g->insert(0, other);
    EXPECT_EQ(other->x, 5);
    EXPECT_EQ(g->remove(other), nullptr);  // not a member: not shifted back
    EXPECT_EQ(other->x, 5);

    EXPECT_EQ(g->add(nullptr), nullptr);
    // The only message comes from the null; refusing a member twice or a sprite too many is
    // silent.
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_EQ(warnings.messages[0], "Cannot add a `null` object to a QvGroup.");
}

TEST_F(QvTypedSpriteGroupTest, EnteringMultipliesAlphaAndReplaceLeavesTheOldSprite) {
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "directAlpha" : "ratio");
        auto g = group(100, 0);
        g->directAlpha = direct;
        g->set_alpha(0.5);
        auto s = box();
        s->set_alpha(0.5);
        g->add(s);
        // Entering multiplies in both modes, 0.5 × 0.5, although directAlpha changes how later
        // values are passed on.
        EXPECT_DOUBLE_EQ(s->alpha, 0.25);
    }
    auto g = group(100, 0);
    auto old = box(1, 0);
    auto fresh = box(2, 0);
    g->add(old);
    // The new sprite is shifted on entry, 2 + 100, but the old one is not shifted back as remove
    // would do.
    EXPECT_EQ(g->replace(old, fresh), fresh);
    EXPECT_EQ(old->x, 101);  // keeps the group's offset
    EXPECT_EQ(fresh->x, 102);
    EXPECT_EQ(g->get_members()[0], fresh);
}

TEST_F(QvTypedSpriteGroupTest, BoundsFollowTheMembers) {
    auto g = group(7, 3);
    EXPECT_EQ(g->get_width(), 0);
    // With no members both edges fall on the group's own x.
    EXPECT_EQ(g->findMinX(), 7);
    EXPECT_EQ(g->findMaxX(), 7);

    // Taking off the group's x of 7 puts the sprites at 10 and 40 once they are added.
    auto a = box(10 - 7, 0);
    auto b = box(40 - 7, 20, 8);
    g->add(a);
    g->add(b);
    // From 10 to 40 + 8 makes 38. Downwards the members run from 3 to 23 + 16, which makes 36.
    EXPECT_EQ(g->get_width(), 38);
    EXPECT_EQ(g->findMinX(), 10);
    EXPECT_EQ(g->get_height(), 36);
    g->set_width(5);  // ignored
    EXPECT_EQ(g->get_width(), 38);

    // Every slot empty though the length is not 0: answered as an empty group.
    g->remove(a);
    g->remove(b);
    EXPECT_EQ(g->get_length(), 2);
    EXPECT_EQ(g->get_width(), 0);
    EXPECT_EQ(g->get_height(), 0);
    EXPECT_EQ(g->findMinX(), 7);
}

TEST_F(QvTypedSpriteGroupTest, NestedGroupsContributeTheirMembersOrTheirPosition) {
    auto outer = group();
    auto inner = group(50, 0);
    auto empty = group(-20, 0);
    inner->add(box(10, 0));  // at 60
    outer->add(box(0, 0));
    outer->add(inner);
    // The inner group's sprite stands at 50 + 10 and ends at 76, while the outer group's own
    // starts at 0.
    EXPECT_EQ(outer->get_width(), 76);
    // A group without members still counts, as a point at its own position: the left edge moves to
    // -20 and the width grows to 96.
    outer->add(empty);
    EXPECT_EQ(outer->findMinX(), -20);
    EXPECT_EQ(outer->get_width(), 96);

    outer->set_angle(30);  // the change cascades through the inner group
    EXPECT_EQ(inner->get_members()[0]->angle, 30);
}

TEST_F(QvTypedSpriteGroupTest, PositionAndExistence) {
    auto g = group();
    auto a = box();
    auto b = box();
    g->add(a);
    g->add(b);
    b->set_exists(false);
    // The setter and setPosition treat members that do not exist differently: this moves b along
    // with a, while the call below leaves b behind at 10.
    g->set_x(10);  // every filled slot
    EXPECT_EQ(b->x, 10);
    g->setPosition(20, 5);  // only existing members
    EXPECT_EQ(a->x, 20);
    EXPECT_EQ(a->y, 5);
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(g->x, 20);

    g->set_exists(false);
    // Hiding the group's existence has switched off its members too. One is switched on again to
    // show that a group which does not exist passes nothing on, even to a member that does.
    a->set_exists(true);
    g->set_x(100);  // the group moves alone
    EXPECT_EQ(a->x, 20);
    g->set_visible(false);
    g->set_color(QvColor(0xFF00FF00));
    g->set_angle(45);
    g->set_exists(true);  // passes exists, not the earlier changes
    EXPECT_TRUE(b->exists);
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->angle, 0);
    EXPECT_EQ(static_cast<int>(a->color), QvColor::WHITE);

    // Revive has to bring back both members, including this one, which was already out of
    // existence before the kill.
    b->set_exists(false);
    g->kill();
    EXPECT_FALSE(a->alive);
    g->revive();
    for (auto& s : {a, b}) {
        EXPECT_TRUE(s->alive);
        EXPECT_TRUE(s->exists);
    }
}

TEST_F(QvTypedSpriteGroupTest, CloneAndSort) {
    auto g = group(100, 0);
    auto s = box(10, 0);
    g->add(s);
    auto copy = std::dynamic_pointer_cast<QvSpriteGroup>(g->clone());
    ASSERT_TRUE(copy);
    // Handed to the fixture so that the copy is destroyed with the other groups.
    groups.push_back(copy);
    EXPECT_EQ(copy->x, 100);
    EXPECT_EQ(copy->get_members()[0]->x, 100);  // the copy stood at 0, then entered at 100

    g->add(box(-50, 0));
    // The sort's order value is returned as it is when a belongs first and negated when it belongs
    // last. The new sprite stands at -50 + 100 = 50 and so comes before s at 110.
    g->sort([](int order, const std::shared_ptr<QvSprite>& a, const std::shared_ptr<QvSprite>& b) {
        return a->x < b->x ? order : a->x > b->x ? -order : 0;
    });
    EXPECT_EQ(g->get_members()[0]->x, 50);
    EXPECT_EQ(g->get_members()[1], s);
}

TEST_F(QvTypedSpriteGroupTest, AlphaPassesARatioOrTheValue) {
    auto g = group();
    auto a = box();
    auto b = box();
    b->set_alpha(0.8);
    g->add(a);
    g->add(b);
    struct Step {
        double alpha, a, b;
    };
    // Without directAlpha the group passes on new over old, so b goes from 0.8 to 0.4. From 0 no
    // ratio can be formed, so the last step gives both members the value itself and b's own 0.8 is
    // lost.
    for (const Step& step : {Step{0.5, 0.5, 0.4}, Step{0, 0, 0}, Step{1, 1, 1}}) {
        SCOPED_TRACE(step.alpha);
        g->set_alpha(step.alpha);
        EXPECT_DOUBLE_EQ(a->alpha, step.a);
        EXPECT_DOUBLE_EQ(b->alpha, step.b);
    }
    g->set_alpha(0.5);
    a->set_alpha(0);
    g->set_alpha(1);  // factor 2: the member at 0 takes its reciprocal
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);

    g->directAlpha = true;
    b->set_alpha(0.8);
    g->set_alpha(1);  // the same value reaches no member
    EXPECT_DOUBLE_EQ(b->alpha, 0.8);
    g->set_alpha(0.3);
    EXPECT_DOUBLE_EQ(a->alpha, 0.3);
    EXPECT_DOUBLE_EQ(b->alpha, 0.3);
    // Values are held between 0 and 1, but NaN gets through and is stored.
    EXPECT_EQ(g->set_alpha(1.5), 1);
    EXPECT_EQ(g->set_alpha(-1), 0);
    EXPECT_TRUE(std::isnan(g->set_alpha(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(g->alpha));
}

TEST_F(QvTypedSpriteGroupTest, ChangePointsReachEveryMember) {
    auto g = group(100, 100);
    auto s = box(20, 0);  // at (120, 100)
    g->add(s);
    // The group's points report their own changes, so writing to one reaches the members without a
    // setter on the group. A change of x alone, as below, leaves the members' y as it was.
    g->scale->set(2, 2);
    EXPECT_EQ(s->scale->x, 2);
    EXPECT_EQ(s->scale->y, 2);
    g->scale->set_x(3);
    EXPECT_EQ(s->scale->x, 3);
    EXPECT_EQ(s->scale->y, 2);
    // The members turn about the same spot as the group: its origin lies at (110, 110), which seen
    // from s at (120, 100) is (-10, 10).
    g->origin->set(10, 10);
    EXPECT_EQ(s->origin->x, -10);
    EXPECT_EQ(s->origin->y, 10);
    g->scrollFactor->set(0.5, 0);
    EXPECT_EQ(s->scrollFactor->x, 0.5);
    g->offset->set(1, 2);
    EXPECT_EQ(s->offset->y, 2);

    auto late = box();
    g->add(late);  // takes the scroll factor only
    EXPECT_EQ(late->scale->x, 1);
    EXPECT_EQ(late->scrollFactor->x, 0.5);
}

TEST_F(QvTypedSpriteGroupTest, SettersReachMembersOnlyOnAChange) {
    auto g = group();
    auto s = box();
    g->add(s);

    auto list = std::make_shared<QvCameraList>(QvCameraList{std::make_shared<QvCamera>()});
    g->set_cameras(list);
    EXPECT_EQ(s->_cameras, list);
    s->set_cameras(nullptr);
    g->set_cameras(list);  // the very list it holds
    EXPECT_EQ(s->_cameras, nullptr);
    // Equal contents but another object. Lists are compared by identity, so this one is handed on.
    auto copy = std::make_shared<QvCameraList>(*list);
    g->set_cameras(copy);
    EXPECT_EQ(s->_cameras, copy);

    g->set_allowCollisions(0x0001);
    s->set_allowCollisions(0);
    // A group with any collision side set already counts as solid, so the member is not told,
    // although the group's own sides widen to 0x1111.
    g->set_solid(true);  // solid already
    EXPECT_EQ(s->allowCollisions, 0);
    EXPECT_EQ(g->allowCollisions, 0x1111);

    g->set_flipX(true);
    g->set_facing(0x0001);
    g->set_blend(kit::display::BlendMode::ADD);
    g->set_pixelPerfectRender(false);  // unset counts as different
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->facing, 0x0001);
    EXPECT_EQ(s->blend, kit::display::BlendMode::ADD);
    EXPECT_EQ(s->pixelPerfectRender, false);
}

TEST_F(QvTypedSpriteGroupTest, ClipRectanglesAreTheGroupsOwn) {
    auto g = group(10, 0);
    auto s = box(30, 0);  // at 40
    g->add(s);
    QvRect* clip = QvRect::get(5, 6, 20, 10);
    g->set_clipRect(clip);
    QvRect* first = s->clipRect;
    ASSERT_TRUE(first);
    // The given rectangle is relative to the group at 10 and the member needs it relative to
    // itself at 40: 10 + 5 - 40 = -25. The size is kept.
    EXPECT_EQ(first->x, 5 - 40 + 10);
    EXPECT_EQ(first->width, 20);
    g->set_clipRect(clip);  // unchanged, still a new rectangle; the old one goes back
    EXPECT_NE(s->clipRect, first);
    EXPECT_TRUE(first->_inPool);
    QvRect* second = s->clipRect;
    // Members' rectangles belong to the group and return to the pool with it. The one passed in
    // stays the caller's, which is why the test puts it back itself.
    g->destroy();
    EXPECT_TRUE(second->_inPool);
    clip->put();
}

}  // namespace
