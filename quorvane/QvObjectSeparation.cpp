// The separation statics of QvObject: the narrow phase of collisions.
#include <cmath>

#include "kit/geom/Rectangle.h"
#include "quorvane/QvObject.h"
#include "quorvane/tile/QvBaseTilemap.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "runtime/Error.h"

namespace quorvane {

using math::QvRect;
using util::QvDirectionFlags;

namespace {

// Both touching measures, for the touching-only pass.
bool updateTouchingFlagsBoth(QvObject* object1, QvObject* object2) {
    // Both axes are measured before they are combined. Calling them inside the || would skip Y
    // whenever X touches, and the Y touching flags would not be set.
    bool x = QvObject::computeOverlapX(object1, object2, false) != 0;
    bool y = QvObject::computeOverlapY(object1, object2, false) != 0;
    return x || y;
}

// What a per-tile call passes on; the tile callback captures only a pointer to it, so making the
// callback never allocates.
struct TileStep {
    // The side of the pair that is not being split into tiles. Each callback puts it back in its
    // own argument position.
    QvObject* other;
    QvObject::PairFunction func;
    math::QvPoint* position;
    bool isCollision;
};

// Signed depth of contact on one axis, 0 for none. It also sets the touching flags of both
// objects, so calling it is not a pure query. The sign tells the side: positive when object1 meets
// object2 from the lower coordinate, negative from the higher one, so moving object1 by -overlap
// parts them either way.
double computeOverlap(QvObject* object1, QvObject* object2, bool checkMaxOverlap, bool horizontal) {
    const double d1 = horizontal ? object1->x - object1->last->x : object1->y - object1->last->y;
    const double d2 = horizontal ? object2->x - object2->last->x : object2->y - object2->last->y;
    // Without relative movement on the axis no contact is reported, even for boxes that already
    // overlap, because neither side can be named as the one that hit.
    if (d1 == d2) return 0;

    const double p1 = horizontal ? object1->x : object1->y;
    const double p2 = horizontal ? object2->x : object2->y;
    const double s1 = horizontal ? object1->get_width() : object1->get_height();
    const double s2 = horizontal ? object2->get_width() : object2->get_height();

    // Swept boxes: the previous and current extent on the axis, the previous position across.
    using kit::geom::Rectangle;
    // The box starts at the lower of the old and new position and is longer by the distance moved.
    // An object of width 16 that went from x 6 to x 10 covers 6 to 26. When it moves back, the
    // current position is already the lower edge.
    const Rectangle rect1 =
        horizontal
            ? Rectangle(d1 > 0 ? p1 - d1 : p1, object1->last->y, s1 + std::abs(d1), object1->get_height())
            : Rectangle(object1->last->x, d1 > 0 ? p1 - d1 : p1, object1->get_width(), s1 + std::abs(d1));
    const Rectangle rect2 =
        horizontal
            ? Rectangle(d2 > 0 ? p2 - d2 : p2, object2->last->y, s2 + std::abs(d2), object2->get_height())
            : Rectangle(object2->last->x, d2 > 0 ? p2 - d2 : p2, object2->get_width(), s2 + std::abs(d2));
    // The comparisons are strict, so swept boxes that only share an edge do not meet.
    const bool swept = rect2.x + rect2.width > rect1.x && rect1.x + rect1.width > rect2.x &&
                       rect2.y + rect2.height > rect1.y && rect1.y + rect1.height > rect2.y;
    if (!swept) return 0;

    // The deepest overlap that this step's two moves can explain, plus a margin. With
    // checkMaxOverlap set, anything deeper is taken as no contact on this axis rather than
    // resolved with a large jump.
    const double maxOverlap = std::abs(d1) + std::abs(d2) + QvObject::SEPARATE_BIAS;
    const int forward1 = horizontal ? QvDirectionFlags::RIGHT : QvDirectionFlags::DOWN;
    const int backward1 = horizontal ? QvDirectionFlags::LEFT : QvDirectionFlags::UP;

    // object1 gains on object2 towards larger coordinates, so its right or bottom side meets the
    // left or top side of object2. With object1 at 10, width 16, and object2 at 24, the overlap is
    // 10 + 16 - 24 = 2.
    if (d1 > d2) {
        const double overlap = p1 + s1 - p2;
        if (checkMaxOverlap && overlap > maxOverlap) return 0;
        // Both facing sides must accept collisions. If either is closed, no flag is set and 0 is
        // returned, which lets one-way platforms work.
        if ((object1->allowCollisions & forward1) && (object2->allowCollisions & backward1)) {
            object1->touching |= forward1;
            object2->touching |= backward1;
            return overlap;
        }
        return 0;
    }
    if (d1 < d2) {
        // Mirrored case, with a negative result: object1 at 20 against object2 at 10, width 12,
        // gives 20 - 12 - 10 = -2.
        const double overlap = p1 - s2 - p2;
        if (checkMaxOverlap && -overlap > maxOverlap) return 0;
        if ((object1->allowCollisions & backward1) && (object2->allowCollisions & forward1)) {
            object1->touching |= backward1;
            object2->touching |= forward1;
            return overlap;
        }
        return 0;
    }
    // A delta that is not a number.
    return 0;
}

// Velocities a pair of masses that sum to 0 (or are not finite) would make non-finite; those are
// left as they were.
bool allFinite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The push and velocity response on one axis, then the collision drag along the other.
bool separateHelper(QvObject* object1, QvObject* object2, bool horizontal) {
    const double overlap = horizontal ? QvObject::computeOverlapX(object1, object2)
                                      : QvObject::computeOverlapY(object1, object2);
    if (overlap == 0) return false;

    // Taken before the push below, which changes the positions. The drag test at the end needs the
    // movement that caused the contact.
    const double delta1 = horizontal ? object1->x - object1->last->x : object1->y - object1->last->y;
    const double delta2 = horizontal ? object2->x - object2->last->x : object2->y - object2->last->y;
    const double vel1 = horizontal ? object1->velocity->x : object1->velocity->y;
    const double vel2 = horizontal ? object2->velocity->x : object2->velocity->y;

    auto move = [horizontal](QvObject* object, double by) {
        if (horizontal) {
            object->set_x(object->x + by);
        } else {
            object->set_y(object->y + by);
        }
    };
    auto setVelocity = [horizontal](QvObject* object, double value) {
        if (horizontal) {
            object->velocity->set_x(value);
        } else {
            object->velocity->set_y(value);
        }
    };

    // Both can move, so each takes half: an overlap of 2 moves object1 by -1 and object2 by +1.
    if (!object1->immovable && !object2->immovable) {
        move(object1, -overlap * 0.5);
        move(object2, overlap * 0.5);
        const double mass1 = object1->mass;
        const double mass2 = object2->mass;
        // Total momentum is shared out by mass, and elasticity adds the bounce. With equal masses
        // and velocities 100 and 0, elasticity 0 gives both 50, while elasticity 1 swaps them to 0
        // and 100.
        const double momentum = vel1 * mass1 + vel2 * mass2;
        const double newVel1 = ((mass2 * object1->elasticity) * (vel2 - vel1) + momentum) / (mass1 + mass2);
        const double newVel2 = ((mass1 * object2->elasticity) * (vel1 - vel2) + momentum) / (mass1 + mass2);
        if (allFinite(newVel1, newVel2)) {
            setVelocity(object1, newVel1);
            setVelocity(object2, newVel2);
        }
    } else if (!object1->immovable) {
        move(object1, -overlap);
        // Only object1 gives way, by the whole overlap. It takes the other's velocity minus its
        // own scaled by elasticity: 100 against a still wall with elasticity 0.5 becomes -50.
        setVelocity(object1, vel2 - vel1 * object1->elasticity);
    } else if (!object2->immovable) {
        move(object2, overlap);
        setVelocity(object2, vel1 - vel2 * object2->elasticity);
    }

    // Carried along the other axis by the object it meets.
    const int rule1 = horizontal ? object1->collisionYDrag : object1->collisionXDrag;
    const int rule2 = horizontal ? object2->collisionYDrag : object2->collisionXDrag;
    // The carried object moves by the carrier's whole displacement since its last position on the
    // other axis.
    auto carry = [horizontal](QvObject* object, QvObject* by) {
        if (horizontal) {
            object->set_y(object->y + (by->y - by->last->y));
        } else {
            object->set_x(object->x + (by->x - by->last->x));
        }
    };
    // Only the object that closes in towards larger coordinates is carried. On the vertical axis
    // that is the one landing on top, not the one hit from below, and at most one of the two is
    // carried.
    if (QvObject::allowCollisionDrag(rule1, object1, object2) && delta1 > delta2) {
        carry(object1, object2);
    } else if (QvObject::allowCollisionDrag(rule2, object2, object1) && delta2 > delta1) {
        carry(object2, object1);
    }
    return true;
}

// The overlap is given by the caller and split in half without looking at immovable. No touching
// flags are set here.
void legacySeparate(QvObject* object1, QvObject* object2, double overlap, bool horizontal) {
    const double mass1 = object1->mass;
    const double mass2 = object2->mass;
    const double vel1 = horizontal ? object1->velocity->x : object1->velocity->y;
    const double vel2 = horizontal ? object2->velocity->x : object2->velocity->y;
    if (horizontal) {
        object1->set_x(object1->x - overlap * 0.5);
        object2->set_x(object2->x + overlap * 0.5);
    } else {
        object1->set_y(object1->y - overlap * 0.5);
        object2->set_y(object2->y + overlap * 0.5);
    }
    // Each object receives the other's kinetic energy as a speed, with the other's direction. For
    // equal masses and velocities 100 and 0 this gives 0 and 100, averaging 50. Elasticity then
    // scales the distance from that average: 0 leaves both at 50, 1 keeps 0 and 100.
    double newVel1 = std::sqrt((vel2 * vel2 * mass2) / mass1) * (vel2 > 0 ? 1 : -1);
    double newVel2 = std::sqrt((vel1 * vel1 * mass1) / mass2) * (vel1 > 0 ? 1 : -1);
    const double average = (newVel1 + newVel2) * 0.5;
    newVel1 -= average;
    newVel2 -= average;
    const double result1 = average + newVel1 * object1->elasticity;
    const double result2 = average + newVel2 * object2->elasticity;
    // The positions have already been moved at this point; only the velocities stay as they were.
    if (!allFinite(result1, result2)) return;
    if (horizontal) {
        object1->velocity->set_x(result1);
        object2->velocity->set_x(result2);
    } else {
        object1->velocity->set_y(result1);
        object2->velocity->set_y(result2);
    }
}

}  // namespace

// Runs both axes even when X has separated. The Y pass sweeps at last->x, so the push made by the
// X pass does not hide a vertical contact.
bool QvObject::separate(QvObject* object1, QvObject* object2) {
    bool separatedX = separateX(object1, object2);
    bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool QvObject::separateX(QvObject* object1, QvObject* object2) {
    return processCheckTilemap(object1, object2, separateXHelper, nullptr, true);
}

bool QvObject::separateY(QvObject* object1, QvObject* object2) {
    return processCheckTilemap(object1, object2, separateYHelper, nullptr, true);
}

bool QvObject::separateXHelper(QvObject* object1, QvObject* object2) {
    return separateHelper(object1, object2, true);
}

bool QvObject::separateYHelper(QvObject* object1, QvObject* object2) {
    return separateHelper(object1, object2, false);
}

double QvObject::computeOverlapX(QvObject* object1, QvObject* object2, bool checkMaxOverlap) {
    return computeOverlap(object1, object2, checkMaxOverlap, true);
}

double QvObject::computeOverlapY(QvObject* object1, QvObject* object2, bool checkMaxOverlap) {
    return computeOverlap(object1, object2, checkMaxOverlap, false);
}

// object1 is the one that would be carried and object2 the carrier, which must be active and
// moving by itself. For DRAG_FROM_HEAVIER equal masses do not drag unless the carrier is
// immovable.
bool QvObject::allowCollisionDrag(int type, QvObject* object1, QvObject* object2) {
    if (!object2->active || !object2->moves) return false;
    switch (type) {
        case CollisionDragRule::DRAG_ALWAYS:
            return true;
        case CollisionDragRule::DRAG_FROM_IMMOVABLE:
            return object2->immovable;
        case CollisionDragRule::DRAG_FROM_HEAVIER:
            return object2->immovable || object2->mass > object1->mass;
        default:
            return false;
    }
}

// Calls func on a plain pair, or on each tile that a tilemap hands to the callback. Argument order
// is kept throughout, since the sign of the overlap and the sides flagged depend on it. With two
// tilemaps, object1 is split first and the recursion then splits object2.
bool QvObject::processCheckTilemap(QvObject* object1, QvObject* object2, PairFunction func,
                                   math::QvPoint* position, bool isCollision) {
    // Nothing could be pushed, so the work is skipped. Touching-only calls pass false and still
    // flag immovable pairs.
    if (isCollision && object1->immovable && object2->immovable) return false;

    if (object1->quorvaneType == TILEMAP_KIND) {
        if (auto* tilemap = dynamic_cast<tile::QvBaseTilemap*>(object1)) {
            // Lives on this stack frame and is captured by reference, so the callback must not be
            // kept after overlapsWithCallback returns.
            TileStep step{object2, func, position, isCollision};
            return tilemap->overlapsWithCallback(
                object2,
                [&step](QvObject* tile, QvObject*) {
                    return processCheckTilemap(tile, step.other, step.func, step.position, step.isCollision);
                },
                false, position);
        }
    } else if (object2->quorvaneType == TILEMAP_KIND) {
        if (auto* tilemap = dynamic_cast<tile::QvBaseTilemap*>(object2)) {
            TileStep step{object1, func, position, isCollision};
            return tilemap->overlapsWithCallback(
                object1,
                [&step](QvObject* tile, QvObject*) {
                    // The tile goes second here because the tilemap was object2.
                    return processCheckTilemap(step.other, tile, step.func, step.position, step.isCollision);
                },
                false, position);
        }
    }
    if (!func) throw runtime::Error("Null function reference");
    return func(object1, object2);
}

// Flags contacts without moving anything. The maximum overlap is not applied, so deep overlaps
// count too.
bool QvObject::updateTouchingFlags(QvObject* object1, QvObject* object2) {
    return processCheckTilemap(object1, object2, updateTouchingFlagsBoth, nullptr, false);
}

bool QvObject::updateTouchingFlagsX(QvObject* object1, QvObject* object2) {
    return processCheckTilemap(object1, object2, updateTouchingFlagsXHelper, nullptr, false);
}

bool QvObject::updateTouchingFlagsY(QvObject* object1, QvObject* object2) {
    return processCheckTilemap(object1, object2, updateTouchingFlagsYHelper, nullptr, false);
}

bool QvObject::updateTouchingFlagsXHelper(QvObject* object1, QvObject* object2) {
    return computeOverlapX(object1, object2, false) != 0;
}

bool QvObject::updateTouchingFlagsYHelper(QvObject* object1, QvObject* object2) {
    return computeOverlapY(object1, object2, false) != 0;
}

// The overlap is signed as computeOverlapX returns it: positive pushes object1 to the left and
// object2 to the right.
void QvObject::legacySeparateX(QvObject* object1, QvObject* object2, double overlap) {
    legacySeparate(object1, object2, overlap, true);
}

void QvObject::legacySeparateY(QvObject* object1, QvObject* object2, double overlap) {
    legacySeparate(object1, object2, overlap, false);
}

}  // namespace quorvane
