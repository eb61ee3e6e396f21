#include "quorvane/addons/editors/tiled/TiledMap.h"

#include "kit/utils/Assets.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Xml.h"

namespace quorvane::addons::editors::tiled {

namespace {

std::string directoryOf(const std::string& path) {
    if (path == "." || path == "..") return path;
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

TiledMap::TiledMap(const std::string& data, const std::optional<std::string>& root) {
    rootPath = root ? *root : directoryOf(data) + "/";
    const std::optional<std::string> text = kit::utils::Assets::getText(data);
    if (!text) throw runtime::Error("There is no map asset with the id \"" + data + "\"");
    try {
        document_ = runtime::Xml::parse(*text);
    } catch (const runtime::Error& e) {
        kit::utils::Assets::reportBadData(data, e.message());
        throw;
    }
    read(*document_);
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

void TiledMap::read(pugi::xml_node data) {
    if (data.type() != pugi::node_document && data.type() != pugi::node_element)
        throw runtime::Error(std::string("Invalid nodeType ") + runtime::Xml::kindName(data.type()));
    pugi::xml_node source = TiledXml::requireChild(data, "map");
    loadAttributes(source);
    loadProperties(source);
    loadTilesets(source);
    loadLayers(source);
}

void TiledMap::loadAttributes(pugi::xml_node source) {
    version = TiledXml::attribute(source, "version").value_or("unknown");
    orientation = TiledXml::attribute(source, "orientation").value_or("orthogonal");
    if (auto color = TiledXml::attribute(source, "backgroundcolor"))
        backgroundColor = util::QvColor::fromString(*color).value_or(0);
    width = TiledXml::requireIntAttribute(source, "width");
    height = TiledXml::requireIntAttribute(source, "height");
    tileWidth = TiledXml::requireIntAttribute(source, "tilewidth");
    tileHeight = TiledXml::requireIntAttribute(source, "tileheight");
    fullWidth = runtime::wrapMul(width, tileWidth);
    fullHeight = runtime::wrapMul(height, tileHeight);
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
        noLoadHash.set(std::string(TiledXml::trim(piece)), true);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

void TiledMap::loadTilesets(pugi::xml_node source) {
    for (pugi::xml_node el : source.children("tileset")) {
        if (noLoadHash.contains(el.attribute("name").value())) continue;
        auto set = std::make_shared<TiledTileSet>(el, rootPath);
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
