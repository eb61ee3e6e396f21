#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "quorvane/path/QvBasePath.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Callback.h"

namespace quorvane {
class QvObject;
}
namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::path {

/// A loop kind and a direction read and written as one value.
struct QvPathMode {
    /// Forward, finishing at the last node.
    static constexpr int ONE_WAY = 0;
    /// Backward, finishing at the first node.
    static constexpr int ONE_WAY_REVERSED = 1;
    /// Forward, going on from the first node after the last; what a new path reads.
    static constexpr int CYCLE = 16;
    /// Backward, going on from the last node after the first.
    static constexpr int CYCLE_REVERSED = 256;
    /// Turning at both ends without end; writing it keeps the current direction.
    static constexpr int BACK_AND_FORTH = 4096;
};

/// Which point of an object follows a path, as an offset from its top-left corner.
class QvPathAnchorMode {
public:
    /// The object's own (x, y): no offset.
    struct TopLeft {};
    /// Half the object's width and height.
    struct Center {};
    /// The sprite's origin; (0, 0) for any other object.
    struct Origin {};
    /// A fixed offset; the point is the caller's and must not be weak.
    struct Custom {
        /// Added to the object's (x, y); null means no offset.
        math::QvBasePoint* offset = nullptr;
    };
    /// The mode's kind, in the order index reports.
    using Value = std::variant<TopLeft, Center, Origin, Custom>;

    /// Shared mode value: the top-left corner follows the path.
    static const QvPathAnchorMode TOP_LEFT;
    /// Shared mode value: the centre follows the path; the default.
    static const QvPathAnchorMode CENTER;
    /// Shared mode value: a sprite's origin follows the path (a plain object's top-left corner).
    static const QvPathAnchorMode ORIGIN;
    /// A mode whose offset from the top-left corner is the given point, read at each use (not copied).
    static QvPathAnchorMode CUSTOM(math::QvBasePoint* offset) { return QvPathAnchorMode(Custom{offset}); }

    /// Use the shared constants or CUSTOM rather than building one.
    explicit QvPathAnchorMode(Value value) : value(value) {}
    /// 0 top-left, 1 centre, 2 origin, 3 custom.
    int index() const { return static_cast<int>(value.index()); }

    /// The mode itself; a Custom holds its offset point.
    Value value;
};

namespace _QvPath {
struct AnchorTools {
    /// Into `result`, or a new pooled point when none is given.
    static math::QvBasePoint* computeAnchorOffset(const QvPathAnchorMode& mode, QvObject* object,
                                                  math::QvBasePoint* result = nullptr);
    static math::QvBasePoint* computeAnchor(const QvPathAnchorMode& mode, QvObject* object,
                                            math::QvBasePoint* result = nullptr);
};
}  // namespace _QvPath

/// Drawing settings for a path; nothing in the path classes reads them.
struct QvPathDrawData {
    /// Colour of the lines between nodes.
    util::QvColor lineColor = static_cast<int>(0xFFFFFFFFu);
    /// Colour of the inner nodes.
    util::QvColor nodeColor = static_cast<int>(0xFFFFFFFFu);
    /// Colour of the first node.
    util::QvColor startColor = static_cast<int>(0xFF008000u);
    /// Colour of the last node.
    util::QvColor endColor = static_cast<int>(0xFFFF0000u);
    /// Line thickness in pixels.
    int lineSize = 1;
    /// Side of an inner node's mark in pixels.
    int nodeSize = 3;
    /// Side of the first node's mark in pixels.
    int startSize = 5;
    /// Side of the last node's mark in pixels.
    int endSize = 5;
};

/// Moves an object along points at a constant speed: it sets the object's velocity towards the
/// next point every update, places the object on a point when it arrives, and may turn it to its
/// heading. The object runs the path from its own update. Node points belong to the path (destroy
/// gives them to the pool, also when the list was shared) and must not be weak.
class QvPath : public QvTypedBasePath<math::QvBasePoint, QvObject> {
public:
    /// The node walker this path specialises to points and objects.
    using Base = QvTypedBasePath<math::QvBasePoint, QvObject>;
    /// What onComplete holds.
    using Callback = runtime::Callback<void(QvPath&)>;

    /// Copies the list (the points are shared). Inactive until started.
    explicit QvPath(const std::shared_ptr<NodeList>& nodes = nullptr);

    /// A null list keeps the current nodes; the nodes a new list replaces go back to the pool. The
    /// path starts only when it has a node.
    QvPath& start(const std::shared_ptr<NodeList>& nodes = nullptr, double speed = 100,
                  int mode = QvPathMode::ONE_WAY, bool autoRotate = false, bool nodesAsReference = false);
    /// The base restart, then active exactly when the path has a node.
    QvPath& restart() override;
    /// Jumps to a node as startAt does (the index must be valid); active is left as it is.
    QvPath& setNode(int index);
    /// Sets speed (its absolute value, pixels per second), the QvPathMode and autoRotate, as start does,
    /// without touching the nodes or restarting.
    QvPath& setProperties(double speed = 100, int mode = QvPathMode::ONE_WAY, bool autoRotate = false);
    /// Puts centerMode back to CENTER; nothing else.
    QvPath& reset();
    /// Stops the path (onEnd) and the object (velocity 0, 0).
    QvPath& cancel();
    /// Deactivates the path and gives the object back the immovable flag the path replaced.
    void onEnd();

    /// Appends a new pooled point (x, y). None of the list edits move the indices.
    QvPath& add(double x, double y);
    /// Inserts a new pooled point (x, y) at index, or appends past the end; a negative index does nothing.
    QvPath& addAt(double x, double y, int index);
    /// Appends the point itself when asReference (it becomes the path's), else a pooled copy.
    QvPath& addPoint(math::QvBasePoint* point, bool asReference = false);
    /// Inserts the point or a pooled copy as addPoint does, at index as addAt does.
    QvPath& addPointAt(math::QvBasePoint* point, int index, bool asReference = false);
    /// Takes that very point (by identity) off the list and hands it to the caller; null when absent.
    math::QvBasePoint* remove(math::QvBasePoint* point);
    /// Past the end, the last node goes back to the pool (the caller gets null, so none would own it).
    math::QvBasePoint* removeAt(int index);
    /// The first node; null for an empty list.
    math::QvBasePoint* head() const;
    /// The last node; null for an empty list.
    math::QvBasePoint* tail() const;

    /// Whether elapsed × speed strictly passes the next node from the anchor, measured along axes
    /// (X or Y alone, else the straight distance); false when there is no next node or no object.
    bool isTargetAtNext(double elapsed) override;
    /// Sets the object's velocity towards the next node (zero once the anchor is within 1e-7 of it) and,
    /// with autoRotate, its angle; a speed of 0 leaves the object alone.
    void updateTarget(double elapsed) override;
    /// Places the object's anchor on the next node along axes, then steps the indices.
    void advance() override;
    /// Sets the object's velocity to speed towards the node, from the anchor the last updateTarget of
    /// any path stored, and angle to its heading in degrees; an axis-aligned step uses no trigonometry.
    void calculateVelocity(math::QvBasePoint* node, bool horizontalOnly, bool verticalOnly);
    /// The object's anchor under centerMode, written into point or into a new pooled point; needs an object.
    math::QvBasePoint* computeCenter(math::QvBasePoint* point = nullptr);
    /// Kept for old callers: advance, then the node last reached (null if none); snap has no effect.
    math::QvBasePoint* advancePath(bool snap = true);

    /// With an object and the path not finished, true makes the object immovable (remembering its own
    /// flag) and false gives that flag back; otherwise the value is only stored.
    bool set_immovable(bool value);
    /// Whether centerMode is CENTER.
    bool get_autoCenter() const { return centerMode.index() == 1; }
    /// True sets centerMode to CENTER, false to TOP_LEFT.
    bool set_autoCenter(bool value);
    /// The index of the node being approached (nextIndex).
    int get_nodeIndex() const { return nextIndex; }
    /// The loop kind and direction as a QvPathMode value; an unknown loop kind reads ONE_WAY.
    int get__mode() const;
    /// Sets the loop kind and direction from a QvPathMode value; any other value stops at the end and
    /// keeps the direction.
    int set__mode(int value);
    /// The index step: 1 forward, -1 backward.
    int get__inc() const { return direction.toInt(); }
    /// A value of 0 or more sets FORWARD, a negative one BACKWARD.
    int set__inc(int value);
    /// The object that follows the path, or null; the object's set_path sets it.
    QvObject* get_object() const { return target; }
    /// Sets the object that follows the path, not owned.
    QvObject* set_object(QvObject* value) { return target = value; }

    /// Where the last updateTarget of any path put the anchor; calculateVelocity steers from it.
    static math::QvBasePoint* _point();

    /// Travel speed in pixels per second; 0 until start or setProperties, and 0 never moves nor arrives.
    double speed = 0;
    /// Keep the object immovable while the path runs; write it through set_immovable.
    bool immovable = false;
    /// Heading of the last velocity computed, in degrees (0 right, 90 down, 180 left, -90 up).
    double angle = 0;
    /// Which point of the object follows the path.
    QvPathAnchorMode centerMode = QvPathAnchorMode::CENTER;
    /// Turn the object to angle + angleOffset every update (its angular motion stopped).
    bool autoRotate = false;
    /// Degrees added to angle when autoRotate turns the object, for art not drawn facing right.
    double angleOffset = 0;
    /// Called with the path each time an end of the list is reached, before onEndReached's other
    /// listeners; may be null.
    Callback onComplete;
    /// The axes the path steers, tests arrival on and places the object along: X, Y or XY.
    util::QvAxes axes = util::QvAxes::XY;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;

private:
    /// Places one axis of the object on the node, less the anchor's offset on that axis.
    void placeOn(math::QvBasePoint* node, bool onX);
};

}  // namespace quorvane::path
