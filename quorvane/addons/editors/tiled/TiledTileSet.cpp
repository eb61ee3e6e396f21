#include "quorvane/addons/editors/tiled/TiledTileSet.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"
#include "runtime/Xml.h"

namespace quorvane::addons::editors::tiled {

namespace {

pugi::xml_node checkedNode(pugi::xml_node node) {
    if (node.type() != pugi::node_document && node.type() != pugi::node_element)
        throw runtime::Error(std::string("Invalid nodeType ") + runtime::Xml::kindName(node.type()));
    return node;
}

// Ids index the per-tile lists; a negative one has no place in them.
int tileId(pugi::xml_node tile, pugi::xml_node definition) {
    const int id = TiledXml::requireIntAttribute(tile, "id");
    if (id < 0) {
        throw runtime::Error("Tile set \"" + TiledXml::attribute(definition, "name").value_or("") +
                             "\" has a tile with the negative id " + std::to_string(id));
    }
    return id;
}

// Only ids the asset manifest lists are read, and never one that climbs out of the assets.
bool leavesAssets(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

TiledTileSet::TiledTileSet(pugi::xml_node data, const std::string& rootPath) {
    if (!data) throw runtime::Error("Unknown TMX tileset format");
    load(data, rootPath);
}

TiledTileSet::TiledTileSet(const kit::utils::ByteArray& data, const std::string& rootPath) {
    kit::utils::ByteArray copy(data.bytes());
    document_ = runtime::Xml::parse(copy.readUTFBytes(copy.get_length()));
    load(TiledXml::requireChild(checkedNode(*document_), "tileset"), rootPath);
}

void TiledTileSet::load(pugi::xml_node source, const std::string& rootPath) {
    firstGID = TiledXml::intAttribute(source, "firstgid", 1);

    if (auto file = TiledXml::attribute(source, "source")) {
        const std::string path = normalizePath(rootPath + *file);
        std::optional<std::string> text;
        if (!leavesAssets(path) && kit::utils::Assets::exists(path)) text = kit::utils::Assets::getText(path);
        if (!text) throw runtime::Error("Invalid TSX tileset path: " + path);
        try {
            document_ = runtime::Xml::parse(*text);
        } catch (const runtime::Error& e) {
            kit::utils::Assets::reportBadData(path, e.message());
            throw;
        }
        source = TiledXml::requireChild(checkedNode(*document_), "tileset");
    }
    if (source.attribute("source")) throw runtime::Error("TMX tileset misses source image or tiles");

    pugi::xml_node imageNode = source.child("image");
    if (imageNode) {
        imageSource = TiledXml::requireAttribute(imageNode, "source");
    } else {
        imageNode = TiledXml::requireChild(source, "tile");
        imageSource.clear();
        tileImagesSources.emplace();
        for (pugi::xml_node tile : source.children("tile")) {
            if (!tile.attribute("id")) continue;
            const int id = tileId(tile, source);
            tileImagesSources->set(id, std::make_shared<TiledImageTile>(tile));
        }
    }

    name = TiledXml::requireAttribute(source, "name");
    const int imageWidth = TiledXml::intAttribute(imageNode, "width", 0);
    const int imageHeight = TiledXml::intAttribute(imageNode, "height", 0);
    tileWidth = TiledXml::intAttribute(source, "tilewidth", 0);
    tileHeight = TiledXml::intAttribute(source, "tileheight", 0);
    spacing = TiledXml::intAttribute(source, "spacing", 0);
    margin = TiledXml::intAttribute(source, "margin", 0);

    for (pugi::xml_node props : source.children("properties")) properties.extend(props);

    for (pugi::xml_node tile : source.children("tile")) {
        if (!tile.attribute("id")) continue;
        const int id = tileId(tile, source);
        if (auto t = TiledXml::attribute(tile, "type")) tileTypes.set(id, *t);
        if (pugi::xml_attribute p = tile.attribute("probability"))
            tileProbabilities.set(id, runtime::Std::parseFloat(p.value()));

        auto props = std::make_shared<TiledTilePropertySet>(id);
        props->keys.set("id", std::to_string(id));
        for (pugi::xml_node list : tile.children("properties")) props->extend(list);
        if (pugi::xml_node animation = tile.child("animation")) {
            for (pugi::xml_node frame : animation.children("frame")) {
                const int frameId = TiledXml::requireIntAttribute(frame, "tileid");
                props->addAnimationFrame(frameId, TiledXml::requireFloatAttribute(frame, "duration"));
            }
        }
        if (pugi::xml_node group = tile.child("objectgroup")) {
            for (pugi::xml_node object : group.children("object"))
                props->addTileObject(std::make_shared<TiledObject>(object, nullptr));
        }
        tileProps.set(id, std::move(props));
    }

    if (tileWidth >= 1 && tileHeight >= 1) {
        numRows = imageHeight / tileHeight;
        numCols = imageWidth / tileWidth;
        numTiles = runtime::wrapMul(numRows, numCols);
    }
}

bool TiledTileSet::hasGid(int gid) const {
    // In 64 bits: a range near the top of the ids must not wrap round.
    return firstGID <= gid && static_cast<std::int64_t>(gid) < static_cast<std::int64_t>(firstGID) + numTiles;
}

int TiledTileSet::fromGid(int gid) const { return runtime::wrapAdd(runtime::wrapSub(gid, firstGID), 1); }

int TiledTileSet::toGid(int tileId) const { return runtime::wrapAdd(tileId, firstGID); }

std::shared_ptr<TiledTilePropertySet> TiledTileSet::getPropertiesByGid(int gid) const {
    const std::int64_t at = static_cast<std::int64_t>(gid) - firstGID;
    if (at < 0 || at > INT32_MAX) return nullptr;
    return getProperties(static_cast<int>(at));
}

std::shared_ptr<TiledTilePropertySet> TiledTileSet::getProperties(int tileId) const {
    const auto* p = tileProps.get(tileId);
    return p ? *p : nullptr;
}

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSourceByGid(int gid) const {
    const std::int64_t at = static_cast<std::int64_t>(gid) - firstGID;
    if (at < 0 || at > INT32_MAX) return nullptr;
    return getImageSource(static_cast<int>(at));
}

std::shared_ptr<TiledImageTile> TiledTileSet::getImageSource(int tileId) const {
    if (!tileImagesSources) return nullptr;
    const auto* p = tileImagesSources->get(tileId);
    return p ? *p : nullptr;
}

kit::geom::Rectangle TiledTileSet::getRect(int tileId) const {
    if (numCols == 0) throw runtime::Error("Mod by 0 Error.");
    // In 64 bits: INT_MIN by -1 has no 32-bit quotient.
    const std::int64_t n = tileId;
    const std::int64_t column = n % numCols;
    const double row = std::floor(static_cast<double>(n) / numCols);
    return kit::geom::Rectangle(static_cast<double>(column) * tileWidth, row * tileHeight, 0, 0);
}

std::string TiledTileSet::normalizePath(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    if (slashed == "/") return "/";

    std::vector<std::string> target;
    const bool absolute = !slashed.empty() && slashed[0] == '/';
    std::size_t start = 0;
    while (true) {
        const std::size_t end = slashed.find('/', start);
        std::string part = slashed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            if (!target.empty() && target.back() != "..") {
                target.pop_back();
            } else {
                target.push_back(part);
            }
        } else if (part.empty()) {
            if (!target.empty() || absolute) target.push_back(part);
        } else if (part != ".") {
            target.push_back(std::move(part));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string joined;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (i > 0) joined += '/';
        joined += target[i];
    }

    // Runs of "/" become one, written before the next other character, except right after a ":"
    // (a scheme's "//"); a trailing "/" is dropped.
    std::string out;
    bool colon = false;
    bool slashes = false;
    for (char c : joined) {
        if (c == ':') {
            out += ':';
            colon = true;
        } else if (c == '/') {
            if (colon) {
                out += '/';
            } else {
                slashes = true;
            }
        } else {
            colon = false;
            if (slashes) {
                out += '/';
                slashes = false;
            }
            out += c;
        }
    }
    return out;
}

}  // namespace quorvane::addons::editors::tiled
