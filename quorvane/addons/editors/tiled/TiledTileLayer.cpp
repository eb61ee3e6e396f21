#include "quorvane/addons/editors/tiled/TiledTileLayer.h"

#include <array>
#include <cstdint>

#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "runtime/Error.h"
#include "runtime/Std.h"

namespace quorvane::addons::editors::tiled {

TiledTileLayer::TiledTileLayer(pugi::xml_node source, TiledMap* parent) : TiledLayer(source, parent) {
    type = TiledLayerType::TILE;
    x = TiledXml::intAttribute(source, "x", 0);
    y = TiledXml::intAttribute(source, "y", 0);
    width = TiledXml::requireIntAttribute(source, "width");
    height = TiledXml::requireIntAttribute(source, "height");
    xmlData = TiledXml::requireChild(source, "data");
}

const std::string& TiledTileLayer::get_encoding() {
    if (!encoding_) encoding_ = TiledXml::requireAttribute(xmlData, "encoding");
    return *encoding_;
}

const std::string& TiledTileLayer::get_csvData() {
    if (!csvData_) {
        if (TiledXml::requireAttribute(xmlData, "encoding") != "csv")
            throw runtime::Error("Must use CSV encoding in order to get CSV data.");
        csvData_ = std::string(TiledXml::trimLeft(TiledXml::innerData(xmlData)));
    }
    return *csvData_;
}

const std::vector<int>& TiledTileLayer::get_tileArray() {
    if (tileArray_) return *tileArray_;
    std::vector<int> cells;
    const std::size_t tilesBefore = tiles.size();
    try {
        if (get_encoding() == "csv") {
            decodeCsv(cells);
        } else {
            decodeBase64(cells);
        }
    } catch (...) {
        tiles.resize(tilesBefore);
        throw;
    }
    tileArray_ = std::move(cells);
    return *tileArray_;
}

void TiledTileLayer::decodeCsv(std::vector<int>& out) {
    const std::string& text = get_csvData();
    const std::size_t n = text.size();
    std::size_t start = 0;
    // A row ends at "\r\n", "\n" or "\r" alike, so files that mix line ends lose no cell.
    auto cell = [&](std::size_t end) {
        if (end > start)
            out.push_back(resolveTile(
                runtime::Std::parseInt(std::string_view(text).substr(start, end - start)).value_or(0)));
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
    cell(n);
}

void TiledTileLayer::decodeBase64(std::vector<int>& out) {
    kit::utils::ByteArray bytes = getByteArrayData();
    out.reserve(bytes.get_length() / 4);
    while (bytes.get_position() < bytes.get_length())
        out.push_back(resolveTile(static_cast<int>(bytes.readUnsignedInt())));
}

kit::utils::ByteArray TiledTileLayer::getByteArrayData() {
    if (get_encoding() != "base64")
        throw runtime::Error("Must use base64 encoding in order to get tileArray data.");
    kit::utils::ByteArray bytes = base64ToByteArray(TiledXml::innerData(xmlData));
    bytes.set_endian(kit::utils::Endian::LITTLE);
    if (pugi::xml_attribute compression = xmlData.attribute("compression")) {
        if (std::string_view(compression.value()) != "zlib")
            throw runtime::Error("TiledLayer - data compression type not supported!");
        bytes.uncompress();
    }
    bytes.set_endian(kit::utils::Endian::LITTLE);
    return bytes;
}

kit::utils::ByteArray TiledTileLayer::base64ToByteArray(std::string_view data) {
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
        const int a0 = value(i), a1 = value(i + 1), a2 = value(i + 2), a3 = value(i + 3);
        if (a1 < 64) out.push_back(static_cast<std::uint8_t>(a0 * 4 + ((a1 >> 4) & 3)));
        if (a2 < 64) out.push_back(static_cast<std::uint8_t>((a1 & 0xF) * 16 + ((a2 >> 2) & 0xF)));
        if (a3 < 64) out.push_back(static_cast<std::uint8_t>(((a2 * 64) & 0xFF) + a3));
        i += 4;
    }
    return kit::utils::ByteArray(std::move(out));
}

int TiledTileLayer::resolveTile(int globalTileId) {
    TiledTile tile(globalTileId);
    const int id = tile.tilesetID;
    if (map != nullptr) {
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
