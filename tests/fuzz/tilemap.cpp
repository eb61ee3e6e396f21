// The tile grid's loaders from CSV text, a flat list and a list of rows, then reads, writes and rays
// over what loaded. The first byte picks the loader and the auto-tiling; CSV is the rest as text,
// the lists take one cell a byte (a flat list's width is the second byte, 0xFF for one row INT_MAX
// wide, its height what the cells fill; rows of a 2-D list end at 0xFF). Rays run between points
// read from the input's last bytes, with NaN and infinities among them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/geom/Rectangle.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/tile/QvTile.h"
#include "quorvane/tile/QvTilemap.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/NoAssets.h"

using quorvane::QvG;
using quorvane::math::QvPoint;
using quorvane::tile::QvTile;
using quorvane::tile::QvTilemap;
using quorvane::tile::QvTilemapAutoTiling;

namespace {

// 16 × 3 tiles of 8 pixels: enough for every auto-tiling sheet.
std::shared_ptr<kit::display::BitmapData> sheet() {
    auto bitmap = std::make_shared<kit::display::BitmapData>(128, 24, true, 0);
    for (int i = 0; i < 48; ++i)
        bitmap->fillRect(kit::geom::Rectangle((i % 16) * 8, (i / 16) * 8, 8, 8), 0xFF000000u + i * 0x050301u);
    return bitmap;
}

double coordinate(std::uint8_t byte, double span) {
    if (byte == 0xFF) return std::numeric_limits<double>::quiet_NaN();
    if (byte == 0xFE) return std::numeric_limits<double>::infinity();
    if (byte == 0xFD) return -std::numeric_limits<double>::infinity();
    return (byte / 252.0) * (span + 40) - 20;
}

void use(QvTilemap& map, const std::uint8_t* data, std::size_t size) {
    const int w = map.widthInTiles, h = map.heightInTiles;
    // The first cells of each side are enough, and a row INT_MAX wide is not walked whole.
    for (int row = 0; row < h && row < 256; ++row)
        for (int column = 0; column < w && column < 256; ++column) (void)map.getTile(column, row);
    (void)map.getData();
    (void)map.getData(true);
    (void)map.getTileIndexAt(12, 12);
    for (std::size_t i = 0; i + 1 < size && i < 16; i += 2) {
        map.setTileByIndex(static_cast<int>(data[i]) - 8, data[i + 1] % 50);
        map.setTile(data[i] % 20 - 2, data[i + 1] % 20 - 2, data[i] % 7);
    }
    // A ray across a row INT_MAX tiles wide would step through billions of cells.
    if (w > 4096) return;
    const double spanX = map.get_width(), spanY = map.get_height();
    for (std::size_t i = 0; i + 4 <= size && i < 32; i += 4) {
        const std::uint8_t* p = data + size - 4 - i;
        const double sx = coordinate(p[0], spanX), sy = coordinate(p[1], spanY);
        const double ex = coordinate(p[2], spanX), ey = coordinate(p[3], spanY);
        QvPoint* stop = QvPoint::get();
        (void)map.ray(QvPoint::weak(sx, sy), QvPoint::weak(ex, ey), stop);
        (void)map.rayAdvanced(QvPoint::weak(sx, sy), QvPoint::weak(ex, ey));
        map.forEachInRay(QvPoint::weak(sx, sy), QvPoint::weak(ex, ey), [](int, QvTile*, const auto&) {});
        (void)map.rayStep(QvPoint::weak(sx, sy), QvPoint::weak(ex, ey), stop, 1 + p[0] % 3);
        stop->put();
    }
}

}  // namespace

QV_FUZZ_INITIALIZE(tilemap) {
    useNoAssets();
}

QV_FUZZ_TARGET(tilemap) {
    if (size < 2) return 0;
    const int loader = data[0] % 3;
    static const std::optional<QvTilemapAutoTiling> tilings[] = {
        std::nullopt, QvTilemapAutoTiling::OFF, QvTilemapAutoTiling::AUTO, QvTilemapAutoTiling::ALT,
        QvTilemapAutoTiling::FULL};
    const auto tiling = tilings[(data[0] / 3) % 5];
    const int startingIndex = (data[0] >> 6) - 1;
    auto map = QvTilemap::make();
    try {
        if (loader == 0) {
            const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
            map->loadMapFromCSV(text, sheet(), 8, 8, tiling, startingIndex);
        } else if (loader == 1) {
            // 0xFF: one row as wide as an int, holding every cell given.
            const bool widest = data[1] == 0xFF;
            const int width = widest ? std::numeric_limits<int>::max() : 1 + data[1] % 32;
            const std::size_t cells =
                widest ? size - 2
                       : (size - 2) / static_cast<std::size_t>(width) * static_cast<std::size_t>(width);
            std::vector<int> list;
            for (std::size_t i = 0; i < cells; ++i) list.push_back(static_cast<std::int8_t>(data[2 + i]));
            map->loadMapFromArray(list, width, widest ? 1 : static_cast<int>(cells) / width, sheet(), 8, 8,
                                  tiling, startingIndex);
        } else {
            std::vector<std::vector<int>> rows(1);
            for (std::size_t i = 1; i < size; ++i) {
                if (data[i] == 0xFF)
                    rows.emplace_back();
                else
                    rows.back().push_back(data[i] % 64 - 4);
            }
            map->loadMapFrom2DArray(rows, sheet(), 8, 8, tiling, startingIndex);
        }
        use(*map, data, size);
    } catch (const runtime::Error&) {
    }
    map->destroy();
    QvG::bitmap->reset();
    return 0;
}
