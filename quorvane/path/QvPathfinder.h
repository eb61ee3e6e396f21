#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "quorvane/path/QvPathSimplifier.h"

namespace quorvane::tile {
class QvBaseTilemap;
}

namespace quorvane::path {

/// A list of map cell indices (row × widthInTiles + column).
using QvIndexList = std::vector<int>;

/// The diagonal policies of QvDiagonalPathfinder; any other value offers diagonals at cost 1.
struct QvDiagonalPolicy {
    /// Straight steps only; the finder's default.
    static constexpr int NO_DIAGONALS = 0;
    /// Diagonal steps offered, costing 1 like straight ones.
    static constexpr int DIAGONAL_COST_ONE = 1;
    /// Diagonal steps offered, costing 2; the tilemap's own findPath uses it unless told otherwise.
    static constexpr int DIAGONAL_COST_TWO = 2;
};

/// The working data of one search: per-cell distances and back-links, the cells that may no longer
/// be offered, and whether the end was reached. `excluded` is mirrored by a per-cell flag.
class QvTypedPathfinderData {
public:
    /// Search data for a map (not owned) between two cells: every distance and move -1 but the start's
    /// distance 0, and the start cell excluded. An index outside the map sets no cell.
    QvTypedPathfinderData(tile::QvBaseTilemap* map, int startIndex, int endIndex);
    virtual ~QvTypedPathfinderData() = default;

    /// The column of a cell: the index modulo widthInTiles; throws on a map without columns.
    int getX(int index) const;
    /// The row of a cell: the index divided by widthInTiles; throws on a map without columns.
    int getY(int index) const;
    /// Whether the cell may no longer be offered as a neighbour (expanded already).
    bool isExcluded(int index) const;
    /// Adds the cell to excluded; the search adds each wave's cells after the wave.
    void exclude(int index);
    /// Whether both the start and the end index are cells of the map; false without a map.
    bool hasValidStartEnd() const;
    /// The allowCollisions of the tile kind at the cell (0: passable); 0 outside the map, and for a kind
    /// with no tile object.
    int getTileCollisionsByIndex(int index) const;
    /// From the start cell to `index`; null when no wave reached it. The walk back takes at most
    /// one step per cell of the map.
    std::shared_ptr<QvIndexList> getPathIndicesTo(int index) const;
    /// The route from the start cell to the end cell; null when the end was not reached.
    std::shared_ptr<QvIndexList> getPathIndices() const { return getPathIndicesTo(endIndex); }
    /// Drops the map reference and every array; findPath and findPathIndices call it when done.
    void destroy();

    /// The cell the search starts from; -1 for a point off the map.
    int startIndex;
    /// The cell the search looks for; -1 for a point off the map.
    int endIndex;
    /// The map searched, not owned; tile kinds are read as the search runs. Null after destroy.
    tile::QvBaseTilemap* map;
    /// Per cell: the cost of the cheapest route found from the start; -1 unreached, 0 the start.
    std::vector<int> distances;
    /// Per cell: the cell it was reached from on that route; -1 unreached, and always -1 for the start.
    std::vector<int> moves;
    /// The cells expanded, in order: the start, then each wave's cells as they were relaxed (a cell
    /// relaxed twice in one wave is listed twice).
    std::vector<int> excluded;
    /// Whether the end cell has been reached; recomputed after every wave.
    bool foundEnd = false;

private:
    std::vector<char> _excludedFlags;
};

/// A breadth-first wave search over the cells of a tile map, one step a wave; which cells
/// neighbour a cell and what a step costs are the subclass's.
class QvTypedPathfinder {
public:
    /// Makes the search data of one search from (map, start index, end index), so that a finder can use
    /// its own data class.
    using DataFactory = std::function<std::shared_ptr<QvTypedPathfinderData>(tile::QvBaseTilemap*,
                                                                             int startIndex, int endIndex)>;

    /// A finder that makes its search data with the factory.
    explicit QvTypedPathfinder(DataFactory createData) : createData(std::move(createData)) {}
    virtual ~QvTypedPathfinder() = default;

    /// From the start point to the end point through cells that collide on no side, simplified
    /// (LINE when none is given): the first point is at the start point, the last at the end point.
    /// Null when there is no route. Weak start and end points go back to their pool. The caller owns
    /// the list and its pooled points (tile::QvBaseTilemap::findPath says how to give them back).
    std::shared_ptr<QvPointList> findPath(tile::QvBaseTilemap* map, math::QvBasePoint* start,
                                          math::QvBasePoint* end,
                                          const std::optional<QvPathSimplifier>& simplifier = std::nullopt);
    /// The cells of a route from the start cell to the end cell, both included; null when there is none.
    /// The search data is made and destroyed here.
    std::shared_ptr<QvIndexList> findPathIndices(tile::QvBaseTilemap* map, int startIndex, int endIndex);
    /// Runs the search on the caller's data, stopping at the end cell; the route's cells, or null when
    /// the end was not reached.
    std::shared_ptr<QvIndexList> findPathIndicesHelper(QvTypedPathfinderData& data);
    /// One new pooled point per index at its cell's centre; null for an index outside the map.
    std::shared_ptr<QvPointList> getPathPointsFromIndices(QvTypedPathfinderData& data,
                                                          const QvIndexList& indices);

    /// The stock simplifiers only remove points, and give them back to the pool.
    std::shared_ptr<QvPointList> simplifyPath(QvTypedPathfinderData& data,
                                              const std::shared_ptr<QvPointList>& points,
                                              const QvPathSimplifier& simplifier);
    /// Walking from the end, drops each point collinear with its neighbours or whose two neighbours share
    /// an x or a y; the data is not used.
    void simplifyLine(QvTypedPathfinderData& data, QvPointList& points);
    /// Drops each point while the point before it sees the one after it (the map's ray is clear).
    void simplifyRay(QvTypedPathfinderData& data, QvPointList& points);
    /// As simplifyRay, with the map's rayStep at that resolution; a map without rayStep throws.
    void simplifyRayStep(QvTypedPathfinderData& data, QvPointList& points, double resolution);
    /// As simplifyRay, with the rays between the four corners of a (width - 1) × (height - 1) box centred
    /// on each point, so that a body that size fits along the thinned path.
    void simplifyRayBox(QvTypedPathfinderData& data, QvPointList& points, double width, double height);

    /// The data belongs to the caller; null when the start or end is not a passable cell.
    std::shared_ptr<QvTypedPathfinderData> computePathData(tile::QvBaseTilemap* map, int startIndex,
                                                           int endIndex, bool stopAtEnd = true);
    /// The wave search on the data, one step a wave, stopping after the wave that reaches the end when
    /// stopAtEnd (else flooding every reachable cell); the same data, or null (data untouched) when the
    /// start or end is invalid or blocked.
    std::shared_ptr<QvTypedPathfinderData> compute(const std::shared_ptr<QvTypedPathfinderData>& data,
                                                   bool stopAtEnd = true);
    /// Fills `neighbors` (emptied first) with the cells a step may go to from `index`.
    virtual void getNeighbors(QvTypedPathfinderData& data, int index, QvIndexList& neighbors);
    /// The cost of a step between neighbours; the base throws, so a subclass must override it.
    virtual int getDistance(QvTypedPathfinderData& data, int from, int to);
    /// Whether the end cell has a move; a search whose end is its start never completes.
    bool isComplete(const QvTypedPathfinderData& data) const;
    /// Always true; the search does not ask it.
    bool isTileSolved(const QvTypedPathfinderData& data, int index) const;
    /// Whether the start and end are cells of the map and both passable; compute refuses the data otherwise.
    bool hasValidInitialData(const QvTypedPathfinderData& data) const;

    /// Makes each search's data; a search without it throws.
    DataFactory createData;

private:
    std::shared_ptr<QvTypedPathfinderData> makeData(tile::QvBaseTilemap* map, int startIndex, int endIndex);
};

/// Four straight neighbours and, unless the policy forbids them, four diagonal ones, each offered
/// only when both straight cells beside it were accepted (no corner is cut).
class QvDiagonalPathfinder : public QvTypedPathfinder {
public:
    /// A finder over plain search data, with a QvDiagonalPolicy value.
    explicit QvDiagonalPathfinder(int diagonalPolicy = QvDiagonalPolicy::NO_DIAGONALS);

    void getNeighbors(QvTypedPathfinderData& data, int index, QvIndexList& neighbors) override;
    /// 1 for a straight step; a diagonal step costs 2 under DIAGONAL_COST_TWO, else 1. Adjacency is
    /// not checked.
    int getDistance(QvTypedPathfinderData& data, int from, int to) override;
    /// The QvDirectionFlags of the sides on which the map goes on.
    int getInBoundDirections(const QvTypedPathfinderData& data, int index) const;
    /// Whether the cell is passable: its tile kind collides on no side.
    bool canGo(const QvTypedPathfinderData& data, int index) const;

    /// A QvDiagonalPolicy value; any other value offers diagonals at cost 1. May change between searches.
    int diagonalPolicy;
};

}  // namespace quorvane::path
