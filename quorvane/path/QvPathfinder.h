#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/Callback.h"

namespace quorvane::tile {
class QvBaseTilemap;
}
namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::path {

class QvTypedPathfinderData;

/// A list of pooled points; null stands for no list.
using QvPointList = std::vector<math::QvBasePoint*>;
using QvIndexList = std::vector<int>;

/// How a found path is thinned before it is handed out.
class QvPathSimplifier {
public:
    using Function = runtime::Callback<std::shared_ptr<QvPointList>(QvTypedPathfinderData&,
                                                                    const std::shared_ptr<QvPointList>&)>;
    struct None {};
    /// Drops points collinear with their neighbours, or whose two neighbours share an x or a y.
    struct Line {};
    /// Drops points that a line of sight skips.
    struct Ray {};
    struct RayStep {
        double resolution = 1;
    };
    /// Drops points that a box of that size skips.
    struct RayBox {
        double width = 0;
        double height = 0;
    };
    /// The function's result replaces the list.
    struct Custom {
        Function function;
    };
    using Value = std::variant<None, Line, Ray, RayStep, RayBox, Custom>;

    static const QvPathSimplifier NONE;
    static const QvPathSimplifier LINE;
    static const QvPathSimplifier RAY;
    static QvPathSimplifier RAY_STEP(double resolution) { return QvPathSimplifier(RayStep{resolution}); }
    static QvPathSimplifier RAY_BOX(double width, double height) {
        return QvPathSimplifier(RayBox{width, height});
    }
    static QvPathSimplifier CUSTOM(Function function) {
        return QvPathSimplifier(Custom{std::move(function)});
    }

    explicit QvPathSimplifier(Value value) : value(std::move(value)) {}
    int index() const { return static_cast<int>(value.index()); }

    Value value;
};

/// The diagonal policies of QvDiagonalPathfinder; any other value offers diagonals at cost 1.
struct QvDiagonalPolicy {
    static constexpr int NO_DIAGONALS = 0;
    static constexpr int DIAGONAL_COST_ONE = 1;
    static constexpr int DIAGONAL_COST_TWO = 2;
};

/// The working data of one search: per-cell distances and back-links, the cells that may no longer
/// be offered, and whether the end was reached. `excluded` is mirrored by a per-cell flag.
class QvTypedPathfinderData {
public:
    QvTypedPathfinderData(tile::QvBaseTilemap* map, int startIndex, int endIndex);
    virtual ~QvTypedPathfinderData() = default;

    /// Both throw on a map without columns.
    int getX(int index) const;
    int getY(int index) const;
    bool isExcluded(int index) const;
    void exclude(int index);
    bool hasValidStartEnd() const;
    int getTileCollisionsByIndex(int index) const;
    /// From the start cell to `index`; null when no wave reached it. The walk back takes at most
    /// one step per cell of the map.
    std::shared_ptr<QvIndexList> getPathIndicesTo(int index) const;
    std::shared_ptr<QvIndexList> getPathIndices() const { return getPathIndicesTo(endIndex); }
    void destroy();

    int startIndex;
    int endIndex;
    tile::QvBaseTilemap* map;
    std::vector<int> distances;
    std::vector<int> moves;
    std::vector<int> excluded;
    bool foundEnd = false;

private:
    std::vector<char> _excludedFlags;
};

/// A breadth-first wave search over the cells of a tile map, one step a wave; which cells
/// neighbour a cell and what a step costs are the subclass's.
class QvTypedPathfinder {
public:
    using DataFactory = std::function<std::shared_ptr<QvTypedPathfinderData>(tile::QvBaseTilemap*,
                                                                             int startIndex, int endIndex)>;

    explicit QvTypedPathfinder(DataFactory createData) : createData(std::move(createData)) {}
    virtual ~QvTypedPathfinder() = default;

    /// From the start point to the end point through cells that collide on no side, simplified
    /// (LINE when none is given); null when there is no route. Weak start and end points go back to
    /// their pool. The caller owns the list and its points.
    std::shared_ptr<QvPointList> findPath(tile::QvBaseTilemap* map, math::QvBasePoint* start,
                                          math::QvBasePoint* end,
                                          const std::optional<QvPathSimplifier>& simplifier = std::nullopt);
    std::shared_ptr<QvIndexList> findPathIndices(tile::QvBaseTilemap* map, int startIndex, int endIndex);
    std::shared_ptr<QvIndexList> findPathIndicesHelper(QvTypedPathfinderData& data);
    /// One new pooled point per index at its cell's centre; null for an index outside the map.
    std::shared_ptr<QvPointList> getPathPointsFromIndices(QvTypedPathfinderData& data,
                                                          const QvIndexList& indices);

    /// The stock simplifiers only remove points, and give them back to the pool.
    std::shared_ptr<QvPointList> simplifyPath(QvTypedPathfinderData& data,
                                              const std::shared_ptr<QvPointList>& points,
                                              const QvPathSimplifier& simplifier);
    void simplifyLine(QvTypedPathfinderData& data, QvPointList& points);
    void simplifyRay(QvTypedPathfinderData& data, QvPointList& points);
    void simplifyRayStep(QvTypedPathfinderData& data, QvPointList& points, double resolution);
    void simplifyRayBox(QvTypedPathfinderData& data, QvPointList& points, double width, double height);

    /// The data belongs to the caller; null when the start or end is not a passable cell.
    std::shared_ptr<QvTypedPathfinderData> computePathData(tile::QvBaseTilemap* map, int startIndex,
                                                           int endIndex, bool stopAtEnd = true);
    std::shared_ptr<QvTypedPathfinderData> compute(const std::shared_ptr<QvTypedPathfinderData>& data,
                                                   bool stopAtEnd = true);
    /// Fills `neighbors` (emptied first) with the cells a step may go to from `index`.
    virtual void getNeighbors(QvTypedPathfinderData& data, int index, QvIndexList& neighbors);
    virtual int getDistance(QvTypedPathfinderData& data, int from, int to);
    bool isComplete(const QvTypedPathfinderData& data) const;
    bool isTileSolved(const QvTypedPathfinderData& data, int index) const;
    bool hasValidInitialData(const QvTypedPathfinderData& data) const;

    DataFactory createData;

private:
    std::shared_ptr<QvTypedPathfinderData> makeData(tile::QvBaseTilemap* map, int startIndex, int endIndex);
};

/// Four straight neighbours and, unless the policy forbids them, four diagonal ones, each offered
/// only when both straight cells beside it were accepted (no corner is cut).
class QvDiagonalPathfinder : public QvTypedPathfinder {
public:
    explicit QvDiagonalPathfinder(int diagonalPolicy = QvDiagonalPolicy::NO_DIAGONALS);

    void getNeighbors(QvTypedPathfinderData& data, int index, QvIndexList& neighbors) override;
    int getDistance(QvTypedPathfinderData& data, int from, int to) override;
    /// The QvDirectionFlags of the sides on which the map goes on.
    int getInBoundDirections(const QvTypedPathfinderData& data, int index) const;
    bool canGo(const QvTypedPathfinderData& data, int index) const;

    int diagonalPolicy;
};

}  // namespace quorvane::path
