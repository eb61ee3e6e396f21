/*
 * Steps a target through a node list by keeping two indices, the node last reached and the one
 * ahead, where a negative next index means finished. Each update asks the subclass whether the
 * target arrives; if so, nodeReached advances the indices and fires the signals, and updateTarget
 * then moves the target unless the path has finished. restart, startAt and advance set the current
 * index first, because setNextIndex works out the next one from it.
 */
#include "quorvane/path/QvBasePath.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::path {

template <class Node, class Target>
QvTypedBasePath<Node, Target>::QvTypedBasePath(std::shared_ptr<NodeList> nodes, Target* target,
                                               QvPathDirection direction)
    : nodes(std::move(nodes)),
      target(target),
      direction(direction),
      onEndReached(std::make_shared<Signal>()),
      onNodeReached(std::make_shared<Signal>()),
      onFinish(std::make_shared<Signal>()) {
    // The qualified call runs this class's restart, as a subclass is not yet constructed here; a
    // null target or an empty list leaves both indices at -1.
    if (this->nodes && !this->nodes->empty() && this->target) QvTypedBasePath::restart();
}

template <class Node, class Target>
QvTypedBasePath<Node, Target>& QvTypedBasePath<Node, Target>::restart() {
    currentIndex = getStartingNode();
    setNextIndex();
    return *this;
}

template <class Node, class Target>
QvTypedBasePath<Node, Target>& QvTypedBasePath<Node, Target>::startAt(int index) {
    currentIndex = index;
    setNextIndex();
    return *this;
}

template <class Node, class Target>
int QvTypedBasePath<Node, Target>::getStartingNode() const {
    return direction == QvPathDirection::FORWARD ? 0 : get_totalNodes() - 1;
}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::advance() {
    if (get_finished()) {
        QvG::log->warn("Cannot advance after path is finished");
        return;
    }
    currentIndex = nextIndex;
    setNextIndex();
}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::nodeReached() {
    // onEndReached fires inside advance, so it comes before onNodeReached. The finished state is
    // read after that dispatch, so a listener that restarts the path can keep onFinish from
    // firing.
    advance();
    onNodeReached->dispatch(this);
    if (get_finished()) onFinish->dispatch(this);
}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::setNextIndex() {
    const int n = get_totalNodes();
    const int last = n - 1;
    const int c = currentIndex;
    const bool forward = direction == QvPathDirection::FORWARD;
    if (c != last && c != 0) {
        // startAt takes any index; a 32-bit step from the ends of the range wraps.
        nextIndex = runtime::wrapAdd(c, direction.toInt());
        return;
    }
    if (c == 0 && c != last) {
        if (forward) {
            nextIndex = 1;
            return;
        }
        if (loopType == QvPathLoopKind::STOP_AT_END) {
            nextIndex = -1;
        } else if (loopType == QvPathLoopKind::TURN_AT_ENDS) {
            direction = QvPathDirection::FORWARD;
            nextIndex = 1;
        } else {
            nextIndex = last;
        }
        // The index and direction are already written, so a listener may restart the path without
        // having its indices overwritten afterwards.
        onEndReached->dispatch(this);
        return;
    }
    // c is the last node.
    if (forward) {
        if (loopType == QvPathLoopKind::STOP_AT_END) {
            nextIndex = -1;
        } else if (loopType == QvPathLoopKind::TURN_AT_ENDS) {
            // With four nodes, reaching index 3 forward sets the next index to 2, going backward.
            // With one node, n - 2 is -1, so the path finishes.
            direction = QvPathDirection::BACKWARD;
            nextIndex = n - 2;
        } else {
            nextIndex = 0;
        }
        onEndReached->dispatch(this);
        return;
    }
    if (c != 0) {
        nextIndex = c - 1;
        return;
    }
    // A single node, going backwards.
    if (loopType == QvPathLoopKind::STOP_AT_END) {
        nextIndex = -1;
    } else if (loopType == QvPathLoopKind::TURN_AT_ENDS) {
        direction = QvPathDirection::FORWARD;
        nextIndex = -1;
    } else {
        nextIndex = 0;
    }
    onEndReached->dispatch(this);
}

template <class Node, class Target>
bool QvTypedBasePath<Node, Target>::isTargetAtNext(double) {
    throw runtime::Error("isTargetAtNext is not implemented");
}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::updateTarget(double) {}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::update(double elapsed) {
    QvBasic::update(elapsed);
    if (get_finished() || !target || !nodes) return;
    if (isTargetAtNext(elapsed)) {
        nodeReached();
        // Arrival may have ended the path, and there is then no next node to steer to.
        if (get_finished()) return;
    }
    updateTarget(elapsed);
}

template <class Node, class Target>
void QvTypedBasePath<Node, Target>::destroy() {
    if (nodes) util::QvDestroyUtil::putArray(nodes.get());
    nodes = nullptr;
    onEndReached->removeAll();
}

template <class Node, class Target>
std::shared_ptr<QvCameraList> QvTypedBasePath<Node, Target>::getCameras() {
    if (_cameras) return _cameras;
    if (container) return container->containerCameras();
    if (target) return target->getCameras();
    return QvCamera::_defaultCameras;
}

// Pairs with the extern template in the header: the bodies live here, so another node and target
// pair needs its own line.
template class QvTypedBasePath<math::QvBasePoint, QvObject>;

}  // namespace quorvane::path
