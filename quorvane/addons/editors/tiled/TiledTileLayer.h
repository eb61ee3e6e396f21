#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorvane/addons/editors/tiled/TiledLayer.h"
#include "quorvane/addons/editors/tiled/TiledTile.h"

namespace kit::utils {
class ByteArray;
}

namespace quorvane::addons::editors::tiled {

/// A grid of tile cells kept in its "data" element and decoded on the first read of `tileArray`:
/// one global id per cell, row by row, 0 for an empty cell and for an id no tile set of the map
/// covers. The flips of a cell live in its record in `tiles`. The data may be "csv", "base64"
/// (plain, or compressed with zlib, gzip or zstd) or, without an encoding, one "tile" element per
/// cell; an infinite map keeps it in "chunk" elements, which the map places into one grid (x and y
/// are then that grid's corner in tiles). The cells must fill the layer's width × height exactly.
/// A read that fails keeps nothing, so every read of a bad layer fails alike.
class TiledTileLayer : public TiledLayer {
public:
    /// The base64 alphabet of encoded layer data.
    static constexpr std::string_view BASE64_CHARS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

    /// The layer's corner, in tiles.
    int x = 0;
    /// The layer's corner, in tiles.
    int y = 0;
    /// The layer's width in tiles.
    int width = 0;
    /// The layer's height in tiles.
    int height = 0;
    /// One entry per resolved cell: its record when its id lies in a tile set, else none.
    std::vector<std::optional<TiledTile>> tiles;
    /// The layer's data element.
    pugi::xml_node xmlData;

    /// Reads a tile layer.
    TiledTileLayer(pugi::xml_node source, TiledMap* parent);

    /// The data element's "encoding", read once; the empty text for "tile" elements.
    const std::string& get_encoding();
    /// The content of a "csv" layer without its leading white space, read once.
    const std::string& get_csvData();
    /// The decoded cells, decoded once.
    const std::vector<int>& get_tileArray();

    /// The decoded (and when asked, inflated) bytes of a "base64" layer, little-endian, at 0.
    kit::utils::ByteArray getByteArrayData();
    /// Decodes the base64 text of a layer's data.
    static kit::utils::ByteArray base64ToByteArray(std::string_view data);
    /// The id to store for a raw cell value; appends the cell's entry to `tiles`.
    int resolveTile(int globalTileId);

    /// True when the data lies in "chunk" elements.
    bool isChunked() const;
    /// The cell count of width × height, wide enough not to wrap.
    std::int64_t cellCount() const { return std::int64_t{width} * height; }

private:
    /// The raw cell values of one data or chunk element, which must hold `expected` of them.
    std::vector<int> rawCells(pugi::xml_node node, std::int64_t expected, const std::string& what);
    std::vector<int> chunkedCells();

    std::optional<std::string> encoding_;
    std::optional<std::string> csvData_;
    std::optional<std::vector<int>> tileArray_;
};

}  // namespace quorvane::addons::editors::tiled
