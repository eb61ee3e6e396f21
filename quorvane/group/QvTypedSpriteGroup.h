#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/path/QvPath.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace quorvane::group {

/// What every sprite group shares whatever its member type: the bounds walk over nested groups, the
/// clip rectangles handed to members, and the hook that lets resolveGroup reach the inner group.
class QvSpriteGroupSupport {
public:
    QvSpriteGroupSupport() = delete;

    /// True when some slot of the group holds a member.
    static bool hasMember(const QvTypedGroupBase* group);
    /// The extremes of the members' boxes; a nested sprite group with no member counts as its x
    /// (or y). Infinity of the wrong sign when the group has no member.
    static double minXHelper(const QvTypedGroupBase* group);
    /// The right edge of a group's members.
    static double maxXHelper(const QvTypedGroupBase* group);
    /// The top edge of a group's members.
    static double minYHelper(const QvTypedGroupBase* group);
    /// The bottom edge of a group's members.
    static double maxYHelper(const QvTypedGroupBase* group);

    /// Sprite groups of another member type are reached through the resolvers registered here.
    using Resolver = QvTypedGroupBase* (*)(QvBasic*);
    /// Lets the overlap code find a sprite group's inner group.
    static void registerResolver(Resolver resolver);

    /// The clip rectangles a group has handed to its members; they are the group's own.
    struct ClipRecord {
        /// The member that had the clip.
        QvSprite* member;
        /// Its clip rectangle, relative to the group.
        math::QvRect* rect;
    };
    /// Gives the member a rectangle of its own (none for a null rectangle) and puts back the one the
    /// group gave it before.
    static void giveClipRect(std::vector<ClipRecord>& records, QvSprite* member, math::QvRect* rect);
    /// The member keeps its rectangle, which is no longer the group's.
    static void forget(std::vector<ClipRecord>& records, const QvSprite* member);
    /// Takes each rectangle back from the member of the group still showing it, then puts it back.
    static void releaseAll(std::vector<ClipRecord>& records, const QvTypedGroupBase* group);
};

/// A sprite that shows nothing itself and passes whatever is done to it on to the sprites of an
/// inner group: position and angle as differences, alpha as a ratio (or directly), everything else
/// as the new value. A sprite entering takes its position as relative to the group and leaves with
/// the group's position taken off again. Members may be sprite groups themselves; changes cascade.
///
/// Made with make(x, y, maxSize): the constructor makes the inner group, then the sprite setup runs
/// with the group's own initVars. The group owns the inner group and its four callback points.
template <class T>
class QvTypedSpriteGroup : public QvSprite {
    static_assert(std::is_base_of_v<QvSprite, T>, "sprite groups hold sprites");

public:
    /// A shared member.
    using Member = std::shared_ptr<T>;
    /// The group of the members.
    using InnerGroup = QvTypedGroup<T>;
    /// Orders two members for sort.
    using Comparison = typename InnerGroup::Comparison;
    /// What the forEach walks call with each member.
    using Function = typename InnerGroup::Function;
    /// Makes a new member for recycle.
    using Factory = typename InnerGroup::Factory;
    /// Changes one member by an amount.
    using FloatTransform = void (*)(QvSprite*, double);

    /// A sprite group at (x, y), limited to maxSize members when above 0 (a pool, see QvTypedGroup::recycle).
    static std::shared_ptr<QvTypedSpriteGroup<T>> make(double x = 0, double y = 0, int maxSize = 0) {
        std::shared_ptr<QvTypedSpriteGroup<T>> made(new QvTypedSpriteGroup<T>(maxSize));
        made->init(x, y, Asset());
        return made;
    }

    ~QvTypedSpriteGroup() override {
        QvSpriteGroupSupport::releaseAll(_clipRects, group.get());
        for (math::QvPoint** p : {&offset, &origin, &scale, &scrollFactor}) {
            delete *p;
            *p = nullptr;
        }
    }

    // --- membership
    /// The member slots.
    std::vector<Member>& get_members() { return group->members; }
    /// The number of member slots, empty ones included.
    int get_length() const { return group ? group->length : 0; }
    /// The most members the group holds; 0: no limit.
    int get_maxSize() const { return group ? group->maxSize : 0; }
    /// Sets the most members the group holds; members past a new limit are destroyed.
    int set_maxSize(int size) { return group ? group->set_maxSize(size) : size; }
    /// The members as sprites.
    std::vector<std::shared_ptr<QvSprite>> get__sprites() const {
        return group ? std::vector<std::shared_ptr<QvSprite>>(group->members.begin(), group->members.end())
                     : std::vector<std::shared_ptr<QvSprite>>();
    }

    /// A sprite the inner group refuses (already a member, or no room) is left as it was.
    Member add(const Member& sprite) {
        if (!group) return nullptr;
        if (takes(sprite)) preAdd(sprite.get());
        return group->add(sprite);
    }
    /// Adds a sprite at a slot, moved with the group: see QvTypedGroup::insert.
    Member insert(int position, const Member& sprite) {
        if (!group) return nullptr;
        if (takesAt(position, sprite)) preAdd(sprite.get());
        return group->insert(position, sprite);
    }
    /// The old sprite keeps what the group gave it.
    Member replace(const Member& oldSprite, const Member& newSprite) {
        if (!group) return nullptr;
        if (oldSprite && newSprite && isMember(oldSprite.get())) {
            preAdd(newSprite.get());
            QvSpriteGroupSupport::forget(_clipRects, oldSprite.get());
        }
        return group->replace(oldSprite, newSprite);
    }
    /// Only a member is shifted back and loses the group's cameras.
    Member remove(const Member& sprite, bool splice = false) {
        if (!group) return nullptr;
        if (sprite && isMember(sprite.get())) {
            sprite->set_x(sprite->x - x);
            sprite->set_y(sprite->y - y);
            sprite->set_cameras(nullptr);
            QvSpriteGroupSupport::forget(_clipRects, sprite.get());
        }
        return group->remove(sprite, splice);
    }
    /// A member to use again: see QvTypedGroup::recycle.
    Member recycle(const runtime::Class* objectClass = nullptr, const Factory& objectFactory = nullptr,
                   bool force = false, bool revive = true) {
        return group->recycle(objectClass, objectFactory, force, revive);
    }
    /// The first member that does not exist (of the class, when one is given), or null.
    Member getFirstAvailable(const runtime::Class* objectClass = nullptr, bool force = false) const {
        return group->getFirstAvailable(objectClass, force);
    }
    /// The first empty slot, -1 when none.
    int getFirstNull() const { return group->getFirstNull(); }
    /// The first member that exists, or null.
    Member getFirstExisting() const { return group->getFirstExisting(); }
    /// The first living member, or null.
    Member getFirstAlive() const { return group->getFirstAlive(); }
    /// The first dead member, or null.
    Member getFirstDead() const { return group->getFirstDead(); }
    /// How many members exist and are alive, -1 for a group with no member.
    int countLiving() const { return group->countLiving(); }
    /// How many members are dead, -1 for a group with no member.
    int countDead() const { return group->countDead(); }
    /// A random member: see QvTypedGroup::getRandom.
    Member getRandom(int startIndex = 0, int length = 0) const {
        return group->getRandom(startIndex, length);
    }
    /// Calls the function with every member.
    void forEach(const Function& function, bool recurse = false) { group->forEach(function, recurse); }
    /// forEach over living members.
    void forEachAlive(const Function& function, bool recurse = false) {
        group->forEachAlive(function, recurse);
    }
    /// forEach over dead members.
    void forEachDead(const Function& function, bool recurse = false) {
        group->forEachDead(function, recurse);
    }
    /// forEach over existing members.
    void forEachExists(const Function& function, bool recurse = false) {
        group->forEachExists(function, recurse);
    }
    /// forEach over members of a class.
    void forEachOfType(const runtime::Class& objectClass, const Function& function, bool recurse = false) {
        group->forEachOfType(objectClass, function, recurse);
    }
    /// Takes every member out, without destroying them.
    void clear() { group->clear(); }
    /// A walk over the members the filter accepts.
    QvTypedGroupIterator<T> iterator(typename QvTypedGroupIterator<T>::Filter filter = nullptr) const {
        return group->iterator(std::move(filter));
    }
    /// The old inner group and its members are dropped untouched.
    void initGroup(int maxSize) { group = std::make_shared<InnerGroup>(maxSize); }

    // --- passing changes on
    /// Moves a new member by the group's position and gives it the group's alpha, scroll factor, cameras and
    /// clip.
    void preAdd(QvSprite* sprite) {
        sprite->set_x(sprite->x + x);
        sprite->set_y(sprite->y + y);
        sprite->set_alpha(sprite->alpha * alpha);
        sprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
        sprite->set_cameras(_cameras);
        if (clipRect) clipRectTransform(sprite, clipRect);
    }
    /// The group's clip rectangle, relative to the group, restated relative to the sprite.
    void clipRectTransform(QvSprite* sprite, math::QvRect* rect) {
        QvSpriteGroupSupport::giveClipRect(_clipRects, sprite, rect ? relativeClip(sprite, rect) : nullptr);
    }
    /// Calls the function with (member, value) for every filled slot, existing or not.
    template <class F, class V>
    void transformChildren(F&& function, const V& value) {
        if (_skipTransformChildren || !group) return;
        std::shared_ptr<InnerGroup> inner = group;
        for (std::size_t i = 0; i < inner->members.size(); ++i) {
            Member member = inner->members[i];
            if (member) function(member.get(), value);
        }
    }
    /// Like transformChildren with several functions at once, but only for existing members.
    void multiTransformChildren(const std::vector<FloatTransform>& functions,
                                const std::vector<double>& values) {
        if (_skipTransformChildren || !group || values.size() < functions.size()) return;
        std::shared_ptr<InnerGroup> inner = group;
        for (std::size_t i = 0; i < inner->members.size(); ++i) {
            Member member = inner->members[i];
            if (!member || !member->exists) continue;
            for (std::size_t f = 0; f < functions.size(); ++f) functions[f](member.get(), values[f]);
        }
    }

    // --- the per-member transforms
    /// Moves a member along x.
    static void xTransform(QvSprite* sprite, double dx) { sprite->set_x(sprite->x + dx); }
    /// Moves a member along y.
    static void yTransform(QvSprite* sprite, double dy) { sprite->set_y(sprite->y + dy); }
    /// Turns a member.
    static void angleTransform(QvSprite* sprite, double da) { sprite->set_angle(sprite->angle + da); }
    /// A member at 0 takes the reciprocal of the factor.
    static void alphaTransform(QvSprite* sprite, double factor) {
        if (factor == 0 || sprite->alpha != 0)
            sprite->set_alpha(sprite->alpha * factor);
        else
            sprite->set_alpha(1 / factor);
    }
    /// Sets a member's alpha.
    static void directAlphaTransform(QvSprite* sprite, double value) { sprite->set_alpha(value); }
    /// Sets a member's facing.
    static void facingTransform(QvSprite* sprite, int value) { sprite->set_facing(value); }
    /// Sets a member's flipX.
    static void flipXTransform(QvSprite* sprite, bool value) { sprite->set_flipX(value); }
    /// Sets a member's flipY.
    static void flipYTransform(QvSprite* sprite, bool value) { sprite->set_flipY(value); }
    /// Sets a member's moves.
    static void movesTransform(QvSprite* sprite, bool value) { sprite->set_moves(value); }
    /// Sets a member's pixel-perfect rendering.
    static void pixelPerfectTransform(QvSprite* sprite, bool value) { sprite->set_pixelPerfectRender(value); }
    /// Sets a member's colour.
    static void gColorTransform(QvSprite* sprite, util::QvColor value) { sprite->set_color(value); }
    /// Sets a member's blend.
    static void blendTransform(QvSprite* sprite, std::optional<kit::display::BlendMode> value) {
        sprite->set_blend(value);
    }
    /// Sets a member's immovable.
    static void immovableTransform(QvSprite* sprite, bool value) { sprite->set_immovable(value); }
    /// Sets a member's visible.
    static void visibleTransform(QvSprite* sprite, bool value) { sprite->set_visible(value); }
    /// Sets a member's active.
    static void activeTransform(QvSprite* sprite, bool value) { sprite->set_active(value); }
    /// Sets a member's solid.
    static void solidTransform(QvSprite* sprite, bool value) { sprite->set_solid(value); }
    /// Sets a member's alive.
    static void aliveTransform(QvSprite* sprite, bool value) { sprite->set_alive(value); }
    /// Sets a member's exists.
    static void existsTransform(QvSprite* sprite, bool value) { sprite->set_exists(value); }
    /// Sets a member's camera.
    static void cameraTransform(QvSprite* sprite, const std::shared_ptr<QvCamera>& camera) {
        sprite->set_camera(camera);
    }
    /// Sets a member's cameras.
    static void camerasTransform(QvSprite* sprite, const std::shared_ptr<QvCameraList>& cameras) {
        sprite->set_cameras(cameras);
    }
    /// Sets a member's offset.
    static void offsetTransform(QvSprite* sprite, math::QvPoint* point) {
        sprite->offset->set(point->x, point->y);
        point->putWeak();
    }
    /// Sets a member's scale.
    static void scaleTransform(QvSprite* sprite, math::QvPoint* point) {
        sprite->scale->set(point->x, point->y);
        point->putWeak();
    }
    /// Sets a member's scroll factor.
    static void scrollFactorTransform(QvSprite* sprite, math::QvPoint* point) {
        sprite->scrollFactor->set(point->x, point->y);
        point->putWeak();
    }
    /// Aims the member's origin at the group's pivot, its position plus its origin.
    void originTransform(QvSprite* sprite, math::QvPoint* point) {
        sprite->origin->set(x + origin->x - sprite->x, y + origin->y - sprite->y);
        point->putWeak();
    }

    // --- position and bounds
    double set_x(double value) override {
        if (exists && value != x) transformChildren(xTransform, value - x);
        _groupStored.x = value;
        return x = value;
    }
    double set_y(double value) override {
        if (exists && value != y) transformChildren(yTransform, value - y);
        _groupStored.y = value;
        return y = value;
    }
    /// Only existing members move.
    void setPosition(double newX = 0, double newY = 0) override {
        multiTransformChildren({xTransform, yTransform}, {newX - x, newY - y});
        _skipTransformChildren = true;
        set_x(newX);
        set_y(newY);
        _skipTransformChildren = false;
    }
    void reset(double newX, double newY) override {
        if (group) {
            std::shared_ptr<InnerGroup> inner = group;
            for (std::size_t i = 0; i < inner->members.size(); ++i) {
                Member member = inner->members[i];
                if (member) member->reset(newX + member->x - x, newY + member->y - y);
            }
        }
        _skipTransformChildren = true;
        touching = 0;
        wasTouching = 0;
        set_x(newX);
        set_y(newY);
        velocity->set(0, 0);
        QvBasic::revive();
        _skipTransformChildren = false;
    }
    /// The left edge of the members.
    double findMinXHelper() const { return QvSpriteGroupSupport::minXHelper(group.get()); }
    /// The right edge of the members.
    double findMaxXHelper() const { return QvSpriteGroupSupport::maxXHelper(group.get()); }
    /// The top edge of the members.
    double findMinYHelper() const { return QvSpriteGroupSupport::minYHelper(group.get()); }
    /// The bottom edge of the members.
    double findMaxYHelper() const { return QvSpriteGroupSupport::maxYHelper(group.get()); }
    /// With no member (an empty group, or one whose slots are all empty) the group's own x or y.
    double findMinX() const { return filled() ? findMinXHelper() : x; }
    /// The right edge of the members (the group's x when it has none).
    double findMaxX() const { return filled() ? findMaxXHelper() : x; }
    /// The top edge of the members (the group's y when it has none).
    double findMinY() const { return filled() ? findMinYHelper() : y; }
    /// The bottom edge of the members (the group's y when it has none).
    double findMaxY() const { return filled() ? findMaxYHelper() : y; }
    double get_width() const override { return filled() ? findMaxXHelper() - findMinXHelper() : 0; }
    double get_height() const override { return filled() ? findMaxYHelper() - findMinYHelper() : 0; }
    /// The size follows the members; writes are ignored.
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }

    // --- life cycle
    void initVars() override {
        quorvaneType = SPRITEGROUP_KIND;
        offset = new math::QvCallbackPoint(
            runtime::Callback<void(math::QvBasePoint*)>::bind(this, &QvTypedSpriteGroup<T>::offsetCallback));
        origin = new math::QvCallbackPoint(
            runtime::Callback<void(math::QvBasePoint*)>::bind(this, &QvTypedSpriteGroup<T>::originCallback));
        scale = new math::QvCallbackPoint(
            runtime::Callback<void(math::QvBasePoint*)>::bind(this, &QvTypedSpriteGroup<T>::scaleCallback));
        scrollFactor = new math::QvCallbackPoint(runtime::Callback<void(math::QvBasePoint*)>::bind(
            this, &QvTypedSpriteGroup<T>::scrollFactorCallback));
        scale->set(1, 1);
        scrollFactor->set(1, 1);
        velocity = math::QvPoint::get(0, 0);
        acceleration = math::QvPoint::get(0, 0);
        drag = math::QvPoint::get(0, 0);
        maxVelocity = math::QvPoint::get(10000, 10000);
    }
    void update(double elapsed) override {
        applyGroupFieldWrites();
        if (group) group->update(elapsed);
        if (path != _attachedPath) set_path(std::shared_ptr<path::QvPath>(path));
        if (path && path->active) {
            std::shared_ptr<path::QvPath> running = path;
            running->update(elapsed);
        }
        if (moves) updateMotion(elapsed);
    }
    void draw() override {
        applyGroupFieldWrites();
        if (group) group->draw();
    }
    /// What the setters of the group's own fields last passed on: see applyGroupFieldWrites.
    struct GroupStored {
        double x = 0;                            ///< as set_x stored it
        double y = 0;                            ///< as set_y stored it
        bool moves = defaultMoves;               ///< as set_moves stored it
        bool immovable = false;                  ///< as set_immovable stored it
        std::optional<bool> pixelPerfectRender;  ///< as set_pixelPerfectRender stored it
    };
    /// The group's own fields that applyGroupFieldWrites passes on, before the sprite's (fieldRows).
    static constexpr auto groupFieldRows() {
        using R = util::fieldWrites::Rows<QvTypedSpriteGroup, GroupStored>;
        using G = QvTypedSpriteGroup;
        return std::tuple{
            R::row("x", &G::x, &GroupStored::x, &G::set_x),
            R::row("y", &G::y, &GroupStored::y, &G::set_y),
            R::row("moves", &G::moves, &GroupStored::moves, &G::set_moves),
            R::row("immovable", &G::immovable, &GroupStored::immovable, &G::set_immovable),
            // Null written has no setter: it waits for a value.
            R::row("pixelPerfectRender", &G::pixelPerfectRender, &GroupStored::pixelPerfectRender,
                   &G::set_pixelPerfectRender),
        };
    }
    /// applyFieldWrites for the group: a position, angle, colour, facing, flip, blend, motion or
    /// collision flag or point of the group written directly reaches the members as its setter would
    /// have passed it on.
    void applyGroupFieldWrites() {
        util::fieldWrites::apply(*this, _groupStored, groupFieldRows());
        applyFieldWrites();
        math::QvPoint* points[] = {offset, origin, scale, scrollFactor};
        for (std::size_t i = 0; i < 4; ++i) {
            math::QvPoint* p = points[i];
            if (!p || (p->x == _storedPoints[2 * i] && p->y == _storedPoints[2 * i + 1])) continue;
            p->set(p->x, p->y);  // the point's callback passes it on
        }
    }
    void kill() override {
        _skipTransformChildren = true;
        QvBasic::kill();
        _skipTransformChildren = false;
        if (group) group->kill();
    }
    void revive() override {
        _skipTransformChildren = true;
        QvBasic::revive();
        _skipTransformChildren = false;
        if (group) group->revive();
    }
    /// Destroys the members too.
    void destroy() override {
        QvSpriteGroupSupport::releaseAll(_clipRects, group.get());
        for (math::QvPoint** p : {&offset, &origin, &scale, &scrollFactor}) {
            util::QvDestroyUtil::destroy(*p);
            delete *p;
            *p = nullptr;
        }
        group = util::QvDestroyUtil::destroy(group);
        QvSprite::destroy();
    }

    // --- queries
    bool isOnScreen(QvCamera* camera = nullptr) override {
        return anyShown([&](const Member& m) { return m->isOnScreen(camera); });
    }
    bool overlapsPoint(math::QvPoint* point, bool inScreenSpace = false,
                       QvCamera* camera = nullptr) override {
        return anyShown([&](const Member& m) { return m->overlapsPoint(point, inScreenSpace, camera); });
    }
    bool pixelsOverlapPoint(math::QvPoint* point, int mask = 0xFF, QvCamera* camera = nullptr) override {
        return anyShown([&](const Member& m) { return m->pixelsOverlapPoint(point, mask, camera); });
    }
    std::optional<std::vector<math::QvPoint*>> replaceColor(util::QvColor color, util::QvColor newColor,
                                                            bool fetchPositions = false) override {
        std::vector<math::QvPoint*> positions;
        if (group) {
            std::shared_ptr<InnerGroup> inner = group;
            for (std::size_t i = 0; i < inner->members.size(); ++i) {
                Member member = inner->members[i];
                if (!member) continue;
                auto found = member->replaceColor(color, newColor, fetchPositions);
                if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
            }
        }
        if (!fetchPositions) return std::nullopt;
        return positions;
    }
    /// Each member's copy enters the copy through add, so it is shifted by the copy's position.
    std::shared_ptr<QvSprite> clone() override {
        auto copy = make(x, y, get_maxSize());
        if (group) {
            std::shared_ptr<InnerGroup> inner = group;
            for (std::size_t i = 0; i < inner->members.size(); ++i) {
                Member member = inner->members[i];
                if (member) copy->add(std::dynamic_pointer_cast<T>(member->clone()));
            }
        }
        return copy;
    }
    /// Orders the members: see QvTypedGroup::sort.
    void sort(const Comparison& function, int order = -1) {
        if (group) group->sort(function, order);
    }

    // --- the property setters that reach the members
    double set_angle(double value) override {
        if (exists && value != angle) transformChildren(angleTransform, value - angle);
        _stored.angle = value;
        return angle = value;
    }
    double set_alpha(double value) override {
        // Explicit clamps: a NaN stays NaN.
        if (value < 0)
            value = 0;
        else if (value > 1)
            value = 1;
        if (exists && value != alpha) {
            if (alpha > 0 && !directAlpha)
                transformChildren(alphaTransform, value / alpha);
            else if (alpha > 0 || alpha == 0 || directAlpha)
                transformChildren(directAlphaTransform, value);
            else
                transformChildren(alphaTransform, 0.0);
        }
        _stored.alpha = value;
        return alpha = value;
    }
    util::QvColor set_color(util::QvColor value) override {
        if (exists && static_cast<int>(value) != static_cast<int>(color))
            transformChildren(gColorTransform, value);
        _stored.color = value;
        return color = value;
    }
    int set_facing(int value) override {
        if (exists && value != facing) transformChildren(facingTransform, value);
        _stored.facing = value;
        return facing = value;
    }
    bool set_flipX(bool value) override {
        if (exists && value != flipX) transformChildren(flipXTransform, value);
        _stored.flipX = value;
        return flipX = value;
    }
    bool set_flipY(bool value) override {
        if (exists && value != flipY) transformChildren(flipYTransform, value);
        _stored.flipY = value;
        return flipY = value;
    }
    std::optional<kit::display::BlendMode> set_blend(std::optional<kit::display::BlendMode> value) override {
        if (exists && value != blend) transformChildren(blendTransform, value);
        _stored.blend = value;
        return blend = value;
    }
    bool set_moves(bool value) override {
        if (exists && value != moves) transformChildren(movesTransform, value);
        _groupStored.moves = value;
        return moves = value;
    }
    bool set_immovable(bool value) override {
        if (exists && value != immovable) transformChildren(immovableTransform, value);
        _groupStored.immovable = value;
        return immovable = value;
    }
    bool set_solid(bool value) override {
        if (exists && value != get_solid()) transformChildren(solidTransform, value);
        return QvSprite::set_solid(value);
    }
    bool set_pixelPerfectRender(bool value) override {
        if (exists && (!pixelPerfectRender || *pixelPerfectRender != value))
            transformChildren(pixelPerfectTransform, value);
        _groupStored.pixelPerfectRender = value;
        return QvSprite::set_pixelPerfectRender(value);
    }
    bool set_visible(bool value) override {
        if (exists && value != visible) transformChildren(visibleTransform, value);
        return QvBasic::set_visible(value);
    }
    bool set_active(bool value) override {
        if (exists && value != active) transformChildren(activeTransform, value);
        return QvBasic::set_active(value);
    }
    bool set_exists(bool value) override {
        if (value != exists) transformChildren(existsTransform, value);
        return QvBasic::set_exists(value);
    }
    bool set_alive(bool value) override {
        if (value != alive) transformChildren(aliveTransform, value);
        return QvBasic::set_alive(value);
    }
    /// Every member gets a rectangle of its own, also when the group's is unchanged.
    math::QvRect* set_clipRect(math::QvRect* rect) override {
        if (exists)
            transformChildren([this](QvSprite* s, math::QvRect* r) { clipRectTransform(s, r); }, rect);
        return QvSprite::set_clipRect(rect);
    }
    std::shared_ptr<QvCamera> set_camera(const std::shared_ptr<QvCamera>& value) override {
        if (get_camera() != value) transformChildren(cameraTransform, value);
        return QvSprite::set_camera(value);
    }
    std::shared_ptr<QvCameraList> set_cameras(const std::shared_ptr<QvCameraList>& value) override {
        if (_cameras != value) transformChildren(camerasTransform, value);
        return QvSprite::set_cameras(value);
    }

    // --- sprite operations a group answers with nothing
    QvSprite* loadGraphicFromSprite(QvSprite&) override { return this; }
    QvSprite* loadGraphic(const Asset&, bool = false, int = 0, int = 0, bool = false,
                          const Name& = std::nullopt) override {
        return this;
    }
    QvSprite* loadRotatedGraphic(const Asset&, int = 16, int = -1, bool = false, bool = false,
                                 const Name& = std::nullopt) override {
        return this;
    }
    QvSprite* makeGraphic(int, int, util::QvColor = util::QvColor::WHITE, bool = false,
                          const Name& = std::nullopt) override {
        return this;
    }
    BitmapPtr get_pixels() const override { return nullptr; }
    BitmapPtr set_pixels(const BitmapPtr& value) override { return value; }
    FramePtr set_frame(const FramePtr& value) override { return value; }
    FramesPtr set_frames(const FramesPtr& value) override { return value; }
    void calcFrame(bool = false) override {}
    void stamp(QvSprite&, int = 0, int = 0) override {}
    void updateColorTransform() override {}
    void resetHelpers() override {}

    // --- data, in declaration order
    /// The group of the members.
    std::shared_ptr<InnerGroup> group;
    /// Whether a change of the group's alpha sets each member's alpha to it, rather than scaling theirs.
    bool directAlpha = false;
    bool _skipTransformChildren = false;

protected:
    /// The first phase of making a sprite group; make runs both.
    explicit QvTypedSpriteGroup(int maxSize) : group(std::make_shared<InnerGroup>(maxSize)) {
        static const bool registered = (QvSpriteGroupSupport::registerResolver(&innerOf), true);
        (void)registered;
    }

private:
    static QvTypedGroupBase* innerOf(QvBasic* basic) {
        auto* spriteGroup = dynamic_cast<QvTypedSpriteGroup<T>*>(basic);
        return spriteGroup ? spriteGroup->group.get() : nullptr;
    }

    void offsetCallback(math::QvBasePoint*) {
        storePoint(0, offset);
        transformChildren(offsetTransform, offset);
    }
    void originCallback(math::QvBasePoint*) {
        storePoint(1, origin);
        transformChildren([this](QvSprite* s, math::QvPoint* p) { originTransform(s, p); }, origin);
    }
    void scaleCallback(math::QvBasePoint*) {
        storePoint(2, scale);
        transformChildren(scaleTransform, scale);
    }
    void scrollFactorCallback(math::QvBasePoint*) {
        storePoint(3, scrollFactor);
        transformChildren(scrollFactorTransform, scrollFactor);
    }
    void storePoint(std::size_t index, const math::QvPoint* p) {
        _storedPoints[2 * index] = p->x;
        _storedPoints[2 * index + 1] = p->y;
    }

    bool filled() const { return QvSpriteGroupSupport::hasMember(group.get()); }
    bool isMember(const QvSprite* sprite) const {
        for (const Member& m : group->members)
            if (m.get() == sprite) return true;
        return false;
    }
    /// Whether the inner group's add will take the sprite.
    bool takes(const Member& sprite) const {
        if (!sprite || isMember(sprite.get())) return false;
        if (group->getFirstNull() != -1) return true;
        return group->maxSize == 0 || group->length < group->maxSize;
    }
    /// Whether the inner group's insert will take the sprite at that position.
    bool takesAt(int position, const Member& sprite) const {
        if (!sprite || isMember(sprite.get())) return false;
        if (position < 0) position = 0;
        if (position < group->length && !group->members[static_cast<std::size_t>(position)]) return true;
        return group->maxSize == 0 || group->length < group->maxSize;
    }
    math::QvRect* relativeClip(const QvSprite* sprite, const math::QvRect* rect) const {
        return math::QvRect::get(rect->x - sprite->x + x, rect->y - sprite->y + y, rect->width, rect->height);
    }
    template <class F>
    bool anyShown(F&& test) {
        if (!group) return false;
        std::shared_ptr<InnerGroup> inner = group;
        for (std::size_t i = 0; i < inner->members.size(); ++i) {
            Member member = inner->members[i];
            if (member && member->exists && member->visible && test(member)) return true;
        }
        return false;
    }

    std::vector<QvSpriteGroupSupport::ClipRecord> _clipRects;
    GroupStored _groupStored;
    /// offset, origin, scale and scrollFactor, x and y each, as last passed on.
    double _storedPoints[8] = {0, 0, 0, 0, 1, 1, 1, 1};
};

using QvSpriteGroup = QvTypedSpriteGroup<QvSprite>;

}  // namespace quorvane::group
