#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/util/QvSignal1.h"

namespace quorvane::path {

/// The travel direction of a node path; toInt is the index step.
class QvPathDirection {
public:
    /// True is FORWARD (towards higher indices); use the two constants rather than building one.
    constexpr explicit QvPathDirection(bool forward) : _forward(forward) {}
    /// From the first node towards the last; index step +1.
    static const QvPathDirection FORWARD;
    /// From the last node towards the first; index step -1.
    static const QvPathDirection BACKWARD;

    /// The index step of the direction: 1 forward, -1 backward.
    constexpr int toInt() const { return _forward ? 1 : -1; }
    /// Same direction.
    constexpr bool operator==(const QvPathDirection& other) const { return _forward == other._forward; }

private:
    bool _forward;
};
inline constexpr QvPathDirection QvPathDirection::FORWARD{true};
inline constexpr QvPathDirection QvPathDirection::BACKWARD{false};

/// What a node path does at an end of its list; any other value wraps around.
struct QvPathLoopKind {
    /// The path finishes at the end it travels to (nextIndex becomes -1).
    static constexpr int STOP_AT_END = 0;
    /// The path carries on from the other end in the same direction; the default.
    static constexpr int WRAP_AROUND = 16;
    /// The direction flips and the path comes back over the node before the end.
    static constexpr int TURN_AT_ENDS = 4096;
};

/// Walks a target through a list of nodes: on every update it asks whether the target reached the
/// node it heads for and, when it has, steps the indices by the loop kind and direction and fires
/// its signals. What a node is and how the target moves are the subclass's (isTargetAtNext,
/// updateTarget). Nodes are pooled and given back by destroy. The target is not owned.
template <class Node, class Target>
class QvTypedBasePath : public QvBasic {
public:
    /// The nodes in travel order; the path gives them back to their pool on destroy.
    using NodeList = std::vector<Node*>;
    /// A signal whose listeners get the path that fired it.
    using Signal = util::QvSignal1<QvTypedBasePath*>;

    /// Starts the path (through this class's restart) when it has nodes and a target.
    explicit QvTypedBasePath(std::shared_ptr<NodeList> nodes = nullptr, Target* target = nullptr,
                             QvPathDirection direction = QvPathDirection::FORWARD);

    /// Gives every node back to its pool, drops the list and the end listeners; the other signals
    /// keep theirs and the object stays in its container.
    void destroy() override;
    /// At most one node is reached per update; the target is not moved in the update that finishes.
    void update(double elapsed) override;
    /// The own cameras, else the container's, else the target's, else the default draw cameras.
    std::shared_ptr<QvCameraList> getCameras() override;

    /// Starts over from the starting node of the direction (getStartingNode), heading for the next one;
    /// starting on an end in the direction of travel reaches that end at once. Answers the path.
    virtual QvTypedBasePath& restart();
    /// Warns and changes nothing once finished.
    virtual void advance();
    /// Whether the target reaches the next node within this update of elapsed seconds; the base throws
    /// "isTargetAtNext is not implemented", so a subclass must override it.
    virtual bool isTargetAtNext(double elapsed);
    /// Moves the target towards the next node, once per update that does not finish the path; the base
    /// does nothing.
    virtual void updateTarget(double elapsed);

    /// Makes index the node last reached and computes the next one (which may fire onEndReached). The
    /// index is not checked: outside the list, current and usually next answer null. Answers the path.
    QvTypedBasePath& startAt(int index);
    /// Where restart begins: 0 going forward, totalNodes - 1 going backward.
    int getStartingNode() const;
    /// The arrival step update runs: advance, then onNodeReached, then onFinish if that finished the path.
    void nodeReached();
    /// Computes nextIndex from currentIndex, the direction and loopType, flipping the direction under
    /// TURN_AT_ENDS; fires onEndReached (after writing the index) when an end was reached.
    void setNextIndex();

    /// The number of nodes; 0 once destroyed.
    int get_totalNodes() const { return nodes ? static_cast<int>(nodes->size()) : 0; }
    /// True before the path is started and once it stopped at an end (nextIndex negative).
    bool get_finished() const { return nextIndex < 0; }
    /// The node last reached (the one the target is leaving); null when the index is outside the list.
    Node* get_current() const { return nodeAt(currentIndex); }
    /// The node the target heads for; null when finished or the index is outside the list.
    Node* get_next() const { return nodeAt(nextIndex); }

    /// The nodes, the constructor's list itself (not a copy); null after destroy.
    std::shared_ptr<NodeList> nodes;
    /// The object walked through the nodes, not owned; while null, update does nothing.
    Target* target = nullptr;
    /// A QvPathLoopKind value: what happens at an end; read at the next index step.
    int loopType = QvPathLoopKind::WRAP_AROUND;
    /// The travel direction; TURN_AT_ENDS flips it at the ends.
    QvPathDirection direction = QvPathDirection::FORWARD;
    /// Fired each time an end of the list is reached, also while starting; destroy removes its listeners.
    std::shared_ptr<Signal> onEndReached;
    /// Fired each time update finds the target at its next node, after the indices moved on.
    std::shared_ptr<Signal> onNodeReached;
    /// Fired when reaching a node leaves the path finished, after onNodeReached.
    std::shared_ptr<Signal> onFinish;
    /// Index of the node last reached; -1 until started, and kept once finished.
    int currentIndex = -1;
    /// Index of the node the target heads for; -1 until started and while finished.
    int nextIndex = -1;

protected:
    /// The node at index, or null when there is no list or the index is outside it.
    Node* nodeAt(int index) const {
        if (!nodes || index < 0 || index >= static_cast<int>(nodes->size())) return nullptr;
        return (*nodes)[static_cast<std::size_t>(index)];
    }
};

}  // namespace quorvane::path

namespace quorvane {
class QvObject;
}
namespace quorvane::math {
class QvBasePoint;
}
namespace quorvane::path {
extern template class QvTypedBasePath<math::QvBasePoint, QvObject>;
}
