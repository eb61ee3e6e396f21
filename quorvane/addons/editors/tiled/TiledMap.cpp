/*
 * Turns a map asset, document or node into properties, tile sets and layers through one fixed
 * sequence in read(), whichever constructor starts it. The names to skip come from the properties,
 * so those are read before tile sets and layers; tile sets precede layers because objects search
 * them while being built. Objects also call back into getTemplate(), which caches template files
 * and keeps their documents alive. Once the layers exist, chunked ones are given one common grid
 * and the total number of cells is held to the limit.
 */
#include "quorvane/addons/editors/tiled/TiledMap.h"

#include <algorithm>

#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Xml.h"

namespace quorvane::addons::editors::tiled {

namespace {

// Goes depth first, so the tile layers of a group appear at the group's own place in the order.
// The casts are unchecked and rest on `type` alone, which must therefore match the layer's real
// class.
void collectTileLayers(const std::vector<std::shared_ptr<TiledLayer>>& layers, std::vector<TiledTileLayer*>& out) {
    for (const auto& layer : layers) {
        if (!layer) continue;
        if (layer->type == TiledLayerType::TILE) out.push_back(static_cast<TiledTileLayer*>(layer.get()));
        if (layer->type == TiledLayerType::GROUP)
            collectTileLayers(static_cast<TiledGroupLayer&>(*layer).layers, out);
    }
}

}  // namespace

TiledMap::TiledMap(const std::string& data, const std::optional<std::string>& root) {
    // A given root is used as it stands and file names are appended to it directly, so it must
    // bring its own trailing slash; only the derived root gets one here.
    rootPath = root ? *root : TiledXml::directoryOf(data) + "/";
    const std::optional<std::string> text = kit::utils::Assets::getText(data);
    if (!text) throw runtime::Error("There is no map asset with the id \"" + data + "\"");
    try {
        document_ = TiledXml::parseDocument(*text);
    } catch (const runtime::Error& e) {
        // The report ties the failure to the asset's id; the same error then goes on, so no
        // half-built map reaches the caller.
        kit::utils::Assets::reportBadData(data, e.message());
        throw;
    }
    try {
        read(*document_);
    } catch (const TiledPropertyError& e) {
        // Adds the map's path to a property error. An error from a tile set's own file was already
        // given that file's name in loadTilesets(), and rethrowIn() leaves it as it is.
        e.rethrowIn(data);
    }
}

TiledMap::TiledMap(std::shared_ptr<pugi::xml_document> data, const std::optional<std::string>& root)
    : document_(std::move(data)) {
    rootPath = root.value_or("");
    if (!document_) throw runtime::Error("Invalid nodeType Null");
    read(*document_);
}

TiledMap::TiledMap(pugi::xml_node data, const std::optional<std::string>& root) {
    rootPath = root.value_or("");
    read(data);
}

TiledMap::~TiledMap() = default;

void TiledMap::read(pugi::xml_node data) {
    if (data.type() != pugi::node_document && data.type() != pugi::node_element)
        throw runtime::Error(std::string("Invalid nodeType ") + runtime::Xml::kindName(data.type()));
    pugi::xml_node source = TiledXml::requireChild(data, "map");
    loadAttributes(source);
    loadProperties(source);
    loadTilesets(source);
    loadLayers(source);
    // Needs the layers in place and must come before checkCells(), because it rewrites the size of
    // chunked layers.
    placeChunks();
    checkCells();
}

std::vector<TiledTileLayer*> TiledMap::tileLayers() const {
    std::vector<TiledTileLayer*> out;
    collectTileLayers(layers, out);
    return out;
}

void TiledMap::placeChunks() {
    // The inverted start values let the first chunk set all four edges through min and max. Chunks
    // at x -16 and x 0, each 16 wide, give left -16 and right 16, so a width of 32 tiles. The
    // edges are summed in 64 bits, so a chunk near the end of the int range does not overflow.
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    std::vector<TiledTileLayer*> chunked;
    for (TiledTileLayer* layer : tileLayers()) {
        if (!layer->isChunked()) continue;
        chunked.push_back(layer);
        for (pugi::xml_node chunk : layer->xmlData.children("chunk")) {
            const std::int64_t cx = TiledXml::requireIntAttribute(chunk, "x");
            const std::int64_t cy = TiledXml::requireIntAttribute(chunk, "y");
            const std::int64_t cw = TiledXml::requireIntAttribute(chunk, "width");
            const std::int64_t ch = TiledXml::requireIntAttribute(chunk, "height");
            if (cw < 0 || ch < 0)
                throw runtime::Error("chunk at " + std::to_string(cx) + ", " + std::to_string(cy) + " of layer \"" +
                                     layer->name + "\" has a negative size");
            left = std::min(left, cx);
            top = std::min(top, cy);
            right = std::max(right, cx + cw);
            bottom = std::max(bottom, cy + ch);
        }
    }
    if (chunked.empty()) return;
    const std::int64_t w = right - left, h = bottom - top;
    // Both sides are tested before the product, so w * h stays within 64 bits and the casts to int
    // below lose nothing. The span counts, not the chunks in it: 5000 × 4000 is 20000000 tiles,
    // above the limit of 16777216, even if few chunks fill it.
    if (w > INT32_MAX || h > INT32_MAX || w * h > MAX_CELLS)
        throw runtime::Error("The chunks of the map span " + std::to_string(w) + " × " + std::to_string(h) +
                             " tiles, more than the " + std::to_string(MAX_CELLS) + " cells a map may have");
    // Each chunked layer gets the rectangle around the chunks of all of them, not just its own, so
    // the same column and row mean the same map position in each. x and y keep where that
    // rectangle starts, which may be negative.
    for (TiledTileLayer* layer : chunked) {
        layer->x = static_cast<int>(left);
        layer->y = static_cast<int>(top);
        layer->width = static_cast<int>(w);
        layer->height = static_cast<int>(h);
    }
    // The size declared in the file is replaced here, so the pixel sizes from loadAttributes()
    // have to be worked out again.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    fullWidth = runtime::wrapMul(width, tileWidth);
    fullHeight = runtime::wrapMul(height, tileHeight);
}

void TiledMap::checkCells() const {
    std::int64_t cells = 0;
    for (const TiledTileLayer* layer : tileLayers()) {
        cells += layer->cellCount();
        // Tested after each layer, so the message names the one that crossed the limit. A single
        // layer of 4096 × 4096 cells just fits; one more cell in another layer fails.
        if (cells > MAX_CELLS)
            throw runtime::Error("The map's tile layers hold more than the " + std::to_string(MAX_CELLS) +
                                 " cells a map may have (layer \"" + layer->name + "\" is " +
                                 std::to_string(layer->width) + " × " + std::to_string(layer->height) + ")");
    }
}

const TiledTemplate& TiledMap::getTemplate(const std::string& path) {
    // The normalized path is the cache key, so spellings that normalize alike share one parse. The
    // entry is stored only at the very end, so a template that fails is not remembered.
    const std::string file = TiledTileSet::normalizePath(rootPath + path);
    if (const TiledTemplate* known = templates_.find(file)) return *known;
    const std::optional<std::string> text = TiledXml::readAsset(file);
    if (!text) throw runtime::Error("Invalid template path: " + file);
    auto doc = TiledXml::parseDocument(*text);
    pugi::xml_node root = TiledXml::requireChild(*doc, "template");
    TiledTemplate made;
    made.object = TiledXml::requireChild(root, "object");
    // The template numbers its tiles by its own tile set; the map may give that set other ids.
    if (pugi::xml_node set = root.child("tileset")) {
        const std::string setFile = TiledTileSet::normalizePath(TiledXml::directoryOf(file) + "/" +
                                                                TiledXml::requireAttribute(set, "source"));
        // The comparison by path comes first because it needs no reading; only when it finds
        // nothing is the set's file parsed to learn its name. If that file is not found either,
        // the owner stays null and the error below stops the load, since without an owner there is
        // no shift to compute.
        const TiledTileSet* owner = nullptr;
        for (const auto& loaded : tilesetArray)
            if (loaded->filePath == setFile) owner = loaded.get();
        // A map may embed the set the template names by file: the set of that file's name.
        if (!owner) {
            if (const std::optional<std::string> setText = TiledXml::readAsset(setFile)) {
                const auto setDoc = TiledXml::parseDocument(*setText);
                const std::string setName =
                    TiledXml::requireAttribute(TiledXml::requireChild(*setDoc, "tileset"), "name");
                for (const auto& loaded : tilesetArray)
                    if (!owner && loaded->name == setName) owner = loaded.get();
            }
        }
        if (!owner)
            throw runtime::Error("Template " + file + " uses the tile set " + setFile +
                                 ", which the map does not load");
        // If the map starts the set at 101 and the template starts it at 1, the shift is 100, and
        // the template's tile 5 becomes 105 in the map. A template without a tile set keeps a
        // shift of 0.
        made.gidShift = runtime::wrapSub(owner->firstGID, TiledXml::intAttribute(set, "firstgid", 1));
    }
    // The stored "object" element is only a handle into this document, so the document has to live
    // as long as the cache entry.
    templateDocuments_.push_back(std::move(doc));
    templates_.set(file, made);
    return *templates_.find(file);
}

void TiledMap::loadAttributes(pugi::xml_node source) {
    version = TiledXml::attribute(source, "version").value_or("unknown");
    orientation = TiledXml::attribute(source, "orientation").value_or("orthogonal");
    // Text that is not a colour ends as 0, the same as having no attribute.
    if (auto color = TiledXml::attribute(source, "backgroundcolor"))
        backgroundColor = util::QvColor::fromString(*color).value_or(0);
    width = TiledXml::requireIntAttribute(source, "width");
    height = TiledXml::requireIntAttribute(source, "height");
    tileWidth = TiledXml::requireIntAttribute(source, "tilewidth");
    tileHeight = TiledXml::requireIntAttribute(source, "tileheight");
    fullWidth = runtime::wrapMul(width, tileWidth);
    fullHeight = runtime::wrapMul(height, tileHeight);
    if (orientation != "orthogonal" && QvG::log)
        QvG::log->warn(runtime::Dynamic("The map's orientation is " + orientation +
                                        ": its tile layers are drawn as orthogonal"));
}

void TiledMap::loadProperties(pugi::xml_node source) {
    for (pugi::xml_node props : source.children("properties")) properties.extend(props);
    const std::optional<std::string> noLoad = properties.get("noload");
    if (!noLoad) return;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = noLoad->find_first_of(",;|", start);
        const std::string_view piece =
            std::string_view(*noLoad).substr(start, end == std::string::npos ? end : end - start);
        // "ground, trees;fx" gives the three names "ground", "trees" and "fx", the blanks around
        // each being trimmed. The last piece has no separator after it, so it is stored before the
        // loop ends.
        noLoadHash.set(std::string(TiledXml::trim(piece)), true);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void TiledMap::loadTilesets(pugi::xml_node source) {
    for (pugi::xml_node el : source.children("tileset")) {
        // The name compared is the one written in the map's own element, before any tile-set file
        // is opened.
        if (noLoadHash.contains(el.attribute("name").value())) continue;
        std::shared_ptr<TiledTileSet> set;
        try {
            set = std::make_shared<TiledTileSet>(el, rootPath);
        } catch (const TiledPropertyError& e) {
            // A set with a "source" has its properties in that file, so the error names it. For an
            // embedded set the error passes on unnamed, and the constructor that knows the map's
            // path adds that instead.
            if (const pugi::xml_attribute file = el.attribute("source"))
                e.rethrowIn(TiledTileSet::normalizePath(rootPath + file.value()));
            throw;
        }
        // With two sets of one name, `tilesets` keeps the later while the array keeps both. The
        // pointer is moved only afterwards, because this line still reads it.
        tilesets.set(set->name, set);
        tilesetArray.push_back(std::move(set));
    }
}

void TiledMap::loadLayers(pugi::xml_node source) {
    TiledGroupLayer::readLayers(source, this, noLoadHash, layers, layerMap);
}

std::shared_ptr<TiledTileSet> TiledMap::getTileSet(const std::string& tileSetName) const {
    const auto* set = tilesets.find(tileSetName);
    return set ? *set : nullptr;
}

std::shared_ptr<TiledLayer> TiledMap::getLayer(const std::string& layerName) const {
    const auto* layer = layerMap.find(layerName);
    return layer ? *layer : nullptr;
}

std::shared_ptr<TiledTileSet> TiledMap::getGidOwner(int gid) const {
    for (const auto& [setName, set] : tilesets)
        if (set->hasGid(gid)) return set;
    return nullptr;
}

}  // namespace quorvane::addons::editors::tiled
