// The search for the game objects under a point or inside a rectangle. Later members are drawn
// over earlier ones, so every walk goes from the last slot down and meets the topmost object first.
// Nothing is allocated per member: hit boxes use one pooled rectangle per test.

#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/util/QvPooled.h"

namespace quorvane::system::debug::interaction {

namespace {
bool counts(const QvBasic* member) { return member && member->visible && member->exists; }

// The object a member is when it lies under the area (a sprite by its pixels under a point), else
// null.
QvObject* hitObject(Interaction& interaction, QvBasic* member, math::QvRect* area) {
    if (auto* sprite = dynamic_cast<QvSprite*>(member))
        return interaction.isOverSprite(*sprite, area) ? sprite : nullptr;
    auto* object = dynamic_cast<QvObject*>(member);
    return object && Interaction::isOverObject(*object, area) ? object : nullptr;
}
}  // namespace

Interaction::Items Interaction::getItemsWithinState(QvState* state, math::QvRect* area) {
    Items items;
    addItemsWithinState(items, state, area);
    return items;
}

void Interaction::findItemsWithinState(Items& items, QvState* state, math::QvRect* area) {
    addItemsWithinState(items, state, area);
}

void Interaction::addItemsWithinState(Items& items, QvState* state, math::QvRect* area) {
    for (QvState* at = state; at; at = at->subState.get()) addItemsWithinArea(items, *at, area);
}

void Interaction::findItemsWithinArea(Items& items, const group::QvTypedGroupBase& members,
                                      math::QvRect* area) {
    addItemsWithinArea(items, members, area);
}

void Interaction::addItemsWithinArea(Items& items, const group::QvTypedGroupBase& members,
                                     math::QvRect* area) {
    for (int i = members.length - 1; i >= 0; --i) {
        if (i >= members.length) continue;
        QvBasic* member = members.memberAt(i);
        if (!counts(member)) continue;
        if (const group::QvTypedGroupBase* inner = group::QvTypedGroupBase::resolveGroup(member)) {
            addItemsWithinArea(items, *inner, area);
            continue;
        }
        if (QvObject* object = hitObject(*this, member, area))
            items.push_back(std::shared_ptr<QvObject>(members.sharedMemberAt(i), object));
    }
}

std::shared_ptr<QvObject> Interaction::getTopItemWithinState(QvState* state, math::QvRect* area) {
    if (!state) return nullptr;
    if (state->subState) return getTopItemWithinState(state->subState.get(), area);
    return getTopItemWithinArea(*state, area);
}

std::shared_ptr<QvObject> Interaction::getTopItemWithinArea(const group::QvTypedGroupBase& members,
                                                            math::QvRect* area) {
    for (int i = members.length - 1; i >= 0; --i) {
        if (i >= members.length) continue;
        QvBasic* member = members.memberAt(i);
        if (!counts(member)) continue;
        if (const group::QvTypedGroupBase* inner = group::QvTypedGroupBase::resolveGroup(member)) {
            if (auto found = getTopItemWithinArea(*inner, area)) return found;
        }
        // A sprite group whose members gave nothing can itself be the top item.
        if (QvObject* object = hitObject(*this, member, area))
            return std::shared_ptr<QvObject>(members.sharedMemberAt(i), object);
    }
    return nullptr;
}

bool Interaction::isOverObject(QvObject& object, math::QvRect* area) {
    const auto hb = util::pooled(object.getHitbox(math::QvRect::get()));
    return area->x < hb->x + hb->width && hb->x < area->x + area->width && area->y < hb->y + hb->height &&
           hb->y < area->y + area->height;
}

bool Interaction::isOverSprite(QvSprite& sprite, math::QvRect* area) {
    if (area->width > 1 || area->height > 1) return isOverObject(sprite, area);
    // A click is tested where its release happened: the pointer may have moved on since.
    math::QvPoint* at = pointerJustReleased && releasedAt ? releasedAt : quorvanePointer;
    return at && sprite.pixelsOverlapPoint(at, 16, nullptr);
}

}  // namespace quorvane::system::debug::interaction
