#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/util/QvSignal1.h"

namespace quorvane::path {

/// The travel direction of a node path; toInt is the index step.
class QvPathDirection {
public:
    constexpr explicit QvPathDirection(bool forward) : _forward(forward) {}
    static const QvPathDirection FORWARD;
    static const QvPathDirection BACKWARD;

    constexpr int toInt() const { return _forward ? 1 : -1; }
    constexpr bool operator==(const QvPathDirection& other) const { return _forward == other._forward; }

private:
    bool _forward;
};
inline constexpr QvPathDirection QvPathDirection::FORWARD{true};
inline constexpr QvPathDirection QvPathDirection::BACKWARD{false};

/// What a node path does at an end of its list; any other value wraps around.
struct QvPathLoopKind {
    static constexpr int STOP_AT_END = 0;
    static constexpr int WRAP_AROUND = 16;
    static constexpr int TURN_AT_ENDS = 4096;
};

/// Walks a target through a list of nodes: on every update it asks whether the target reached the
/// node it heads for and, when it has, steps the indices by the loop kind and direction and fires
/// its signals. What a node is and how the target moves are the subclass's (isTargetAtNext,
/// updateTarget). Nodes are pooled and given back by destroy. The target is not owned.
template <class Node, class Target>
class QvTypedBasePath : public QvBasic {
public:
    using NodeList = std::vector<Node*>;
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

    virtual QvTypedBasePath& restart();
    /// Warns and changes nothing once finished.
    virtual void advance();
    virtual bool isTargetAtNext(double elapsed);
    virtual void updateTarget(double elapsed);

    QvTypedBasePath& startAt(int index);
    int getStartingNode() const;
    void nodeReached();
    void setNextIndex();

    int get_totalNodes() const { return nodes ? static_cast<int>(nodes->size()) : 0; }
    bool get_finished() const { return nextIndex < 0; }
    Node* get_current() const { return nodeAt(currentIndex); }
    Node* get_next() const { return nodeAt(nextIndex); }

    std::shared_ptr<NodeList> nodes;
    Target* target = nullptr;
    int loopType = QvPathLoopKind::WRAP_AROUND;
    QvPathDirection direction = QvPathDirection::FORWARD;
    std::shared_ptr<Signal> onEndReached;
    std::shared_ptr<Signal> onNodeReached;
    std::shared_ptr<Signal> onFinish;
    int currentIndex = -1;
    int nextIndex = -1;

protected:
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
