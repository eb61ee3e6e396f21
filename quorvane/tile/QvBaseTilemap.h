#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "quorvane/QvObject.h"
#include "quorvane/path/QvPathSimplifier.h"  // findPath's simplifier: a call naming one, or none, compiles with this header
#include "quorvane/system/QvGraphicAsset.h"
#include "runtime/Callback.h"

namespace quorvane::graphics::frames {
class QvFramesCollection;
}
namespace quorvane::path {
class QvDiagonalPathfinder;
class QvTypedPathfinder;
class QvTypedPathfinderData;
}  // namespace quorvane::path

namespace quorvane::tile {

class QvTile;

/// How tile indices are chosen from the walls around each cell: OFF keeps the map's, AUTO and ALT pick from
/// 16 edge tiles, FULL from 47.
enum class QvTilemapAutoTiling { OFF = 0, AUTO = 1, ALT = 2, FULL = 3 };

/// How a ray came into a cell: across one side (a direction flag) or by starting inside it.
struct QvRayEdge {
    /// The side crossed, a direction flag.
    int side = 0;
    /// Same side.
    friend bool operator==(const QvRayEdge&, const QvRayEdge&) = default;
};
/// The ray started inside the cell.
struct QvRayStart {
    /// Always equal: a start carries nothing.
    friend bool operator==(const QvRayStart&, const QvRayStart&) = default;
};
/// How a ray came into a cell.
using QvRayEntry = std::variant<QvRayEdge, QvRayStart>;
/// A ray's entry across a side. Out of line, as STOPPED.
QvRayEntry EDGE(int side);
/// A ray's entry by starting in the cell.
inline constexpr QvRayStart START{};

/// The ray stopped in a cell, at a point.
struct QvRayStopped {
    /// The cell it stopped in.
    int mapIndex = -1;
    /// Where it stopped.
    double x = 0;
    /// Where it stopped.
    double y = 0;
    /// How it came into the cell.
    QvRayEntry entry;
    /// Same cell, point and entry.
    friend bool operator==(const QvRayStopped&, const QvRayStopped&) = default;
};
/// The ray reached its end.
struct QvRayEnd {
    /// Always equal: an end carries nothing.
    friend bool operator==(const QvRayEnd&, const QvRayEnd&) = default;
};
/// Where a ray went: stopped in a cell, or to its end.
using QvRayResult = std::variant<QvRayStopped, QvRayEnd>;
/// A ray result that stopped in a cell. Out of line, so that a file including a tilemap does not
/// compile the result's variant.
QvRayResult STOPPED(int mapIndex, double x, double y, QvRayEntry entry);
/// A ray result that reached its end.
inline constexpr QvRayEnd END{};

/// A tile graphic as the loaders take it: a frame collection, or anything the bitmap cache adds.
struct QvTileGraphic {
    /// No graphic.
    QvTileGraphic() = default;
    /// No graphic.
    QvTileGraphic(std::nullptr_t) {}
    /// The tiles of a frames collection.
    QvTileGraphic(std::shared_ptr<graphics::frames::QvFramesCollection> frames);
    /// A graphic asset, cut into tiles.
    QvTileGraphic(system::QvGraphicAsset asset);
    /// An image asset by id, cut into tiles.
    QvTileGraphic(const char* id);
    /// An image asset by id, cut into tiles.
    QvTileGraphic(std::string id);
    /// A cached graphic, cut into tiles.
    QvTileGraphic(const std::shared_ptr<graphics::QvGraphic>& graphic);
    /// A bitmap, cut into tiles.
    QvTileGraphic(const std::shared_ptr<kit::display::BitmapData>& bitmap);
    /// A bitmap class, made and cut into tiles.
    QvTileGraphic(const runtime::Class& bitmapClass);

    /// The tiles, when given as frames.
    std::shared_ptr<graphics::frames::QvFramesCollection> frames;
    /// The graphic, when given as one.
    system::QvGraphicAsset asset;
};

/// A non-owning view of a callable, so that the tile walks wrap their steps without allocating.
template <class>
class QvFunctionRef;
/// The view for a call signature R(A...); copy it freely, it owns nothing.
template <class R, class... A>
class QvFunctionRef<R(A...)> {
public:
    template <class F>
    /// Refers to a callable that outlives the view.
    QvFunctionRef(F& f)
        : object_(&f),
          call_([](void* o, A... a) -> R { return (*static_cast<F*>(o))(std::forward<A>(a)...); }) {}
    /// Calls the callable.
    R operator()(A... a) const { return call_(object_, std::forward<A>(a)...); }

private:
    void* object_;
    R (*call_)(void*, A...);
};

namespace _QvBaseTilemap {
/// Counts from start towards end, one step at a time, end included when inclusive.
class AmbiIntIterator {
public:
    /// The integers from start to end, counting up or down.
    AmbiIntIterator(int start, int end, bool inclusive = true);
    /// The integers from start to end, counting up or down.
    static AmbiIntIterator iter(int start, int end, bool inclusive = true) {
        return AmbiIntIterator(start, end, inclusive);
    }
    /// Whether an integer is left.
    bool hasNext() const { return iterator < count; }
    /// The next integer.
    int next() { return start + (iterator++) * step; }

    int start;
    long long iterator = 0;
    int step;

private:
    long long count;
};
}  // namespace _QvBaseTilemap

/// The tile grid: a flat row-major list of tile indices with loading, auto-tiling, cell access,
/// tile properties, overlap walks and rays. Everything that needs the tile graphic is left to the
/// renderable subclass; those operations throw here.
class QvBaseTilemap : public QvObject {
    QV_OBJECT
    /// A test of a tile.
    using TileFilter = runtime::Callback<bool(QvTile*)>;
    /// Called with a tile.
    using TileFunction = runtime::Callback<void(QvTile*)>;
    /// Decides whether a tile and an object count as overlapping.
    using ProcessCallback = runtime::Callback<bool(QvTile*, QvObject*)>;
    /// Told of an object touching a tile.
    using TileCallback = runtime::Callback<void(QvTile*, QvObject*)>;
    /// A test of a cell on a ray: its index, its tile, how the ray came in.
    using RayPredicate = runtime::Callback<bool(int, QvTile*, const QvRayEntry&)>;
    /// Called with each cell on a ray.
    using RayFunction = runtime::Callback<void(int, QvTile*, const QvRayEntry&)>;
    /// A test of a cell on a row or column: its index and tile.
    using LinePredicate = runtime::Callback<bool(int, QvTile*)>;
    /// Called with each cell on a row or column.
    using LineFunction = runtime::Callback<void(int, QvTile*)>;
    /// A random number in [0, 1), for randomized indices.
    using RandomFunction = std::function<double()>;
    /// A list of pooled points.
    using PointList = std::vector<math::QvPoint*>;

    /// The full auto-tiling table: tile number = sum - offsetAutoTile[sum] + 1.
    static const std::vector<int> offsetAutoTile;
    /// Shared by every tilemap; the policy set by the last user stays.
    static std::shared_ptr<path::QvDiagonalPathfinder> diagonalPathfinder;

    ~QvBaseTilemap() override;

    void destroy() override;

    // --- abstract operations (the renderable tilemap implements them)
    /// Brings a tile index's drawing up to date.
    virtual void updateTile(int index);
    /// Cuts the graphic into tiles of a size.
    virtual void cacheGraphics(int tileWidth, int tileHeight, const QvTileGraphic& graphic);
    /// Makes a tile object for each tile index.
    virtual void initTileObjects();
    /// Brings the whole map's drawing up to date.
    virtual void updateMap();
    /// The map's size from its tiles.
    virtual void computeDimensions();
    /// A tile's width, scale included.
    virtual double getTileWidth() const { return 0; }
    /// A tile's height, scale included.
    virtual double getTileHeight() const { return 0; }
    /// Whether a line between two points crosses no solid tile, in steps of a set resolution; fills the point
    /// it was stopped at.
    virtual bool rayStep(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr,
                         double resolution = 1);
    /// Whether an object overlaps some tile the filter accepts.
    virtual bool isOverlappingTile(QvObject* object, const TileFilter& filter = {},
                                   math::QvPoint* position = nullptr);
    /// Calls a function with every tile an object overlaps; answers whether there was one.
    virtual bool forEachOverlappingTile(QvObject* object, const TileFunction& function,
                                        math::QvPoint* position = nullptr);
    /// Whether an object overlaps solid tiles, each offered to the callback (separated, when it is a
    /// collision).
    virtual bool objectOverlapsTiles(QvObject* object, const ProcessCallback& callback = {},
                                     math::QvPoint* position = nullptr, bool isCollision = true);
    /// Makes every camera redraw the map.
    virtual void setDirty(bool dirty = true);
    /// The common end of the loaders: tiles, indices, drawing.
    virtual void loadMapHelper(const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                               std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                               int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// The tile of a cell, turned as the cell says.
    virtual QvTile* orientTile(QvTile* tile, int mapIndex);
    /// The map's area in the world.
    virtual math::QvRect* getBounds(math::QvRect* bounds = nullptr);

    // --- loading (each returns this tilemap)
    /// Loads the map from a list of tile indices, widthInTiles a row; indices from drawIndex on are drawn and
    /// from collideIndex on solid.
    QvBaseTilemap* loadMapFromArray(const std::vector<int>& mapData, int widthInTiles, int heightInTiles,
                                    const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                                    std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                    int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// loadMapFromArray from a list of rows.
    QvBaseTilemap* loadMapFrom2DArray(const std::vector<std::vector<int>>& mapData,
                                      const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                                      std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                      int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// The text itself, or the name of a text asset.
    QvBaseTilemap* loadMapFromCSV(const std::string& mapData, const QvTileGraphic& tileGraphic,
                                  int tileWidth = 0, int tileHeight = 0,
                                  std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                  int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// Loads the map from a picture: each pixel's colour, found in the colour map, is a cell's tile index.
    QvBaseTilemap* loadMap32FromGraphic(const runtime::Dynamic& mapGraphic, int scale,
                                        const std::vector<int>& colorMap, const QvTileGraphic& tileGraphic,
                                        int tileWidth = 0, int tileHeight = 0,
                                        std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                        int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// Finishes a load once the tiles are cut.
    void postGraphicLoad();
    /// Draws chosen tile indices in place of others (randomly among choices, when given).
    void setCustomTileMappings(std::optional<std::vector<int>> mappings,
                               std::optional<std::vector<int>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int>>> randomChoices = std::nullopt,
                               RandomFunction randomLambda = nullptr);
    /// Applies the custom tile mapping to the map.
    void applyCustomRemap();
    /// Applies the random choices of the custom mapping.
    void randomizeIndices();

    // --- auto-tiling
    /// Picks a cell's tile from the walls around it (AUTO and ALT).
    void autoTile(int index);
    /// Picks a cell's tile from the walls around it (FULL).
    void autoTileFull(int index);
    /// Picks every cell's tile by the auto-tiling.
    void applyAutoTile();
    /// Picks a cell's tile again after a change next to it.
    void updateTileWithAutoTile(int index);

    // --- locating cells
    /// The column under a world x (-1 outside, unless bound to the map).
    int getColumnAt(double worldX, bool bind = false) const;
    /// The row under a world y (-1 outside, unless bound to the map).
    int getRowAt(double worldY, bool bind = false) const;
    /// Whether a world x is over the map.
    bool columnExistsAt(double worldX) const;
    /// Whether a world y is over the map.
    bool rowExistsAt(double worldY) const;
    /// Whether a world point is over the map.
    bool tileExistsAt(double worldX, double worldY) const;
    /// The cell under a world point, -1 outside.
    int getMapIndexAt(double worldX, double worldY) const;
    /// The cell under a world point, -1 outside.
    int getTileIndexByCoords(math::QvPoint* point) const;
    /// A cell's column.
    int getColumn(int mapIndex) const;
    /// A cell's row.
    int getRow(int mapIndex) const;
    /// A column's world x, its left edge or centre.
    double getColumnPos(int column, bool midpoint = false) const;
    /// A row's world y, its top edge or centre.
    double getRowPos(int row, bool midpoint = false) const;
    /// The world x of the column under a world x.
    double getColumnPosAt(double worldX, bool midpoint = false) const;
    /// The world y of the row under a world y.
    double getRowPosAt(double worldY, bool midpoint = false) const;
    /// The world position of the cell under a world point.
    math::QvPoint* getTilePosAt(double worldX, double worldY, bool midpoint = false,
                                math::QvPoint* result = nullptr) const;
    /// A cell's world position, its corner or centre.
    math::QvPoint* getTileCoordsByIndex(int mapIndex, bool midpoint = true) const;

    // --- reading cells
    /// The tile index in a cell.
    int getTileByIndex(int mapIndex) const;
    /// The tile index at a column and row.
    int getTile(int column, int row) const;
    /// The tile index under a world point, -1 outside.
    int getTileIndexAt(double worldX, double worldY) const;
    /// Every cell holding a tile index.
    std::vector<int> getAllMapIndices(int tileIndex) const;
    /// Every cell holding a tile index; none when there is none.
    std::optional<std::vector<int>> getTileInstances(int tileIndex) const;
    /// Calls a function with every cell holding a tile index.
    void forEachMapIndex(int tileIndex, const runtime::Callback<void(int)>& function) const;
    /// The world positions of every cell holding a tile index.
    PointList getAllTilePos(int tileIndex, bool midpoint = false) const;
    /// The sides (QvDirectionFlags) on which a cell's tile collides.
    int getTileCollisions(int mapIndex) const;
    /// The tile indices of every cell (simple: 1 for solid, 0 for not).
    std::vector<int> getData(bool simple = false) const;

    // --- writing cells (true when a cell was written)
    /// setTileByIndex without the auto-tiling of the neighbours.
    bool setTileHelper(int mapIndex, int tileIndex, bool redraw = true);
    /// Puts a tile index in a cell (and redraws it); false outside the map.
    bool setTileByIndex(int mapIndex, int tileIndex, bool redraw = true);
    /// Puts a tile index at a column and row (and redraws it); false outside the map.
    bool setTile(int column, int row, int tileIndex, bool redraw = true);
    /// Puts a tile index in the cell under a world point; false outside the map.
    bool setTileIndexAt(double worldX, double worldY, int tileIndex, bool redraw = true);
    /// Sets the collision sides, callback and the kinds of object told of a touch for a range of tile
    /// indices.
    void setTileProperties(int tileIndex, int allowCollisions = 0x1111, const TileCallback& callback = {},
                           const runtime::Class* filter = nullptr, std::optional<int> range = 1);

    // --- path finding
    /// The shared pathfinder for a diagonal policy.
    path::QvDiagonalPathfinder* getDiagonalPathfinder(int diagonalPolicy);
    /// The points of a path between two world points over the open cells, simplified by LINE: the
    /// first is the start point itself, the last the end point itself, those between the middles of
    /// cells along the way (those the simplifier keeps). Null when there is none: a point outside the
    /// map or on a colliding tile, both in one cell, or no way through. The points are pooled and the
    /// caller's: put each back (`point->put()`) when done with it, or hand the list to a path
    /// (path::QvPath's start), which then owns them. A weak start or end point goes back to its pool.
    std::shared_ptr<PointList> findPath(math::QvPoint* start, math::QvPoint* end);
    /// findPath simplified as given (by LINE when none), for a diagonal policy; its points are the
    /// caller's as findPath's are. As in `map->findPath(start, end, std::nullopt, 1)` (LINE) or
    /// `map->findPath(start, end, path::QvPathSimplifier::RAY)`.
    std::shared_ptr<PointList> findPath(math::QvPoint* start, math::QvPoint* end,
                                        const std::optional<path::QvPathSimplifier>& simplifier,
                                        int diagonalPolicy = 2);
    /// findPath with a pathfinder of your own.
    std::shared_ptr<PointList> findPathCustom(path::QvTypedPathfinder& pathfinder, math::QvPoint* start,
                                              math::QvPoint* end);
    /// findPathCustom simplified as given (by LINE when none).
    std::shared_ptr<PointList> findPathCustom(path::QvTypedPathfinder& pathfinder, math::QvPoint* start,
                                              math::QvPoint* end,
                                              const std::optional<path::QvPathSimplifier>& simplifier);
    /// The distances and route between two cells.
    std::shared_ptr<path::QvTypedPathfinderData> computePathData(int startIndex, int endIndex,
                                                                 int diagonalPolicy = 2,
                                                                 bool stopAtEnd = true);
    /// Each open cell's distance from the start, in steps; none when the end cannot be reached.
    std::optional<std::vector<int>> computePathDistance(int startIndex, int endIndex, int diagonalPolicy = 2,
                                                        bool stopAtEnd = true);

    // --- overlap and collision
    /// The separation's entry point: the collision walk with (tile, object), or (object, tile) swapped.
    virtual bool overlapsWithCallback(QvObject* object,
                                      const std::function<bool(QvObject*, QvObject*)>& callback,
                                      bool flipCallbackParams = false, math::QvPoint* position = nullptr);
    /// Whether an object, or a member of a group, overlaps a solid tile.
    bool overlaps(QvBasic* objectOrGroup, bool inScreenSpace = false, QvCamera* camera = nullptr) override;
    /// overlaps as if the map stood at (x, y).
    bool overlapsAt(double x, double y, QvBasic* objectOrGroup, bool inScreenSpace = false,
                    QvCamera* camera = nullptr) override;
    /// Whether a world point is in a solid tile.
    bool overlapsPoint(math::QvPoint* point, bool inScreenSpace = false, QvCamera* camera = nullptr) override;
    /// One member's test of overlaps (a group's walk calls it).
    bool tilemapOverlapsCallback(QvBasic* objectOrGroup, double x = 0, double y = 0,
                                 bool inScreenSpace = false, QvCamera* camera = nullptr);
    /// One member's test of overlapsAt (a group's walk calls it).
    bool tilemapOverlapsAtCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace,
                                   QvCamera* camera);
    /// Whether the tile under a world point collides.
    bool tileAtPointAllowsCollisions(math::QvPoint* point) const;

    // --- rays and line walks
    /// Whether the line between two points crosses no solid tile; fills the point it was stopped at.
    virtual bool ray(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    /// Where a line between two points stops at a solid tile (from the side it faces, when checkDirection),
    /// or its end.
    QvRayResult rayAdvanced(math::QvPoint* start, math::QvPoint* end, bool checkDirection = true);
    /// The test rayAdvanced uses.
    RayPredicate checkRayDirHelper(math::QvPoint* start, math::QvPoint* end, bool checkDirection);
    /// The first cell on a line the test accepts, or the end.
    QvRayResult findInRay(math::QvPoint* start, math::QvPoint* end, const RayPredicate& predicate);
    /// The first cell on a line the test accepts, -1 when none.
    int findIndexInRay(math::QvPoint* start, math::QvPoint* end, const RayPredicate& predicate);
    /// Calls a function with every cell on a line, in order.
    void forEachInRay(math::QvPoint* start, math::QvPoint* end, const RayFunction& function);
    /// Where a line enters the map.
    math::QvPoint* calcRayEntry(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    /// Where a line leaves the map.
    math::QvPoint* calcRayExit(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    /// Where a line crosses a cell.
    std::optional<QvRayResult> calcRayResult(int mapIndex, const QvRayEntry& entry, double m, double b,
                                             math::QvPoint* start);
    /// The first cell of a column between two rows the test accepts, -1 when none.
    int findIndexInColumn(int column, int startRow, int endRow, const LinePredicate& predicate);
    /// findIndexInColumn, telling the test how a ray came in.
    int findIndexInColumnWithEntry(int column, int startRow, int endRow, const RayPredicate& predicate,
                                   const QvRayEntry& entry);
    /// The tile of the first cell of a column the test accepts, or null.
    QvTile* findInColumn(int column, int startRow, int endRow, const LinePredicate& predicate);
    /// Calls a function with every cell of a column between two rows.
    void forEachInColumn(int column, int startRow, int endRow, const LineFunction& function);
    /// The first cell of a row between two columns the test accepts, -1 when none.
    int findIndexInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate);
    /// The tile of the first cell of a row the test accepts, or null.
    QvTile* findInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate);
    /// A value clamped between two bounds in either order.
    static double ambiClamp(double value, double a, double b);

    // --- data, in declaration order
    /// The auto-tiling of the last load.
    QvTilemapAutoTiling auto_ = QvTilemapAutoTiling::OFF;
    /// The map's width in cells.
    int widthInTiles = 0;
    /// The map's height in cells.
    int heightInTiles = 0;
    /// The number of cells.
    int totalTiles = 0;
    /// The tile indices drawn in place of others (setCustomTileMappings).
    std::optional<std::vector<int>> customTileRemap;
    std::optional<std::vector<int>> _randomIndices;
    std::optional<std::vector<std::vector<int>>> _randomChoices;
    RandomFunction _randomLambda;
    std::vector<std::shared_ptr<QvTile>> _tileObjects;
    int _startingIndex = 0;
    /// The cells, row-major; empty before the first load and after destroy.
    std::vector<int> _data;
    int _drawIndex = 0;
    int _collideIndex = 0;

protected:
    QvBaseTilemap();
    void init(double x, double y, double width, double height) override;

    /// The tile object of a tile index, or null.
    QvTile* tileObject(int tileIndex) const;
    /// A step of the tile walk on one tile.
    using TileStep = QvFunctionRef<bool(QvTile*)>;
    /// A step on a tile and the object it is tested against.
    using PairStep = QvFunctionRef<bool(QvTile*, QvObject*)>;
    /// The shared tile walk: every tile under the object that passes the filter; the first one
    /// ends it when asked.
    bool forEachOverlappingTileHelper(QvObject* object, const TileStep* filter, math::QvPoint* position,
                                      bool stopAtFirstResult);
    /// The collision walk of objectOverlapsTiles over an unwrapped callback; the base has none.
    virtual bool objectOverlapsTilesHelper(QvObject* object, const PairStep* callback,
                                           math::QvPoint* position, bool isCollision);
    /// The collision walk the typed tilemap runs: each tile under the object (the map placed at
    /// position, else where it is) that collides on some side (any tile when isCollision is false)
    /// and that the callback, when given, accepts runs its callbackFunction, then fires onCollide.
    /// True when any tile did.
    bool collideWithTiles(QvObject* object, const PairStep* callback, math::QvPoint* position,
                          bool isCollision);

private:
    template <class P>
    int columnWalk(int column, int startRow, int endRow, P&& predicate);
    template <class P>
    int columnWalkWithEntry(int column, int startRow, int endRow, P&& predicate, const QvRayEntry& entry);
    template <class P>
    int rowWalk(int row, int startColumn, int endColumn, P&& predicate);
    /// The cells of one column (or row) from start to end, clamped to it; the index of the first the
    /// predicate accepts, else -1. The column and row walks are this walk transposed.
    template <class P>
    int straightWalk(bool alongColumn, int line, int start, int end, P&& predicate);
    template <class P>
    QvRayResult lineWalk(math::QvPoint* start, math::QvPoint* end, P&& predicate);
    /// Reused by overlapsAt so that a test never allocates a point.
    math::QvPoint* _overlapsAtPoint = nullptr;
};

}  // namespace quorvane::tile
