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
    static constexpr int ONE_WAY = 0;
    static constexpr int ONE_WAY_REVERSED = 1;
    static constexpr int CYCLE = 16;
    static constexpr int CYCLE_REVERSED = 256;
    static constexpr int BACK_AND_FORTH = 4096;
};

/// Which point of an object follows a path, as an offset from its top-left corner.
class QvPathAnchorMode {
public:
    struct TopLeft {};
    struct Center {};
    /// The sprite's origin; (0, 0) for any other object.
    struct Origin {};
    /// A fixed offset; the point is the caller's and must not be weak.
    struct Custom {
        math::QvBasePoint* offset = nullptr;
    };
    using Value = std::variant<TopLeft, Center, Origin, Custom>;

    static const QvPathAnchorMode TOP_LEFT;
    static const QvPathAnchorMode CENTER;
    static const QvPathAnchorMode ORIGIN;
    static QvPathAnchorMode CUSTOM(math::QvBasePoint* offset) { return QvPathAnchorMode(Custom{offset}); }

    explicit QvPathAnchorMode(Value value) : value(value) {}
    int index() const { return static_cast<int>(value.index()); }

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
    util::QvColor lineColor = static_cast<int>(0xFFFFFFFFu);
    util::QvColor nodeColor = static_cast<int>(0xFFFFFFFFu);
    util::QvColor startColor = static_cast<int>(0xFF008000u);
    util::QvColor endColor = static_cast<int>(0xFFFF0000u);
    int lineSize = 1;
    int nodeSize = 3;
    int startSize = 5;
    int endSize = 5;
};

/// Moves an object along points at a constant speed: it sets the object's velocity towards the
/// next point every update, places the object on a point when it arrives, and may turn it to its
/// heading. The object runs the path from its own update. Node points belong to the path (destroy
/// gives them to the pool, also when the list was shared) and must not be weak.
class QvPath : public QvTypedBasePath<math::QvBasePoint, QvObject> {
public:
    using Base = QvTypedBasePath<math::QvBasePoint, QvObject>;
    using Callback = runtime::Callback<void(QvPath&)>;

    /// Copies the list (the points are shared). Inactive until started.
    explicit QvPath(const std::shared_ptr<NodeList>& nodes = nullptr);

    /// A null list keeps the current nodes; the nodes a new list replaces go back to the pool. The
    /// path starts only when it has a node.
    QvPath& start(const std::shared_ptr<NodeList>& nodes = nullptr, double speed = 100,
                  int mode = QvPathMode::ONE_WAY, bool autoRotate = false, bool nodesAsReference = false);
    QvPath& restart() override;
    QvPath& setNode(int index);
    QvPath& setProperties(double speed = 100, int mode = QvPathMode::ONE_WAY, bool autoRotate = false);
    QvPath& reset();
    QvPath& cancel();
    void onEnd();

    QvPath& add(double x, double y);
    QvPath& addAt(double x, double y, int index);
    QvPath& addPoint(math::QvBasePoint* point, bool asReference = false);
    QvPath& addPointAt(math::QvBasePoint* point, int index, bool asReference = false);
    math::QvBasePoint* remove(math::QvBasePoint* point);
    /// Past the end, the last node goes back to the pool (the caller gets null, so none would own it).
    math::QvBasePoint* removeAt(int index);
    math::QvBasePoint* head() const;
    math::QvBasePoint* tail() const;

    bool isTargetAtNext(double elapsed) override;
    void updateTarget(double elapsed) override;
    void advance() override;
    void calculateVelocity(math::QvBasePoint* node, bool horizontalOnly, bool verticalOnly);
    math::QvBasePoint* computeCenter(math::QvBasePoint* point = nullptr);
    math::QvBasePoint* advancePath(bool snap = true);

    bool set_immovable(bool value);
    bool get_autoCenter() const { return centerMode.index() == 1; }
    bool set_autoCenter(bool value);
    int get_nodeIndex() const { return nextIndex; }
    int get__mode() const;
    int set__mode(int value);
    int get__inc() const { return direction.toInt(); }
    int set__inc(int value);
    QvObject* get_object() const { return target; }
    QvObject* set_object(QvObject* value) { return target = value; }

    /// Where the last updateTarget of any path put the anchor; calculateVelocity steers from it.
    static math::QvBasePoint* _point();

    double speed = 0;
    bool immovable = false;
    double angle = 0;
    QvPathAnchorMode centerMode = QvPathAnchorMode::CENTER;
    bool autoRotate = false;
    double angleOffset = 0;
    Callback onComplete;
    util::QvAxes axes = util::QvAxes::XY;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;

private:
    /// Places one axis of the object on the node, less the anchor's offset on that axis.
    void placeOn(math::QvBasePoint* node, bool onX);
};

}  // namespace quorvane::path
