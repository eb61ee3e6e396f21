/*
 * Drives an object along a list of points by setting its velocity on each update, judging arrival
 * from an anchor on the object rather than always from its corner. When the base update finds the
 * next node within reach, advance snaps the object onto it and steps the indices, and updateTarget
 * then steers for the node after it. updateTarget and calculateVelocity share one scratch point:
 * the first fills it with the anchor, the second reads it. restart sets the active flag; onEnd
 * clears it and gives the target back its saved immovable state.
 */
#include "quorvane/path/QvPath.h"

#include <algorithm>
#include <cmath>

#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvDroppedPoints.h"
#include "quorvane/util/QvPooled.h"

namespace quorvane::path {

using math::QvBasePoint;

const QvPathAnchorMode QvPathAnchorMode::TOP_LEFT{QvPathAnchorMode::TopLeft{}};
const QvPathAnchorMode QvPathAnchorMode::CENTER{QvPathAnchorMode::Center{}};
const QvPathAnchorMode QvPathAnchorMode::ORIGIN{QvPathAnchorMode::Origin{}};

namespace {
constexpr double PI = 3.141592653589793;
constexpr double EPSILON = 1e-7;

// The anchor offset of the mode on one axis, and whether the mode has one on that axis.
bool anchorOffset(const QvPathAnchorMode& mode, QvObject* object, bool onX, double& offset) {
    if (std::holds_alternative<QvPathAnchorMode::Center>(mode.value)) {
        offset = (onX ? object->get_width() : object->get_height()) * 0.5;
        return true;
    }
    if (std::holds_alternative<QvPathAnchorMode::Origin>(mode.value)) {
        auto* sprite = dynamic_cast<QvSprite*>(object);
        // A target that is no sprite has no origin, so its corner is what lands on the node;
        // computeAnchorOffset answers 0, 0 for the same case.
        if (!sprite) return false;
        offset = onX ? sprite->origin->x : sprite->origin->y;
        return true;
    }
    if (const auto* custom = std::get_if<QvPathAnchorMode::Custom>(&mode.value)) {
        if (!custom->offset) return false;
        offset = onX ? custom->offset->x : custom->offset->y;
        return true;
    }
    return false;
}
}  // namespace

namespace _QvPath {
QvBasePoint* AnchorTools::computeAnchorOffset(const QvPathAnchorMode& mode, QvObject* object,
                                              QvBasePoint* result) {
    if (!result) result = QvBasePoint::get();
    // A reused point still holds its last anchor, and the Custom branch adds to what is there, so
    // it has to start from zero.
    result->set(0, 0);
    if (std::holds_alternative<QvPathAnchorMode::Center>(mode.value)) {
        result->set(object->get_width() * 0.5, object->get_height() * 0.5);
    } else if (std::holds_alternative<QvPathAnchorMode::Origin>(mode.value)) {
        if (auto* sprite = dynamic_cast<QvSprite*>(object)) result->set(sprite->origin->x, sprite->origin->y);
    } else if (const auto* custom = std::get_if<QvPathAnchorMode::Custom>(&mode.value)) {
        if (custom->offset) result->addPoint(custom->offset);
    }
    return result;
}

QvBasePoint* AnchorTools::computeAnchor(const QvPathAnchorMode& mode, QvObject* object, QvBasePoint* result) {
    result = computeAnchorOffset(mode, object, result);
    // An object at 100, 50 sized 32 by 16 has its Center anchor at 116, 58.
    result->set(result->x + object->x, result->y + object->y);
    return result;
}
}  // namespace _QvPath

// Every path shares this point, so its value holds only until the next computeAnchor into it.
QvBasePoint* QvPath::_point() {
    // Taken once and kept for the program's life, like the other class-wide scratch points.
    static QvBasePoint* point = QvBasePoint::get();
    return point;
}

// Copies the list but not the points, so the path takes over the caller's points and destroy puts
// them back. The null target keeps the base constructor from starting the path.
QvPath::QvPath(const std::shared_ptr<NodeList>& nodes)
    : Base(nodes ? std::make_shared<NodeList>(*nodes) : std::make_shared<NodeList>(), nullptr,
           QvPathDirection::FORWARD) {
    set_active(false);
    // Runs at each end reached, so a looping path calls onComplete again on every lap or turn.
    onEndReached->add(Signal::Listener([this](Base*) {
        if (!onComplete) return;
        Callback callback = onComplete;  // the callback may replace itself
        callback(*this);
    }));
}

QvPath& QvPath::start(const std::shared_ptr<NodeList>& nodes, double speed, int mode, bool autoRotate,
                      bool nodesAsReference) {
    if (nodes && nodes != this->nodes) {
        // Holds the old list through the swap so it can be compared: going from A, B to B, C puts
        // only A back.
        auto replaced = this->nodes;
        this->nodes = nodesAsReference ? nodes : std::make_shared<NodeList>(*nodes);
        // The old nodes were the path's; those the new list does not hold would belong to nobody.
        if (replaced) putDropped(*replaced, this->nodes.get());
    } else if (nodes && !nodesAsReference) {
        // Passing the path's own list without nodesAsReference detaches it from other holders; the
        // points stay the same, so none is put back.
        this->nodes = std::make_shared<NodeList>(*nodes);
    }
    this->speed = std::fabs(speed);
    // The mode must be set before restart, which picks the first or last node by direction.
    set__mode(mode);
    this->autoRotate = autoRotate;
    if (get_totalNodes() > 0) restart();
    return *this;
}

QvPath& QvPath::restart() {
    Base::restart();
    // Written after the base restart, so it overrides an active flag changed by an onEndReached
    // listener during that call.
    set_active(get_totalNodes() > 0);
    return *this;
}

QvPath& QvPath::setNode(int index) {
    // The index counts as already reached: setNode(2) going forward through five nodes heads for
    // node 3. The target is not moved there, and the active flag is untouched.
    startAt(index);
    return *this;
}

QvPath& QvPath::setProperties(double speed, int mode, bool autoRotate) {
    this->speed = std::fabs(speed);
    // The next index is already computed, so a new mode takes effect at the following step, and a
    // finished path stays finished until restarted.
    set__mode(mode);
    this->autoRotate = autoRotate;
    return *this;
}

QvPath& QvPath::reset() {
    centerMode = QvPathAnchorMode::CENTER;
    return *this;
}

QvPath& QvPath::cancel() {
    // The nodes and indices are kept, so restart can run the path again.
    onEnd();
    if (target) target->velocity->set(0, 0);
    return *this;
}

void QvPath::onEnd() {
    set_active(false);
    if (_wasObjectImmovable && target) target->set_immovable(*_wasObjectImmovable);
    // Emptied so that a second onEnd cannot write a stale state over a later change to the target.
    _wasObjectImmovable.reset();
}

// --- node list

QvPath& QvPath::add(double x, double y) {
    if (!nodes) nodes = std::make_shared<NodeList>();
    nodes->push_back(QvBasePoint::get(x, y));
    return *this;
}

QvPath& QvPath::addAt(double x, double y, int index) {
    if (index < 0) return *this;
    if (!nodes) nodes = std::make_shared<NodeList>();
    // An index past the end appends: 9 in a three-node list inserts at 3. The path's indices are
    // not shifted, so inserting before the next node changes which node it heads for.
    std::size_t at = std::min(static_cast<std::size_t>(index), nodes->size());
    nodes->insert(nodes->begin() + static_cast<std::ptrdiff_t>(at), QvBasePoint::get(x, y));
    return *this;
}

QvPath& QvPath::addPoint(QvBasePoint* point, bool asReference) {
    if (!nodes) nodes = std::make_shared<NodeList>();
    // By reference the point becomes the path's and goes back to the pool with it; otherwise the
    // caller keeps its own and the path holds a pooled copy.
    nodes->push_back(asReference ? point : QvBasePoint::get(point->x, point->y));
    return *this;
}

QvPath& QvPath::addPointAt(QvBasePoint* point, int index, bool asReference) {
    if (index < 0) return *this;
    if (!nodes) nodes = std::make_shared<NodeList>();
    std::size_t at = std::min(static_cast<std::size_t>(index), nodes->size());
    nodes->insert(nodes->begin() + static_cast<std::ptrdiff_t>(at),
                  asReference ? point : QvBasePoint::get(point->x, point->y));
    return *this;
}

QvBasePoint* QvPath::remove(QvBasePoint* point) {
    if (!nodes) return nullptr;
    auto found = std::find(nodes->begin(), nodes->end(), point);
    if (found == nodes->end()) return nullptr;
    // Only the first match goes, and it is not put back: the caller owns it from here.
    nodes->erase(found);
    return point;
}

QvBasePoint* QvPath::removeAt(int index) {
    if (!nodes || nodes->empty()) return nullptr;
    int n = static_cast<int>(nodes->size());
    if (index >= n - 1) {
        QvBasePoint* last = nodes->back();
        nodes->pop_back();
        // The last node is the path's own and is not handed on: back to its pool.
        if (last) last->put();
        return nullptr;
    }
    // Counts back from the end, clamped to the first node: with five nodes -2 removes index 3 and
    // -9 index 0. Unlike an index at or past the end, -1 hands the last node to the caller.
    if (index < 0) index = std::max(0, n + index);
    QvBasePoint* removed = (*nodes)[static_cast<std::size_t>(index)];
    nodes->erase(nodes->begin() + index);
    return removed;
}

QvBasePoint* QvPath::head() const { return nodes && !nodes->empty() ? nodes->front() : nullptr; }

QvBasePoint* QvPath::tail() const { return nodes && !nodes->empty() ? nodes->back() : nullptr; }

// --- steering

bool QvPath::isTargetAtNext(double elapsed) {
    QvBasePoint* node = get_next();
    // A next index outside the list (an edited list, a bad setNode) is never reached.
    if (!node || !target) return false;
    const auto anchor =
        util::pooled(_QvPath::AnchorTools::computeAnchor(centerMode, target, QvBasePoint::get()));
    double dx = node->x - anchor->x;
    double dy = node->y - anchor->y;
    // The distance this update can cover. At speed 100 and 0.016 seconds it is 1.6, so a node 1.5
    // away is reached and one exactly 1.6 away is not; at speed 0 nothing is.
    double step = elapsed * speed;
    if (axes == util::QvAxes::X) return step > std::fabs(dx);
    if (axes == util::QvAxes::Y) return step > std::fabs(dy);
    return step > std::sqrt(dx * dx + dy * dy);
}

void QvPath::placeOn(QvBasePoint* node, bool onX) {
    if (onX) {
        target->set_x(node->x);
    } else {
        target->set_y(node->y);
    }
    double offset = 0;
    if (!anchorOffset(centerMode, target, onX, offset)) return;
    if (onX) {
        // With the node at x 100 and a centred target 32 wide, x goes to 100 and then 84, which
        // puts the centre on the node.
        target->set_x(target->x - offset);
    } else {
        target->set_y(target->y - offset);
    }
}

void QvPath::advance() {
    if (!get_finished() && target) {
        // The snap must precede the base step, which moves nextIndex on. It removes the remaining
        // gap on the steered axes, so errors do not build up from node to node.
        if (QvBasePoint* node = get_next()) {
            if (axes == util::QvAxes::X || axes == util::QvAxes::XY) placeOn(node, true);
            if (axes == util::QvAxes::Y || axes == util::QvAxes::XY) placeOn(node, false);
        }
    }
    Base::advance();
}

void QvPath::updateTarget(double) {
    if (!target) return;
    if (_firstUpdate) {
        if (immovable) {
            // Saved before it is overwritten, so that onEnd or set_immovable(false) can restore
            // it.
            _wasObjectImmovable = target->immovable;
            target->set_immovable(true);
        }
        _firstUpdate = false;
    }
    if (speed == 0) return;
    // Fills the scratch point that calculateVelocity reads, so this must come first.
    QvBasePoint* anchor = _QvPath::AnchorTools::computeAnchor(centerMode, target, _point());
    QvBasePoint* node = get_next();
    if (!node) return;
    if (std::fabs(anchor->x - node->x) <= EPSILON && std::fabs(anchor->y - node->y) <= EPSILON) {
        // On the node there is no direction to take; the angle from the last steering is kept.
        target->velocity->set(0, 0);
    } else {
        calculateVelocity(node, axes == util::QvAxes::X, axes == util::QvAxes::Y);
    }
    if (autoRotate) {
        // Any spin of the target's own would turn it away from the heading set below.
        target->angularVelocity = 0;
        target->angularAcceleration = 0;
        target->set_angle(angle + angleOffset);
    }
}

void QvPath::calculateVelocity(QvBasePoint* node, bool horizontalOnly, bool verticalOnly) {
    QvBasePoint* anchor = _point();
    QvBasePoint* velocity = target->velocity;
    if (horizontalOnly || anchor->y == node->y) {
        // Without horizontalOnly the nodes are level, so y is stopped; with it, the y velocity is
        // left alone.
        velocity->set_x(node->x > anchor->x ? speed : -speed);
        angle = velocity->x < 0 ? 180 : 0;
        if (!horizontalOnly) velocity->set_y(0);
    } else if (verticalOnly || anchor->x == node->x) {
        velocity->set_y(node->y > anchor->y ? speed : -speed);
        angle = velocity->y < 0 ? -90 : 90;
        if (!verticalOnly) velocity->set_x(0);
    } else {
        double vx = node->x - anchor->x;
        double vy = node->y - anchor->y;
        // For offsets 30 and 40 at speed 100 the velocity is 60, 80 and the angle about 53
        // degrees. Below this squared distance the raw offsets serve as the velocity.
        if (vx * vx + vy * vy >= 1.9999999999999997e-14) {
            double theta = std::atan2(vy, vx);
            vx = speed * std::cos(theta);
            vy = speed * std::sin(theta);
        }
        velocity->set(vx, vy);
        angle = std::atan2(velocity->y, velocity->x) * 180 / PI;
    }
}

QvBasePoint* QvPath::computeCenter(QvBasePoint* point) {
    return _QvPath::AnchorTools::computeAnchor(centerMode, target, point);
}

QvBasePoint* QvPath::advancePath(bool) {
    // Jumps the target to the next node without onNodeReached or onFinish, which only nodeReached
    // fires; onEndReached can still fire.
    advance();
    return get_current();
}

// --- properties

bool QvPath::set_immovable(bool value) {
    // Before the first update the value is only stored, and updateTarget applies it; on a running
    // path it reaches the target at once.
    if (!_firstUpdate && !get_finished() && value != immovable && target) {
        if (value) {
            _wasObjectImmovable = target->immovable;
            target->set_immovable(true);
        } else if (_wasObjectImmovable) {
            target->set_immovable(*_wasObjectImmovable);
            _wasObjectImmovable.reset();
        }
    }
    return immovable = value;
}

bool QvPath::set_autoCenter(bool value) {
    centerMode = value ? QvPathAnchorMode::CENTER : QvPathAnchorMode::TOP_LEFT;
    return value;
}

int QvPath::get__mode() const {
    bool forward = direction == QvPathDirection::FORWARD;
    switch (loopType) {
        case QvPathLoopKind::WRAP_AROUND:
            return forward ? QvPathMode::CYCLE : QvPathMode::CYCLE_REVERSED;
        case QvPathLoopKind::TURN_AT_ENDS:
            // The direction is lost here: both ways of travel read as the same mode.
            return QvPathMode::BACK_AND_FORTH;
        case QvPathLoopKind::STOP_AT_END:
            return forward ? QvPathMode::ONE_WAY : QvPathMode::ONE_WAY_REVERSED;
        default:
            return QvPathMode::ONE_WAY;
    }
}

int QvPath::set__mode(int value) {
    switch (value) {
        case QvPathMode::ONE_WAY:
            loopType = QvPathLoopKind::STOP_AT_END;
            direction = QvPathDirection::FORWARD;
            break;
        case QvPathMode::ONE_WAY_REVERSED:
            loopType = QvPathLoopKind::STOP_AT_END;
            direction = QvPathDirection::BACKWARD;
            break;
        case QvPathMode::CYCLE:
            loopType = QvPathLoopKind::WRAP_AROUND;
            direction = QvPathDirection::FORWARD;
            break;
        case QvPathMode::CYCLE_REVERSED:
            loopType = QvPathLoopKind::WRAP_AROUND;
            direction = QvPathDirection::BACKWARD;
            break;
        case QvPathMode::BACK_AND_FORTH:
            // The direction is kept, so after a backward mode a restart begins at the last node.
            loopType = QvPathLoopKind::TURN_AT_ENDS;
            break;
        // An unknown mode stops at the end and keeps the direction.
        default:
            loopType = QvPathLoopKind::STOP_AT_END;
            break;
    }
    return value;
}

int QvPath::set__inc(int value) {
    // Only the sign counts, with 0 as forward; the node already headed for stays.
    direction = value >= 0 ? QvPathDirection::FORWARD : QvPathDirection::BACKWARD;
    return value;
}

}  // namespace quorvane::path
