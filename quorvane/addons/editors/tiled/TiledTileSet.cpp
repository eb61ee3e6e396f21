/*
 * Loads a tile set from a map element or from a document of its own, and answers lookups by global
 * or local id. Both constructors end in load, which follows a "source" to the external file if
 * there is one, reads the image or the per-tile pictures, then the properties and tile elements,
 * and last derives the tile count. document_ keeps parsed text alive for nodes that point into it.
 * The lookups work on what load stored: those taking a gid subtract firstGID, and hasGid depends
 * on the final numTiles. An engaged tileImagesSources marks an image collection throughout.
 */
#include "quorvane/addons/editors/tiled/TiledTileSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"
#include "runtime/Utf8.h"
#include "runtime/Xml.h"

namespace quorvane::addons::editors::tiled {

namespace {

// Lets through a document or an element, the kinds of node in which a "tileset" child is looked
// for.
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

// The width and height a PNG header gives, or none.
std::optional<std::pair<int, int>> pictureSize(const std::string& path) {
    if (!kit::utils::Assets::exists(path)) return std::nullopt;
    const auto bytes = kit::utils::Assets::getBytes(path);
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // 4 each for width and height.
    if (!bytes || bytes->get_length() < 24 || !std::equal(signature, signature + 8, bytes->bytes().begin()))
        return std::nullopt;
    // PNG numbers are big-endian: 00 00 01 00 is 256. The bytes are widened to unsigned before the
    // shift, since a high byte of 0x80 or more would not fit a signed int.
    const auto be32 = [&](std::size_t at) {
        const auto& b = bytes->bytes();
        return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
               static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // Sizes are kept as int, so a larger value counts as not measurable.
    if (w > INT32_MAX || h > INT32_MAX) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

TiledTileSet::TiledTileSet(pugi::xml_node data, const std::string& rootPath) {
    if (!data) throw runtime::Error("Unknown TMX tileset format");
    load(data, rootPath);
}

TiledTileSet::TiledTileSet(const kit::utils::ByteArray& data, const std::string& rootPath) {
    // Reading moves a ByteArray's position, so a copy is read and the caller's const data stays as
    // it is.
    kit::utils::ByteArray copy(data.bytes());
    document_ = TiledXml::parseDocument(copy.readUTFBytes(copy.get_length()));
    load(TiledXml::requireChild(checkedNode(*document_), "tileset"), rootPath);
}

void TiledTileSet::load(pugi::xml_node source, const std::string& rootPath) {
    // Read before source is switched to an external file, because the first id belongs to the
    // map's element.
    firstGID = TiledXml::intAttribute(source, "firstgid", 1);
    directory = rootPath;

    if (auto file = TiledXml::attribute(source, "source")) {
        const std::string path = normalizePath(rootPath + *file);
        const std::optional<std::string> text = TiledXml::readAsset(path);
        // Cut short: the path is the map's own text, of any length.
        if (!text) throw runtime::Error("Invalid TSX tileset path: " + runtime::utf8::excerpt(path));
        try {
            document_ = TiledXml::parseDocument(*text);
        } catch (const runtime::Error& e) {
            // Reports the bad file under its path, then passes the same error on to the caller.
            kit::utils::Assets::reportBadData(path, e.message());
            throw;
        }
        // From here on source is the file's own element, so name, sizes, properties and tiles come
        // from the file and not from the map.
        source = TiledXml::requireChild(checkedNode(*document_), "tileset");
        filePath = path;
        // Image paths in an external file are relative to that file's folder. normalizePath later
        // collapses a doubled "/".
        directory = TiledXml::directoryOf(path) + "/";
    }
    // An external definition may not point to yet another file; for an embedded set this test
    // cannot be true, as its "source" was followed above.
    if (source.attribute("source")) throw runtime::Error("TMX tileset misses source image or tiles");

    pugi::xml_node imageNode = source.child("image");
    if (imageNode) {
        imageSource = TiledXml::requireAttribute(imageNode, "source");
    } else {
        // Without an image there must be at least one tile element. The first one stands in as
        // imageNode, so the width and height read further down are that element's own attributes.
        imageNode = TiledXml::requireChild(source, "tile");
        imageSource.clear();
        tileImagesSources.emplace();
        for (pugi::xml_node tile : source.children("tile")) {
            if (!tile.attribute("id")) continue;
            const int id = tileId(tile, source);
            // The editor's older files give a tile's picture without its size: the picture's own, or 0
            // when it cannot be measured (drawing measures the picture anyway).
            for (pugi::xml_node image : tile.children("image")) {
                // The missing size is written into the XML in memory before the TiledImageTile is
                // built from the same element. An attribute already present is left alone, so only
                // the absent side is filled in.
                if (image.attribute("width") && image.attribute("height")) continue;
                const pugi::xml_attribute file = image.attribute("source");
                if (!file) continue;
                const auto size = pictureSize(normalizePath(directory + file.value()));
                if (!image.attribute("width")) image.append_attribute("width") = size ? size->first : 0;
                if (!image.attribute("height")) image.append_attribute("height") = size ? size->second : 0;
            }
            tileImagesSources->set(id, std::make_shared<TiledImageTile>(tile));
        }
    }

    name = TiledXml::requireAttribute(source, "name");
    int imageWidth = TiledXml::intAttribute(imageNode, "width", 0);
    int imageHeight = TiledXml::intAttribute(imageNode, "height", 0);
    tileWidth = TiledXml::intAttribute(source, "tilewidth", 0);
    tileHeight = TiledXml::intAttribute(source, "tileheight", 0);
    if (!tileImagesSources) {
        // Colour text that cannot be parsed leaves transparentColor empty. The OR forces the alpha
        // byte to full whatever the parsed value held.
        if (auto trans = TiledXml::attribute(imageNode, "trans"))
            if (auto colour = util::QvColor::fromString("#" + *trans)) transparentColor = *colour | 0xFF000000;
        // The editor writes the size of a sheet it has measured; without it, measure the picture.
        if ((!imageNode.attribute("width") || !imageNode.attribute("height")) && tileWidth >= 1 &&
            tileHeight >= 1) {
            if (auto size = pictureSize(normalizePath(directory + imageSource))) {
                imageWidth = size->first;
                imageHeight = size->second;
            } else if (QvG::log) {
                QvG::log->warn(runtime::Dynamic("Tile set \"" + name + "\" has an image \"" + imageSource +
                                                "\" without a size that cannot be measured: it has no tiles"));
            }
        }
    }
    spacing = TiledXml::intAttribute(source, "spacing", 0);
    margin = TiledXml::intAttribute(source, "margin", 0);

    // Several "properties" elements are merged in file order, a later value replacing an earlier
    // one of the same name.
    for (pugi::xml_node props : source.children("properties")) properties.extend(props);

    for (pugi::xml_node tile : source.children("tile")) {
        if (!tile.attribute("id")) continue;
        const int id = tileId(tile, source);
        if (auto t = TiledXml::attribute(tile, "type")) tileTypes.set(id, *t);
        if (pugi::xml_attribute p = tile.attribute("probability"))
            tileProbabilities.set(id, runtime::Std::parseFloat(p.value()));

        auto props = std::make_shared<TiledTilePropertySet>(id);
        // Stored before the file's own properties are read, so a custom property called "id"
        // replaces this value.
        props->keys.set("id", std::to_string(id));
        for (pugi::xml_node list : tile.children("properties")) props->extend(list);
        if (pugi::xml_node animation = tile.child("animation")) {
            for (pugi::xml_node frame : animation.children("frame")) {
                const int frameId = TiledXml::requireIntAttribute(frame, "tileid");
                props->addAnimationFrame(frameId, TiledXml::requireFloatAttribute(frame, "duration"));
            }
        }
        if (pugi::xml_node group = tile.child("objectgroup")) {
            // Collision shapes belong to a tile and not to an object layer, hence the null second
            // argument.
            for (pugi::xml_node object : group.children("object"))
                props->addTileObject(std::make_shared<TiledObject>(object, nullptr));
        }
        tileProps.set(id, std::move(props));
    }

    // Integer division drops a partial row or column. A 256 × 128 image with 32 × 32 tiles gives 4
    // rows, 8 columns and 32 tiles; an image size of 0 gives 0 tiles. When either tile size is
    // below 1 the defaults from the header stay.
    if (tileWidth >= 1 && tileHeight >= 1) {
        numRows = imageHeight / tileHeight;
        numCols = imageWidth / tileWidth;
        numTiles = runtime::wrapMul(numRows, numCols);
    }
    // An image collection has one picture per tile: its ids run up to its highest tile.
    if (tileImagesSources && !tileImagesSources->empty())
        numTiles = static_cast<int>(std::min<std::int64_t>(tileImagesSources->length(), INT32_MAX));
}

// With firstGID 1 and 32 tiles, gids 1 to 32 match and 33 does not.
bool TiledTileSet::hasGid(int gid) const {
    // In 64 bits: a range near the top of the ids must not wrap round.
    return firstGID <= gid && static_cast<std::int64_t>(gid) < static_cast<std::int64_t>(firstGID) + numTiles;
}

// With firstGID 101, gid 105 gives 5 although its local id is 4. The by-gid lookups below subtract
// firstGID themselves and do not go through this method.
int TiledTileSet::fromGid(int gid) const { return runtime::wrapAdd(runtime::wrapSub(gid, firstGID), 1); }

int TiledTileSet::toGid(int tileId) const { return runtime::wrapAdd(tileId, firstGID); }

std::shared_ptr<TiledTilePropertySet> TiledTileSet::getPropertiesByGid(int gid) const {
    // The difference is taken in 64 bits and checked before it is narrowed, so an extreme gid
    // cannot wrap round to some other tile's id. numTiles is not consulted: a tile element beyond
    // the counted range is still found.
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
    // A set with a single image never fills this list.
    if (!tileImagesSources) return nullptr;
    const auto* p = tileImagesSources->get(tileId);
    return p ? *p : nullptr;
}

kit::geom::Rectangle TiledTileSet::getRect(int tileId) const {
    // No columns arise when the image width is unknown or smaller than one tile; the remainder and
    // the division below need a divisor other than 0.
    if (numCols == 0) throw runtime::Error("Mod by 0 Error.");
    // In 64 bits: INT_MIN by -1 has no 32-bit quotient.
    const std::int64_t n = tileId;
    // With 8 columns and 32 × 32 tiles, id 10 is column 2, row 1, so the corner is 64, 32.
    const std::int64_t column = n % numCols;
    const double row = std::floor(static_cast<double>(n) / numCols);
    return kit::geom::Rectangle(static_cast<double>(column) * tileWidth, row * tileHeight, 0, 0);
}

// Works in two passes: the first resolves the segments, the second collapses the slashes.
// "maps\sets/../img//a.png" becomes "maps/img//a.png" after the first and "maps/img/a.png" after
// the second.
std::string TiledTileSet::normalizePath(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    // The second pass drops a trailing "/", which would leave nothing of this path.
    if (slashed == "/") return "/";

    std::vector<std::string> target;
    const bool absolute = !slashed.empty() && slashed[0] == '/';
    std::size_t start = 0;
    while (true) {
        const std::size_t end = slashed.find('/', start);
        std::string part = slashed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") {
            // A ".." with nothing before it to cancel is kept, so "../../a" stays as it is.
            if (!target.empty() && target.back() != "..") {
                target.pop_back();
            } else {
                target.push_back(part);
            }
        } else if (part.empty()) {
            // An empty part comes from a leading, doubled or trailing "/". In an absolute path the
            // first one is kept, so that joining puts the leading "/" back.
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
    // A run of slashes still pending here was at the end and is not written.
    return out;
}

}  // namespace quorvane::addons::editors::tiled
