/*
 * Measures the outer edges of a sprite group and keeps account of the clip rectangles handed to
 * its members, working through the untyped group base. Registered resolvers let the base find a
 * sprite group's inner group, which the edge search uses to descend into nested groups. Clip
 * records pair a member with a rectangle, and the functions that give, forget and release them
 * share the caller's list.
 */
#include "quorvane/group/QvTypedSpriteGroup.h"

#include <limits>

namespace quorvane::group {

namespace {

// The protected hook of the typed group, set once for every sprite group.
struct Hook : QvTypedGroupBase {
    static void install(QvTypedGroupBase* (*resolve)(QvBasic*)) { innerGroupOf = resolve; }
};

// Built on first call, so a registration made from another file's static initialiser already finds
// a list.
std::vector<QvSpriteGroupSupport::Resolver>& resolvers() {
    static std::vector<QvSpriteGroupSupport::Resolver> list;
    return list;
}

// Resolvers are tried in the order of registration and the first non-null answer wins.
QvTypedGroupBase* resolveAny(QvBasic* basic) {
    for (QvSpriteGroupSupport::Resolver resolve : resolvers())
        if (QvTypedGroupBase* inner = resolve(basic)) return inner;
    return nullptr;
}

enum class Edge { MIN_X, MAX_X, MIN_Y, MAX_Y };

// Starts at the infinity that any finite value beats, and returns it unchanged for a null or
// memberless group. Sprites at x 10, width 20, and x 5, width 8, give a minimum of 5 and a maximum
// of 30.
double extreme(const QvTypedGroupBase* group, Edge edge) {
    const bool min = edge == Edge::MIN_X || edge == Edge::MIN_Y;
    double value = min ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    if (!group) return value;
    for (int i = 0; i < group->length; ++i) {
        // Sprite groups hold sprites only, so the member is an object.
        QvBasic* basic = group->memberAt(i);
        if (!basic) continue;
        auto* member = static_cast<QvObject*>(basic);
        double v;
        if (member->quorvaneType == QvBasic::SPRITEGROUP_KIND) {
            const QvTypedGroupBase* inner = QvTypedGroupBase::resolveGroup(member);
            const bool horizontal = edge == Edge::MIN_X || edge == Edge::MAX_X;
            // A nested group without members would answer an infinity, so its own position stands
            // in for both edges, as a point without size.
            v = QvSpriteGroupSupport::hasMember(inner) ? extreme(inner, edge)
                : horizontal                           ? member->x
                                                       : member->y;
        } else {
            switch (edge) {
                case Edge::MIN_X:
                    v = member->x;
                    break;
                case Edge::MAX_X:
                    v = member->x + member->get_width();
                    break;
                case Edge::MIN_Y:
                    v = member->y;
                    break;
                default:
                    v = member->y + member->get_height();
                    break;
            }
        }
        if (min ? v < value : v > value) value = v;
    }
    return value;
}

}  // namespace

// The length counts empty slots too, so it cannot tell whether a member is present.
bool QvSpriteGroupSupport::hasMember(const QvTypedGroupBase* group) {
    if (!group) return false;
    for (int i = 0; i < group->length; ++i)
        if (group->memberAt(i)) return true;
    return false;
}

double QvSpriteGroupSupport::minXHelper(const QvTypedGroupBase* group) { return extreme(group, Edge::MIN_X); }
double QvSpriteGroupSupport::maxXHelper(const QvTypedGroupBase* group) { return extreme(group, Edge::MAX_X); }
double QvSpriteGroupSupport::minYHelper(const QvTypedGroupBase* group) { return extreme(group, Edge::MIN_Y); }
double QvSpriteGroupSupport::maxYHelper(const QvTypedGroupBase* group) { return extreme(group, Edge::MAX_Y); }

void QvSpriteGroupSupport::registerResolver(Resolver resolver) {
    resolvers().push_back(resolver);
    Hook::install(&resolveAny);
}

void QvSpriteGroupSupport::giveClipRect(std::vector<ClipRecord>& records, QvSprite* member,
                                        math::QvRect* rect) {
    math::QvRect* old = nullptr;
    auto it = records.begin();
    for (; it != records.end(); ++it)
        if (it->member == member) break;
    // Noted before the setter runs, and only if the sprite still uses the recorded rectangle.
    if (it != records.end() && member->clipRect == it->rect) old = it->rect;
    member->set_clipRect(rect);
    if (it != records.end()) records.erase(it);
    // A null rectangle leaves the member without a record, and erasing the old one first keeps it
    // to one record at most.
    if (rect) records.push_back({member, rect});
    // The group made the rectangles it records: one replaced goes back to its pool.
    if (old && old != rect) old->put();
}

// Drops the record only: the sprite keeps its rectangle, and nothing goes back to the pool.
void QvSpriteGroupSupport::forget(std::vector<ClipRecord>& records, const QvSprite* member) {
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->member == member) {
            records.erase(it);
            return;
        }
    }
}

void QvSpriteGroupSupport::releaseAll(std::vector<ClipRecord>& records, const QvTypedGroupBase* group) {
    std::vector<ClipRecord> taken;
    // The caller's list is emptied first, so the loop walks a copy that later changes to that list
    // cannot disturb.
    taken.swap(records);
    for (const ClipRecord& record : taken) {
        // A sprite that left the group some other way may be gone or still use its rectangle.
        bool member = false;
        for (int i = 0; group && i < group->length && !member; ++i)
            member = group->memberAt(i) == record.member;
        // Up to here the recorded pointer is only compared, never followed; with a null group
        // every record is skipped.
        if (!member) continue;
        // Cleared before the rectangle is pooled, so the sprite does not keep pointing at one that
        // may be reused.
        if (record.member->clipRect == record.rect) record.member->set_clipRect(nullptr);
        record.rect->put();
    }
}

}  // namespace quorvane::group
