/*
 * Finds routes over a tilemap by spreading waves of cells from a start cell, then walks the
 * recorded moves back from the end and turns the cells into pooled points. All state of one search
 * lives in its data object: distances, the cell each cell was entered from, and the excluded
 * cells. The base class runs the search and the thinning, while a derived class supplies the
 * neighbours and step costs, as the diagonal finder does at the end. Data must be made first, then
 * computed, then read, and destroyed last, since destroying it empties what the other steps read.
 */
#include "quorvane/path/QvPathfinder.h"

#include <algorithm>

#include "quorvane/QvG.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvDroppedPoints.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/tile/QvBaseTilemap.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"

namespace quorvane::path {

using math::QvBasePoint;
using util::QvDirectionFlags;

namespace {
// Guards the divisions and remainders by the column count: a null map or a width of 0 throws here
// instead of dividing by zero.
int columnsOf(const tile::QvBaseTilemap* map) {
    int columns = map ? map->widthInTiles : 0;
    if (columns <= 0) throw runtime::Error("Cannot find the cell of an index on a map without columns.");
    return columns;
}

// Takes out the first entry that is this very point, and gives the point back to the pool unless
// the list still holds it elsewhere.
void removePoint(QvPointList& points, QvBasePoint* point) {
    auto found = std::find(points.begin(), points.end(), point);
    if (found == points.end()) return;
    points.erase(found);
    putUnlessHeld(point, &points);
}

// A scratch point that goes back to the pool however the simplifier ends.
util::QvPooledPtr<QvBasePoint> scratchPoint() { return util::pooled(QvBasePoint::get(0, 0)); }
}  // namespace

// --- QvTypedPathfinderData

QvTypedPathfinderData::QvTypedPathfinderData(tile::QvBaseTilemap* map, int startIndex, int endIndex)
    : startIndex(startIndex), endIndex(endIndex), map(map) {
    // A null map or one without tiles leaves all three arrays empty, and the range checks
    // elsewhere rely on their sizes. In distances and moves, -1 means not reached.
    std::size_t cells = map && map->totalTiles > 0 ? static_cast<std::size_t>(map->totalTiles) : 0;
    distances.assign(cells, -1);
    moves.assign(cells, -1);
    _excludedFlags.assign(cells, 0);
    // The start gets distance 0 but keeps -1 in moves, and that -1 is what ends the walk back in
    // getPathIndicesTo.
    if (startIndex >= 0 && static_cast<std::size_t>(startIndex) < cells) distances[startIndex] = 0;
    exclude(startIndex);
}

// Cells are numbered row by row: with 10 columns, index 23 is column 3, row 2.
int QvTypedPathfinderData::getX(int index) const { return index % columnsOf(map); }

int QvTypedPathfinderData::getY(int index) const { return index / columnsOf(map); }

// Cells on the map are answered from the flag array in constant time, which matters because the
// neighbour rule asks for every candidate. Only an index outside it needs the linear search
// through the list.
bool QvTypedPathfinderData::isExcluded(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _excludedFlags.size())
        return _excludedFlags[index] != 0;
    return std::find(excluded.begin(), excluded.end(), index) != excluded.end();
}

// Both records must be kept in step: the list takes every index, duplicates and out-of-range ones
// included, while the flag exists only for cells on the map.
void QvTypedPathfinderData::exclude(int index) {
    excluded.push_back(index);
    if (index >= 0 && static_cast<std::size_t>(index) < _excludedFlags.size()) _excludedFlags[index] = 1;
}

// The bound is the size of the map's tile data, not that of the search arrays, which follow
// totalTiles; compute therefore checks the start against the arrays again.
bool QvTypedPathfinderData::hasValidStartEnd() const {
    if (!map) return false;
    int cells = static_cast<int>(map->_data.size());
    return startIndex >= 0 && startIndex < cells && endIndex >= 0 && endIndex < cells;
}

// An index off the map also answers 0, the same as an open cell, so callers have to check bounds
// themselves.
int QvTypedPathfinderData::getTileCollisionsByIndex(int index) const {
    if (!map || index < 0 || static_cast<std::size_t>(index) >= map->_data.size()) return 0;
    int kind = map->_data[index];
    // A cell whose kind has no tile object collides on no side.
    if (kind < 0 || static_cast<std::size_t>(kind) >= map->_tileObjects.size() || !map->_tileObjects[kind])
        return 0;
    return map->_tileObjects[kind]->allowCollisions;
}

// Follows moves from the index back to the start, then reverses. With start 0, moves[1] = 0 and
// moves[5] = 1, the walk collects 5, 1, 0 and returns 0, 1, 5. A cell that was never entered gives
// null, and the start itself gives a list holding it twice, so a path has two ends even then.
std::shared_ptr<QvIndexList> QvTypedPathfinderData::getPathIndicesTo(int index) const {
    if (index == startIndex) return std::make_shared<QvIndexList>(QvIndexList{startIndex, index});
    auto inMoves = [this](int i) { return i >= 0 && static_cast<std::size_t>(i) < moves.size(); };
    if (!inMoves(index) || moves[index] == -1) return nullptr;
    auto path = std::make_shared<QvIndexList>();
    // Each cell is entered at most once on a sound walk, so more steps than cells means a loop.
    std::size_t steps = 0;
    for (int i = index; i != -1 && steps <= moves.size(); ++steps) {
        path->push_back(i);
        i = inMoves(i) ? moves[i] : -1;
    }
    std::reverse(path->begin(), path->end());
    // A walk that ends elsewhere is only logged; the list is still returned, so callers can't take
    // its front to be the start.
    if (path->empty() || path->front() != startIndex)
        QvG::log->error("getPathIndices ended up somewhere other than the start");
    return path;
}

void QvTypedPathfinderData::destroy() {
    map = nullptr;
    distances.clear();
    moves.clear();
    excluded.clear();
    _excludedFlags.clear();
}

// --- QvTypedPathfinder

std::shared_ptr<QvTypedPathfinderData> QvTypedPathfinder::makeData(tile::QvBaseTilemap* map, int startIndex,
                                                                   int endIndex) {
    // Callers dereference the result unchecked, so a missing factory or a null result has to stop
    // here.
    if (!createData) throw runtime::Error("The path finder has no search data factory.");
    auto data = createData(map, startIndex, endIndex);
    if (!data) throw runtime::Error("The path finder's search data factory made no data.");
    return data;
}

std::shared_ptr<QvPointList> QvTypedPathfinder::findPath(tile::QvBaseTilemap* map, QvBasePoint* start,
                                                         QvBasePoint* end,
                                                         const std::optional<QvPathSimplifier>& simplifier) {
    // The map and both points must not be null. The cells are looked up before anything is
    // released, as both points are read again further down.
    int startIndex = map->getMapIndexAt(start->x, start->y);
    int endIndex = map->getMapIndexAt(end->x, end->y);
    // The guard below is declared after this pointer and so runs before it is released, which
    // means destroy still has a live object. Data that the factory also keeps elsewhere is emptied
    // all the same.
    auto data = makeData(map, startIndex, endIndex);
    // The search data is spent however the search ends.
    const std::unique_ptr<QvTypedPathfinderData, void (*)(QvTypedPathfinderData*)> spent(
        data.get(), [](QvTypedPathfinderData* d) { d->destroy(); });
    std::shared_ptr<QvIndexList> cells = findPathIndicesHelper(*data);
    if (!cells) {
        // Both points are released once on either way out, with or without a path.
        start->putWeak();
        end->putWeak();
        return nullptr;
    }
    // From here the holder owns the new points, so an exception gives them back to the pool.
    util::QvPooledList held(getPathPointsFromIndices(*data, *cells));
    // The ends move from their cells' positions to the exact coordinates asked for. Each putWeak
    // must follow the copy, because a weak point may be recycled by it.
    held.get()->front()->set(start->x, start->y);
    start->putWeak();
    held.get()->back()->set(end->x, end->y);
    end->putWeak();
    // A simplifier that throws leaves the path's points to the holder.
    auto points = simplifyPath(*data, held.get(), simplifier.value_or(QvPathSimplifier::LINE));
    // Ownership passes to the caller. Without the release the holder would return to the pool
    // points that the result still uses.
    held.release();
    return points;
}

std::shared_ptr<QvIndexList> QvTypedPathfinder::findPathIndices(tile::QvBaseTilemap* map, int startIndex,
                                                                int endIndex) {
    auto data = makeData(map, startIndex, endIndex);
    auto result = findPathIndicesHelper(*data);
    data->destroy();
    return result;
}

// The outcome is read from the data, which compute fills in place, so its return value isn't
// needed. The lent pointer keeps nothing alive and must not be stored beyond this call.
std::shared_ptr<QvIndexList> QvTypedPathfinder::findPathIndicesHelper(QvTypedPathfinderData& data) {
    // compute takes the data shared; this one is the caller's, so it is lent without an owner.
    std::shared_ptr<QvTypedPathfinderData> lent(std::shared_ptr<QvTypedPathfinderData>(), &data);
    compute(lent);
    if (!data.foundEnd) return nullptr;
    return data.getPathIndicesTo(data.endIndex);
}

std::shared_ptr<QvPointList> QvTypedPathfinder::getPathPointsFromIndices(QvTypedPathfinderData& data,
                                                                         const QvIndexList& indices) {
    auto points = std::make_shared<QvPointList>();
    points->reserve(indices.size());
    tile::QvBaseTilemap* map = data.map;
    int columns = map ? map->widthInTiles : 0;
    for (int index : indices) {
        // A cell that can't be placed becomes a null entry instead of being skipped, so the points
        // stay in step with the indices.
        if (!map || columns <= 0 || index < 0 || static_cast<std::size_t>(index) >= map->_data.size()) {
            points->push_back(nullptr);
            continue;
        }
        points->push_back(QvBasePoint::get(map->getColumnPos(index % columns, true),
                                           map->getRowPos(index / columns, true)));
    }
    return points;
}

std::shared_ptr<QvPointList> QvTypedPathfinder::simplifyPath(QvTypedPathfinderData& data,
                                                             const std::shared_ptr<QvPointList>& points,
                                                             const QvPathSimplifier& simplifier) {
    if (std::holds_alternative<QvPathSimplifier::None>(simplifier.value)) return points;
    // Handled before the null check below, so a custom function can be given a null list and has
    // to cope with it.
    if (const auto* custom = std::get_if<QvPathSimplifier::Custom>(&simplifier.value)) {
        if (!custom->function) throw runtime::Error("Null Function Pointer");
        auto function = custom->function;
        std::shared_ptr<QvPointList> result = function(data, points);
        // The points the function dropped would belong to nobody: back to the pool with them.
        if (points && result != points) putDropped(*points, result.get());
        return result;
    }
    if (!points) return points;
    // These kinds edit the list in place, so the pointer returned is the one passed in. None and
    // Custom have already returned above.
    std::visit(
        [&](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, QvPathSimplifier::Line>) {
                simplifyLine(data, *points);
            } else if constexpr (std::is_same_v<K, QvPathSimplifier::Ray>) {
                simplifyRay(data, *points);
            } else if constexpr (std::is_same_v<K, QvPathSimplifier::RayStep>) {
                simplifyRayStep(data, *points, kind.resolution);
            } else if constexpr (std::is_same_v<K, QvPathSimplifier::RayBox>) {
                simplifyRayBox(data, *points, kind.width, kind.height);
            }
        },
        simplifier.value);
    return points;
}

// Compares dx/dy on both sides of each inner point. For (0,0), (16,16), (32,32) both are 1 and the
// middle one goes. On a level run such as (8,8), (24,8), (40,8) the divisions by zero give
// opposite infinities, so the shared y test is what drops it. The early return keeps size() - 2
// from wrapping, and going from the back means a removal doesn't shift the points still to be
// visited.
void QvTypedPathfinder::simplifyLine(QvTypedPathfinderData&, QvPointList& points) {
    if (points.size() < 3) return;
    for (std::size_t i = points.size() - 2; i >= 1; --i) {
        if (i + 1 >= points.size()) continue;
        QvBasePoint* prev = points[i - 1];
        QvBasePoint* cur = points[i];
        QvBasePoint* next = points[i + 1];
        double a = (cur->x - next->x) / (cur->y - next->y);
        double b = (cur->x - prev->x) / (cur->y - prev->y);
        if (a == b || prev->x == next->x || prev->y == next->y) removePoint(points, cur);
    }
}

// Greedy thinning: after a removal i stays put, so the same earlier point is tried against one
// further on. With A, B, C, D, if A sees C then B goes, and next A is tested against D to drop C.
// The first and last points are never candidates.
void QvTypedPathfinder::simplifyRay(QvTypedPathfinderData& data, QvPointList& points) {
    const auto scratch = scratchPoint();
    std::size_t i = 1;
    while (i + 1 < points.size()) {
        if (data.map->ray(points[i - 1], points[i + 1], scratch.get())) {
            removePoint(points, points[i]);
        } else {
            ++i;
        }
    }
}

void QvTypedPathfinder::simplifyRayStep(QvTypedPathfinderData& data, QvPointList& points, double resolution) {
    const auto scratch = scratchPoint();
    std::size_t i = 1;
    while (i + 1 < points.size()) {
        if (data.map->rayStep(points[i - 1], points[i + 1], scratch.get(), resolution)) {
            removePoint(points, points[i]);
        } else {
            ++i;
        }
    }
}

// Casts one ray per box corner between the two neighbours, with the box centred on each. For 16 by
// 16, w is 15 and hw 7.5, so the first ray runs 7.5 left of and above the centres. The moves are
// relative and go on to top right, bottom right and bottom left, so their order matters; the first
// blocked ray skips the rest and keeps the point.
void QvTypedPathfinder::simplifyRayBox(QvTypedPathfinderData& data, QvPointList& points, double width,
                                       double height) {
    const double w = width - 1;
    const double h = height - 1;
    const double hw = w * 0.5;
    const double hh = h * 0.5;
    const auto source = scratchPoint();
    const auto target = scratchPoint();
    if (points.size() <= 2) return;
    tile::QvBaseTilemap* map = data.map;
    auto move = [&](double dx, double dy) {
        source.get()->set(source.get()->x + dx, source.get()->y + dy);
        target.get()->set(target.get()->x + dx, target.get()->y + dy);
    };
    std::size_t i = 1;
    while (i + 1 < points.size()) {
        source.get()->set(points[i - 1]->x - hw, points[i - 1]->y - hh);
        target.get()->set(points[i + 1]->x - hw, points[i + 1]->y - hh);
        bool clear = map->ray(source.get(), target.get());
        if (clear) {
            move(w, 0);
            clear = map->ray(source.get(), target.get());
        }
        if (clear) {
            move(0, h);
            clear = map->ray(source.get(), target.get());
        }
        if (clear) {
            move(-w, 0);
            clear = map->ray(source.get(), target.get());
        }
        if (clear) {
            removePoint(points, points[i]);
        } else {
            ++i;
        }
    }
}

// Unlike findPath, this leaves the data undestroyed for the caller to read. With stopAtEnd false
// it holds distances for everything reachable, not just up to the end; an invalid start or end
// gives null.
std::shared_ptr<QvTypedPathfinderData> QvTypedPathfinder::computePathData(tile::QvBaseTilemap* map,
                                                                          int startIndex, int endIndex,
                                                                          bool stopAtEnd) {
    return compute(makeData(map, startIndex, endIndex), stopAtEnd);
}

std::shared_ptr<QvTypedPathfinderData> QvTypedPathfinder::compute(
    const std::shared_ptr<QvTypedPathfinderData>& data, bool stopAtEnd) {
    if (!data || !hasValidInitialData(*data)) return nullptr;
    const int cells = static_cast<int>(data->distances.size());
    if (data->startIndex >= cells) return nullptr;
    QvIndexList wave{data->startIndex};
    QvIndexList nextWave;
    // One buffer serves every cell and isn't cleared here, so a getNeighbors override has to empty
    // it first.
    QvIndexList neighbors;
    while (!wave.empty()) {
        nextWave.clear();
        for (std::size_t w = 0; w < wave.size(); ++w) {
            int cell = wave[w];
            getNeighbors(*data, cell, neighbors);
            int d = data->distances[cell];
            for (int n : neighbors) {
                // A neighbour rule that offers a cell outside the map offers nothing.
                if (n < 0 || n >= cells) continue;
                int m = data->distances[n];
                // A neighbour already as near as this cell can't gain from it, as long as step
                // costs aren't negative.
                if (m != -1 && d >= m) continue;
                int s = d + getDistance(*data, cell, n);
                // Only a strictly shorter route is recorded, so among equals the first found
                // stays. From d = 3, a step of 2 stores 5; another cell at 3 with a step of 1 then
                // lowers it to 4 and queues the cell a second time, which is harmless because the
                // repeat improves nothing.
                if (m != -1 && m <= s) continue;
                data->distances[n] = s;
                data->moves[n] = cell;
                nextWave.push_back(n);
            }
        }
        // Exclusion waits for the whole wave. Done on first contact, it would hide the cell from
        // the rest of the wave and lose a cheaper way in.
        for (int n : nextWave) data->exclude(n);
        // Checked between waves, so the end has the best distance its wave can offer before the
        // search stops.
        data->foundEnd = isComplete(*data);
        if (stopAtEnd && data->foundEnd) break;
        wave.swap(nextWave);
    }
    return data;
}

// Overrides fill the list with the cells that can be entered from the given one; compute drops
// those off the map.
void QvTypedPathfinder::getNeighbors(QvTypedPathfinderData&, int, QvIndexList&) {
    throw runtime::Error(
        "QvTilemapPathPolicy.getNeighbors should not be called, It must be overriden in derived classes");
}

int QvTypedPathfinder::getDistance(QvTypedPathfinderData&, int, int) {
    throw runtime::Error(
        "QvTilemapPathPolicy.getDistance should not be called, It must be overriden in derived classes");
}

// An entry in moves means some cell led to the end, so a route back exists.
bool QvTypedPathfinder::isComplete(const QvTypedPathfinderData& data) const {
    int end = data.endIndex;
    return end >= 0 && static_cast<std::size_t>(end) < data.moves.size() && data.moves[end] != -1;
}

bool QvTypedPathfinder::isTileSolved(const QvTypedPathfinderData&, int) const { return true; }

// Any colliding side on the start or end cell rules the search out, even if the other sides are
// open.
bool QvTypedPathfinder::hasValidInitialData(const QvTypedPathfinderData& data) const {
    return data.hasValidStartEnd() && data.getTileCollisionsByIndex(data.startIndex) == 0 &&
           data.getTileCollisionsByIndex(data.endIndex) == 0;
}

// --- QvDiagonalPathfinder

QvDiagonalPathfinder::QvDiagonalPathfinder(int diagonalPolicy)
    : QvTypedPathfinder([](tile::QvBaseTilemap* map, int startIndex, int endIndex) {
          // The plain data class is enough here, since this finder keeps nothing of its own per
          // search.
          return std::make_shared<QvTypedPathfinderData>(map, startIndex, endIndex);
      }),
      diagonalPolicy(diagonalPolicy) {}

// Needed because indices run on across rows: with 10 columns, cell 20 is in column 0, and 20 - 1
// is the last cell of the row above, not a neighbour.
int QvDiagonalPathfinder::getInBoundDirections(const QvTypedPathfinderData& data, int index) const {
    int column = data.getX(index);
    int row = data.getY(index);
    int flags = 0;
    if (column > 0) flags |= QvDirectionFlags::toInt(QvDirectionFlags::LEFT);
    if (column < data.map->widthInTiles - 1) flags |= QvDirectionFlags::toInt(QvDirectionFlags::RIGHT);
    if (row > 0) flags |= QvDirectionFlags::toInt(QvDirectionFlags::UP);
    if (row < data.map->heightInTiles - 1) flags |= QvDirectionFlags::toInt(QvDirectionFlags::DOWN);
    return flags;
}

bool QvDiagonalPathfinder::canGo(const QvTypedPathfinderData& data, int index) const {
    return data.getTileCollisionsByIndex(index) == 0;
}

void QvDiagonalPathfinder::getNeighbors(QvTypedPathfinderData& data, int index, QvIndexList& neighbors) {
    neighbors.clear();
    const int inBound = getInBoundDirections(data, index);
    const int w = data.map->widthInTiles;
    auto has = [inBound](QvDirectionFlags side) { return (inBound & QvDirectionFlags::toInt(side)) != 0; };
    auto offer = [&](bool condition, int cell) {
        // The condition goes first, so a cell beyond an edge is never looked up. The result is
        // true only if the cell was really added.
        if (!condition || data.isExcluded(cell) || !canGo(data, cell)) return false;
        neighbors.push_back(cell);
        return true;
    };
    bool up = offer(has(QvDirectionFlags::UP), index - w);
    bool down = offer(has(QvDirectionFlags::DOWN), index + w);
    bool left = offer(has(QvDirectionFlags::LEFT), index - 1);
    bool right = offer(has(QvDirectionFlags::RIGHT), index + 1);
    if (diagonalPolicy == QvDiagonalPolicy::NO_DIAGONALS) return;
    // A diagonal needs both of its sides to have been offered, so a route can't cut a wall's
    // corner. A side that is already excluded counts as closed too. With 10 columns, cell 23
    // offers 12 only after both 13 and 22.
    offer(up && left, index - w - 1);
    offer(up && right, index - w + 1);
    offer(down && left, index + w - 1);
    offer(down && right, index + w + 1);
}

// Expects adjacent cells. With 10 columns, 23 to 24 shares a row and costs 1, while 23 to 34
// shares neither row nor column, so it is diagonal and costs 2 under DIAGONAL_COST_TWO, otherwise
// 1.
int QvDiagonalPathfinder::getDistance(QvTypedPathfinderData& data, int from, int to) {
    if (diagonalPolicy == QvDiagonalPolicy::NO_DIAGONALS) return 1;
    int w = columnsOf(data.map);
    if (from % w == to % w) return 1;
    if (from / w == to / w) return 1;
    return diagonalPolicy == QvDiagonalPolicy::DIAGONAL_COST_TWO ? 2 : 1;
}

}  // namespace quorvane::path
