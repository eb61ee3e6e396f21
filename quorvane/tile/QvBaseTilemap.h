#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "quorvane/QvObject.h"
#include "quorvane/path/QvPathfinder.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "runtime/Callback.h"

namespace quorvane::graphics::frames {
class QvFramesCollection;
}

namespace quorvane::tile {

class QvTile;

enum class QvTilemapAutoTiling { OFF = 0, AUTO = 1, ALT = 2, FULL = 3 };

/// How a ray came into a cell: across one side (a direction flag) or by starting inside it.
struct QvRayEdge {
    int side = 0;
    friend bool operator==(const QvRayEdge&, const QvRayEdge&) = default;
};
struct QvRayStart {
    friend bool operator==(const QvRayStart&, const QvRayStart&) = default;
};
using QvRayEntry = std::variant<QvRayEdge, QvRayStart>;
inline QvRayEntry EDGE(int side) { return QvRayEdge{side}; }
inline constexpr QvRayStart START{};

struct QvRayStopped {
    int mapIndex = -1;
    double x = 0;
    double y = 0;
    QvRayEntry entry;
    friend bool operator==(const QvRayStopped&, const QvRayStopped&) = default;
};
struct QvRayEnd {
    friend bool operator==(const QvRayEnd&, const QvRayEnd&) = default;
};
using QvRayResult = std::variant<QvRayStopped, QvRayEnd>;
inline QvRayResult STOPPED(int mapIndex, double x, double y, QvRayEntry entry) {
    return QvRayStopped{mapIndex, x, y, entry};
}
inline constexpr QvRayEnd END{};

/// A tile graphic as the loaders take it: a frame collection, or anything the bitmap cache adds.
struct QvTileGraphic {
    QvTileGraphic() = default;
    QvTileGraphic(std::nullptr_t) {}
    QvTileGraphic(std::shared_ptr<graphics::frames::QvFramesCollection> frames);
    QvTileGraphic(system::QvGraphicAsset asset);
    QvTileGraphic(const char* id);
    QvTileGraphic(std::string id);
    QvTileGraphic(const std::shared_ptr<graphics::QvGraphic>& graphic);
    QvTileGraphic(const std::shared_ptr<kit::display::BitmapData>& bitmap);
    QvTileGraphic(const runtime::Class& bitmapClass);

    std::shared_ptr<graphics::frames::QvFramesCollection> frames;
    system::QvGraphicAsset asset;
};

/// A non-owning view of a callable, so that the tile walks wrap their steps without allocating.
template <class>
class QvFunctionRef;
template <class R, class... A>
class QvFunctionRef<R(A...)> {
public:
    template <class F>
    QvFunctionRef(F& f)
        : object_(&f),
          call_([](void* o, A... a) -> R { return (*static_cast<F*>(o))(std::forward<A>(a)...); }) {}
    R operator()(A... a) const { return call_(object_, std::forward<A>(a)...); }

private:
    void* object_;
    R (*call_)(void*, A...);
};

namespace _QvBaseTilemap {
/// Counts from start towards end, one step at a time, end included when inclusive.
class AmbiIntIterator {
public:
    AmbiIntIterator(int start, int end, bool inclusive = true);
    static AmbiIntIterator iter(int start, int end, bool inclusive = true) {
        return AmbiIntIterator(start, end, inclusive);
    }
    bool hasNext() const { return iterator < count; }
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
    using TileFilter = runtime::Callback<bool(QvTile*)>;
    using TileFunction = runtime::Callback<void(QvTile*)>;
    using ProcessCallback = runtime::Callback<bool(QvTile*, QvObject*)>;
    using TileCallback = runtime::Callback<void(QvTile*, QvObject*)>;
    using RayPredicate = runtime::Callback<bool(int, QvTile*, const QvRayEntry&)>;
    using RayFunction = runtime::Callback<void(int, QvTile*, const QvRayEntry&)>;
    using LinePredicate = runtime::Callback<bool(int, QvTile*)>;
    using LineFunction = runtime::Callback<void(int, QvTile*)>;
    using RandomFunction = std::function<double()>;
    using PointList = std::vector<math::QvPoint*>;

    /// The full auto-tiling table: tile number = sum - offsetAutoTile[sum] + 1.
    static const std::vector<int> offsetAutoTile;
    /// Shared by every tilemap; the policy set by the last user stays.
    static std::shared_ptr<path::QvDiagonalPathfinder> diagonalPathfinder;

    ~QvBaseTilemap() override;

    void destroy() override;

    // --- abstract operations (the renderable tilemap implements them)
    virtual void updateTile(int index);
    virtual void cacheGraphics(int tileWidth, int tileHeight, const QvTileGraphic& graphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual double getTileWidth() const { return 0; }
    virtual double getTileHeight() const { return 0; }
    virtual bool rayStep(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr,
                         double resolution = 1);
    virtual bool isOverlappingTile(QvObject* object, const TileFilter& filter = {},
                                   math::QvPoint* position = nullptr);
    virtual bool forEachOverlappingTile(QvObject* object, const TileFunction& function,
                                        math::QvPoint* position = nullptr);
    virtual bool objectOverlapsTiles(QvObject* object, const ProcessCallback& callback = {},
                                     math::QvPoint* position = nullptr, bool isCollision = true);
    virtual void setDirty(bool dirty = true);
    virtual void loadMapHelper(const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                               std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                               int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    virtual QvTile* orientTile(QvTile* tile, int mapIndex);
    virtual math::QvRect* getBounds(math::QvRect* bounds = nullptr);

    // --- loading (each returns this tilemap)
    QvBaseTilemap* loadMapFromArray(const std::vector<int>& mapData, int widthInTiles, int heightInTiles,
                                    const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                                    std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                    int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    QvBaseTilemap* loadMapFrom2DArray(const std::vector<std::vector<int>>& mapData,
                                      const QvTileGraphic& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                                      std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                      int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    /// The text itself, or the name of a text asset.
    QvBaseTilemap* loadMapFromCSV(const std::string& mapData, const QvTileGraphic& tileGraphic,
                                  int tileWidth = 0, int tileHeight = 0,
                                  std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                  int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    QvBaseTilemap* loadMap32FromGraphic(const runtime::Dynamic& mapGraphic, int scale,
                                        const std::vector<int>& colorMap, const QvTileGraphic& tileGraphic,
                                        int tileWidth = 0, int tileHeight = 0,
                                        std::optional<QvTilemapAutoTiling> autoTile = std::nullopt,
                                        int startingIndex = 0, int drawIndex = 1, int collideIndex = 1);
    void postGraphicLoad();
    void setCustomTileMappings(std::optional<std::vector<int>> mappings,
                               std::optional<std::vector<int>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int>>> randomChoices = std::nullopt,
                               RandomFunction randomLambda = nullptr);
    void applyCustomRemap();
    void randomizeIndices();

    // --- auto-tiling
    void autoTile(int index);
    void autoTileFull(int index);
    void applyAutoTile();
    void updateTileWithAutoTile(int index);

    // --- locating cells
    int getColumnAt(double worldX, bool bind = false) const;
    int getRowAt(double worldY, bool bind = false) const;
    bool columnExistsAt(double worldX) const;
    bool rowExistsAt(double worldY) const;
    bool tileExistsAt(double worldX, double worldY) const;
    int getMapIndexAt(double worldX, double worldY) const;
    int getTileIndexByCoords(math::QvPoint* point) const;
    int getColumn(int mapIndex) const;
    int getRow(int mapIndex) const;
    double getColumnPos(int column, bool midpoint = false) const;
    double getRowPos(int row, bool midpoint = false) const;
    double getColumnPosAt(double worldX, bool midpoint = false) const;
    double getRowPosAt(double worldY, bool midpoint = false) const;
    math::QvPoint* getTilePosAt(double worldX, double worldY, bool midpoint = false,
                                math::QvPoint* result = nullptr) const;
    math::QvPoint* getTileCoordsByIndex(int mapIndex, bool midpoint = true) const;

    // --- reading cells
    int getTileByIndex(int mapIndex) const;
    int getTile(int column, int row) const;
    int getTileIndexAt(double worldX, double worldY) const;
    std::vector<int> getAllMapIndices(int tileIndex) const;
    std::optional<std::vector<int>> getTileInstances(int tileIndex) const;
    void forEachMapIndex(int tileIndex, const runtime::Callback<void(int)>& function) const;
    PointList getAllTilePos(int tileIndex, bool midpoint = false) const;
    int getTileCollisions(int mapIndex) const;
    std::vector<int> getData(bool simple = false) const;

    // --- writing cells (true when a cell was written)
    bool setTileHelper(int mapIndex, int tileIndex, bool redraw = true);
    bool setTileByIndex(int mapIndex, int tileIndex, bool redraw = true);
    bool setTile(int column, int row, int tileIndex, bool redraw = true);
    bool setTileIndexAt(double worldX, double worldY, int tileIndex, bool redraw = true);
    void setTileProperties(int tileIndex, int allowCollisions = 0x1111, const TileCallback& callback = {},
                           const runtime::Class* filter = nullptr, std::optional<int> range = 1);

    // --- path finding
    path::QvDiagonalPathfinder* getDiagonalPathfinder(int diagonalPolicy);
    std::shared_ptr<PointList> findPath(
        math::QvPoint* start, math::QvPoint* end,
        const std::optional<path::QvPathSimplifier>& simplifier = std::nullopt, int diagonalPolicy = 2);
    std::shared_ptr<PointList> findPathCustom(
        path::QvTypedPathfinder& pathfinder, math::QvPoint* start, math::QvPoint* end,
        const std::optional<path::QvPathSimplifier>& simplifier = std::nullopt);
    std::shared_ptr<path::QvTypedPathfinderData> computePathData(int startIndex, int endIndex,
                                                                 int diagonalPolicy = 2,
                                                                 bool stopAtEnd = true);
    std::optional<std::vector<int>> computePathDistance(int startIndex, int endIndex, int diagonalPolicy = 2,
                                                        bool stopAtEnd = true);

    // --- overlap and collision
    /// The separation's entry point: the collision walk with (tile, object), or (object, tile) swapped.
    virtual bool overlapsWithCallback(QvObject* object,
                                      const std::function<bool(QvObject*, QvObject*)>& callback,
                                      bool flipCallbackParams = false, math::QvPoint* position = nullptr);
    bool overlaps(QvBasic* objectOrGroup, bool inScreenSpace = false, QvCamera* camera = nullptr) override;
    bool overlapsAt(double x, double y, QvBasic* objectOrGroup, bool inScreenSpace = false,
                    QvCamera* camera = nullptr) override;
    bool overlapsPoint(math::QvPoint* point, bool inScreenSpace = false, QvCamera* camera = nullptr) override;
    bool tilemapOverlapsCallback(QvBasic* objectOrGroup, double x = 0, double y = 0,
                                 bool inScreenSpace = false, QvCamera* camera = nullptr);
    bool tilemapOverlapsAtCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace,
                                   QvCamera* camera);
    bool tileAtPointAllowsCollisions(math::QvPoint* point) const;

    // --- rays and line walks
    virtual bool ray(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    QvRayResult rayAdvanced(math::QvPoint* start, math::QvPoint* end, bool checkDirection = true);
    RayPredicate checkRayDirHelper(math::QvPoint* start, math::QvPoint* end, bool checkDirection);
    QvRayResult findInRay(math::QvPoint* start, math::QvPoint* end, const RayPredicate& predicate);
    int findIndexInRay(math::QvPoint* start, math::QvPoint* end, const RayPredicate& predicate);
    void forEachInRay(math::QvPoint* start, math::QvPoint* end, const RayFunction& function);
    math::QvPoint* calcRayEntry(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    math::QvPoint* calcRayExit(math::QvPoint* start, math::QvPoint* end, math::QvPoint* result = nullptr);
    std::optional<QvRayResult> calcRayResult(int mapIndex, const QvRayEntry& entry, double m, double b,
                                             math::QvPoint* start);
    int findIndexInColumn(int column, int startRow, int endRow, const LinePredicate& predicate);
    int findIndexInColumnWithEntry(int column, int startRow, int endRow, const RayPredicate& predicate,
                                   const QvRayEntry& entry);
    QvTile* findInColumn(int column, int startRow, int endRow, const LinePredicate& predicate);
    void forEachInColumn(int column, int startRow, int endRow, const LineFunction& function);
    int findIndexInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate);
    QvTile* findInRow(int row, int startColumn, int endColumn, const LinePredicate& predicate);
    static double ambiClamp(double value, double a, double b);

    // --- data, in declaration order
    QvTilemapAutoTiling auto_ = QvTilemapAutoTiling::OFF;
    int widthInTiles = 0;
    int heightInTiles = 0;
    int totalTiles = 0;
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
    using TileStep = QvFunctionRef<bool(QvTile*)>;
    using PairStep = QvFunctionRef<bool(QvTile*, QvObject*)>;
    /// The shared tile walk: every tile under the object that passes the filter; the first one
    /// ends it when asked.
    bool forEachOverlappingTileHelper(QvObject* object, const TileStep* filter, math::QvPoint* position,
                                      bool stopAtFirstResult);
    /// The collision walk of objectOverlapsTiles over an unwrapped callback; the base has none.
    virtual bool objectOverlapsTilesHelper(QvObject* object, const PairStep* callback,
                                           math::QvPoint* position, bool isCollision);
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
