/*
 * Turns the data element of a tile layer into one global id per cell plus a parallel list of cell
 * records. The constructor stores the position, the size and the data node; decoding waits for
 * get_tileArray, which gathers raw values through rawCells, or through chunkedCells for chunked
 * data, and passes them one by one to resolveTile. The encoding, the csv text and the finished ids
 * are cached in optionals. The map's tile sets must be in place before the first successful
 * decode, because ids are matched against them then and the result is kept.
 */
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"

#include <array>
#include <cstdint>

#include "kit/utils/ByteArray.h"
#include "quorvane/addons/editors/tiled/TiledCompression.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "runtime/Error.h"
#include "runtime/Std.h"

namespace quorvane::addons::editors::tiled {

namespace {

std::string sizeText(std::int64_t w, std::int64_t h) { return std::to_string(w) + " × " + std::to_string(h); }

// Cells split at "," and at every kind of line end alike, so files that mix line ends lose no
// cell; empty pieces add nothing.
void csvCells(std::string_view text, std::vector<int>& out) {
    const std::size_t n = text.size();
    std::size_t start = 0;
    // Captures start by reference, so it sees the current piece. Text that does not parse still
    // becomes a cell, 0, so the later cells keep their places. "1,2\r\n3" gives 1, 2 and 3.
    auto cell = [&](std::size_t end) {
        if (end > start) out.push_back(runtime::Std::parseInt(text.substr(start, end - start)).value_or(0));
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == ',') {
            cell(i);
            start = i + 1;
        } else if (c == '\n' || c == '\r') {
            cell(i);
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // The last value has no separator after it.
    cell(n);
}

}  // namespace

TiledTileLayer::TiledTileLayer(pugi::xml_node source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::TILE;
    x = TiledXml::intAttribute(source, "x", 0);
    y = TiledXml::intAttribute(source, "y", 0);
    width = TiledXml::requireIntAttribute(source, "width");
    height = TiledXml::requireIntAttribute(source, "height");
    // A pugixml node is a handle that owns nothing, so the document it points into must outlive
    // the layer.
    xmlData = TiledXml::requireChild(source, "data");
    if (width < 0 || height < 0)
        throw runtime::Error("layer \"" + name + "\" has the size " + sizeText(width, height));
}

bool TiledTileLayer::isChunked() const { return static_cast<bool>(xmlData.child("chunk")); }

const std::string& TiledTileLayer::get_encoding() {
    if (!encoding_) encoding_ = TiledXml::attribute(xmlData, "encoding").value_or("");
    return *encoding_;
}

const std::string& TiledTileLayer::get_csvData() {
    if (!csvData_) {
        if (get_encoding() != "csv") throw runtime::Error("Must use CSV encoding in order to get CSV data.");
        csvData_ = std::string(TiledXml::trimLeft(TiledXml::innerData(xmlData)));
    }
    return *csvData_;
}

const std::vector<int>& TiledTileLayer::get_tileArray() {
    if (tileArray_) return *tileArray_;
    // Decoding finishes before tiles is touched, so an error thrown here leaves both tiles and
    // tileArray_ as they were.
    const std::vector<int> raw =
        isChunked() ? chunkedCells() : rawCells(xmlData, cellCount(), "layer \"" + name + "\"");
    std::vector<int> cells;
    cells.reserve(raw.size());
    tiles.reserve(tiles.size() + raw.size());
    for (int value : raw) cells.push_back(resolveTile(value));
    tileArray_ = std::move(cells);
    return *tileArray_;
}

std::vector<int> TiledTileLayer::rawCells(pugi::xml_node node, std::int64_t expected, const std::string& what) {
    const std::string& encoding = get_encoding();
    // Takes the size from the node's own attributes when it has them, so a chunk reports its own
    // size and a plain data element the layer's.
    auto mismatch = [&](const std::string& count) {
        return runtime::Error(what + " is " + sizeText(TiledXml::intAttribute(node, "width", width),
                                                       TiledXml::intAttribute(node, "height", height)) +
                              " tiles but its data holds " + count + " cells");
    };
    std::vector<int> out;
    if (encoding == "csv") {
        // The cached text belongs to the whole data element; a chunk's text is read afresh.
        csvCells(node == xmlData ? std::string_view(get_csvData()) : TiledXml::trimLeft(TiledXml::innerData(node)),
                 out);
    } else if (encoding == "base64") {
        kit::utils::ByteArray bytes = base64ToByteArray(TiledXml::innerData(node));
        // The compression is read from the data element even when node is a chunk, just as the
        // encoding is.
        if (pugi::xml_attribute compression = xmlData.attribute("compression")) {
            if (!TiledCompression::isKnown(compression.value()))
                throw runtime::Error("TiledLayer - data compression type not supported!");
            // Four bytes per cell: 100 expected cells allow 400 inflated bytes.
            const std::size_t limit = static_cast<std::size_t>(expected) * 4;
            bytes = kit::utils::ByteArray(TiledCompression::inflate(
                compression.value(), bytes.bytes(), limit, mismatch("more than " + std::to_string(expected)).what()));
        }
        // Cells are stored low byte first: 01 00 00 80 reads as 0x80000001, which is id 1 flipped
        // left to right. The cast to int keeps the flag bits.
        bytes.set_endian(kit::utils::Endian::LITTLE);
        out.reserve(bytes.get_length() / 4);
        while (bytes.get_position() < bytes.get_length()) out.push_back(static_cast<int>(bytes.readUnsignedInt()));
    } else if (encoding.empty() && !xmlData.attribute("encoding")) {
        for (pugi::xml_node tile : node.children("tile")) out.push_back(TiledXml::intAttribute(tile, "gid", 0));
    } else {
        throw runtime::Error("Must use base64 encoding in order to get tileArray data.");
    }
    // Too few cells are refused as well as too many; chunkedCells relies on this when it indexes
    // the result.
    if (static_cast<std::int64_t>(out.size()) != expected) throw mismatch(std::to_string(out.size()));
    return out;
}

std::vector<int> TiledTileLayer::chunkedCells() {
    // Cells that no chunk covers stay 0, the empty cell.
    std::vector<int> grid(static_cast<std::size_t>(cellCount()), 0);
    for (pugi::xml_node chunk : xmlData.children("chunk")) {
        const std::int64_t cx = TiledXml::requireIntAttribute(chunk, "x");
        const std::int64_t cy = TiledXml::requireIntAttribute(chunk, "y");
        const std::int64_t cw = TiledXml::requireIntAttribute(chunk, "width");
        const std::int64_t ch = TiledXml::requireIntAttribute(chunk, "height");
        const std::string what =
            "chunk at " + std::to_string(cx) + ", " + std::to_string(cy) + " of layer \"" + name + "\"";
        // The map sizes the layer to hold every chunk; one outside it was not counted there.
        if (cw < 0 || ch < 0 || cx < x || cy < y || cx + cw > std::int64_t{x} + width ||
            cy + ch > std::int64_t{y} + height)
            throw runtime::Error(what + " lies outside the layer's " + sizeText(width, height) + " tiles");
        const std::vector<int> cells = rawCells(chunk, cw * ch, what);
        // Chunk positions share the layer's coordinates, which may be negative, so the corner is
        // subtracted. With x = -16, y = 0 and width 32, cell i = 2, j = 1 of a chunk at 0, 0 lands
        // at 1 * 32 + 18 = 50. Where chunks overlap, the later one wins.
        for (std::int64_t j = 0; j < ch; ++j)
            for (std::int64_t i = 0; i < cw; ++i)
                grid[static_cast<std::size_t>((cy - y + j) * width + (cx - x + i))] =
                    cells[static_cast<std::size_t>(j * cw + i)];
    }
    return grid;
}

kit::utils::ByteArray TiledTileLayer::getByteArrayData() {
    if (get_encoding() != "base64")
        throw runtime::Error("Must use base64 encoding in order to get tileArray data.");
    kit::utils::ByteArray bytes = base64ToByteArray(TiledXml::innerData(xmlData));
    bytes.set_endian(kit::utils::Endian::LITTLE);
    if (pugi::xml_attribute compression = xmlData.attribute("compression")) {
        if (!TiledCompression::isKnown(compression.value()))
            throw runtime::Error("TiledLayer - data compression type not supported!");
        bytes = kit::utils::ByteArray(TiledCompression::inflate(
            compression.value(), bytes.bytes(), static_cast<std::size_t>(cellCount()) * 4,
            "layer \"" + name + "\" is " + sizeText(width, height) + " tiles but its data holds more cells"));
    }
    // Inflating puts a new ByteArray in place of the old one, so the byte order has to be set
    // again.
    bytes.set_endian(kit::utils::Endian::LITTLE);
    return bytes;
}

kit::utils::ByteArray TiledTileLayer::base64ToByteArray(std::string_view data) {
    // Maps a character to its index in BASE64_CHARS. The "=" stands last, at 64, one past the
    // largest six-bit value, which is how the tests below recognise padding.
    static const std::array<std::uint8_t, 256> lookup = [] {
        std::array<std::uint8_t, 256> t{};
        for (std::size_t i = 0; i < BASE64_CHARS.size(); ++i)
            t[static_cast<unsigned char>(BASE64_CHARS[i])] = static_cast<std::uint8_t>(i);
        return t;
    }();
    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 4 * 3);
    const auto value = [&](std::size_t i) {
        return static_cast<int>(lookup[static_cast<unsigned char>(data[i])]);
    };
    // Blanks and line ends are skipped only where a group of four would start.
    std::size_t i = 0;
    while (i + 3 < data.size()) {
        const char c = data[i];
        if (c == ' ' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // Four six-bit values make three bytes, and a padded place yields none. "AQAA" has the
        // values 0, 16, 0, 0 and gives 01 00 00; a following "AA==" adds a single 00, which
        // completes the little-endian cell 1.
        const int a0 = value(i), a1 = value(i + 1), a2 = value(i + 2), a3 = value(i + 3);
        if (a1 < 64) out.push_back(static_cast<std::uint8_t>(a0 * 4 + ((a1 >> 4) & 3)));
        if (a2 < 64) out.push_back(static_cast<std::uint8_t>((a1 & 0xF) * 16 + ((a2 >> 2) & 0xF)));
        if (a3 < 64) out.push_back(static_cast<std::uint8_t>(((a2 * 64) & 0xFF) + a3));
        i += 4;
    }
    return kit::utils::ByteArray(std::move(out));
}

// Appends exactly one entry to tiles on either path, which keeps that list in step with the ids; a
// further call from elsewhere would add an entry with no cell. A raw value of 0x80000005 is looked
// up as id 5, while the record stored keeps the flip.
int TiledTileLayer::resolveTile(int globalTileId) {
    TiledTile tile(globalTileId);
    const int id = tile.tilesetID;
    if (map != nullptr) {
        // The first set that covers the id ends the search.
        for (const auto& [setName, set] : map->tilesets) {
            if (set->hasGid(id)) {
                tiles.emplace_back(tile);
                return id;
            }
        }
    }
    tiles.emplace_back(std::nullopt);
    return 0;
}

}  // namespace quorvane::addons::editors::tiled
