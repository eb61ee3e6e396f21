#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "runtime/Callback.h"

namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::path {

class QvTypedPathfinderData;

/// A list of pooled points; null stands for no list.
using QvPointList = std::vector<math::QvBasePoint*>;

/// How a found path is thinned before it is handed out.
class QvPathSimplifier {
public:
    /// What CUSTOM runs: it gets the search data (map, distances and moves still there) and the found
    /// points, and answers the list to hand out (another list, the same one, or null).
    using Function = runtime::Callback<std::shared_ptr<QvPointList>(QvTypedPathfinderData&,
                                                                    const std::shared_ptr<QvPointList>&)>;
    /// Keeps every point, one per cell crossed.
    struct None {};
    /// Drops points collinear with their neighbours, or whose two neighbours share an x or a y.
    struct Line {};
    /// Drops points that a line of sight skips.
    struct Ray {};
    /// Drops points that the map's stepped ray test, sampling at that resolution, skips.
    struct RayStep {
        /// Sampling step of the ray test, as the map's rayStep takes it.
        double resolution = 1;
    };
    /// Drops points that a box of that size skips.
    struct RayBox {
        /// Box width in pixels; the box tested is one pixel narrower, so touching a wall does not block it.
        double width = 0;
        /// Box height in pixels; the box tested is one pixel shorter.
        double height = 0;
    };
    /// The function's result replaces the list.
    struct Custom {
        /// Must be set: a null function throws "Null Function Pointer" when the path is simplified.
        Function function;
    };
    /// The simplifier's kind and arguments, in the order index reports.
    using Value = std::variant<None, Line, Ray, RayStep, RayBox, Custom>;

    /// Shared value: the path is handed out unthinned.
    static const QvPathSimplifier NONE;
    /// Shared value: drops straight-run points; what findPath uses when given none.
    static const QvPathSimplifier LINE;
    /// Shared value: drops points a line of sight over the map skips.
    static const QvPathSimplifier RAY;
    /// Line of sight by the map's stepped ray test at that resolution.
    static QvPathSimplifier RAY_STEP(double resolution);
    /// Line of sight for a box of width × height pixels: all four corner rays must be clear.
    static QvPathSimplifier RAY_BOX(double width, double height);
    /// The function's answer replaces the list; the points it leaves out go back to the pool.
    static QvPathSimplifier CUSTOM(Function function);

    /// Use the shared constants or the makers above rather than building one.
    explicit QvPathSimplifier(Value value);
    /// Copies and moves as the value does. Out of line, so that a header whose functions take an
    /// optional simplifier does not compile the variant's copies, moves and destruction.
    ///@{
    QvPathSimplifier(const QvPathSimplifier& other);
    QvPathSimplifier(QvPathSimplifier&& other) noexcept;
    QvPathSimplifier& operator=(const QvPathSimplifier& other);
    QvPathSimplifier& operator=(QvPathSimplifier&& other) noexcept;
    ~QvPathSimplifier();
    ///@}
    /// 0 NONE, 1 LINE, 2 RAY, 3 RAY_STEP, 4 RAY_BOX, 5 CUSTOM.
    int index() const { return static_cast<int>(value.index()); }

    /// The kind with its arguments.
    Value value;
};

}  // namespace quorvane::path
