/*
 * Pulls typed values and character data out of pugixml nodes, and loads the text those nodes come
 * from. The require functions throw an error naming the element, while the others give a fallback
 * or none. Text from readAsset can go to parseDocument, which makes one kind of document from XML
 * or JSON, so the element readers serve both forms. Nothing here keeps state between calls.
 */
#include "quorvane/addons/editors/tiled/TiledXml.h"

#include "kit/utils/Assets.h"
#include "quorvane/addons/editors/tiled/TiledJson.h"
#include "runtime/Error.h"
#include "runtime/Std.h"
#include "runtime/Xml.h"

namespace quorvane::addons::editors::tiled::TiledXml {

std::string nodeName(pugi::xml_node node) {
    return node.type() == pugi::node_document ? std::string("Document") : std::string(node.name());
}

std::optional<std::string> attribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string requireAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) throw runtime::Error(nodeName(node) + " is missing attribute " + name);
    return a.value();
}

pugi::xml_node requireChild(pugi::xml_node node, const char* name) {
    pugi::xml_node child = node.child(name);
    if (!child) throw runtime::Error(nodeName(node) + " is missing element " + name);
    return child;
}

// The fallback stands only for a missing attribute. With a fallback of 5, an attribute holding
// "abc" gives 0, not 5.
int intAttribute(pugi::xml_node node, const char* name, int fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? runtime::Std::parseInt(a.value()).value_or(0) : fallback;
}

double floatAttribute(pugi::xml_node node, const char* name, double fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? runtime::Std::parseFloat(a.value()) : fallback;
}

int requireIntAttribute(pugi::xml_node node, const char* name) {
    return runtime::Std::parseInt(requireAttribute(node, name)).value_or(0);
}

double requireFloatAttribute(pugi::xml_node node, const char* name) {
    return runtime::Std::parseFloat(requireAttribute(node, name));
}

namespace {
bool isText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }
// A blank character-data section is not blank text here: it counts as the element's data.
bool isBlankText(pugi::xml_node n) { return n.type() == pugi::node_pcdata && trim(n.value()).empty(); }
}  // namespace

std::string innerData(pugi::xml_node node) {
    pugi::xml_node first = node.first_child();
    if (!first) throw runtime::Error(nodeName(node) + " does not have data");
    // A lone text or character-data node is returned untrimmed, even when it is blank. The
    // skipping of blank text below applies only when there are several children.
    if (!first.next_sibling()) {
        if (!isText(first)) throw runtime::Error(nodeName(node) + " does not have data");
        return first.value();
    }
    // Blank text may stand around one character-data section.
    pugi::xml_node data;
    for (pugi::xml_node n = first; n; n = n.next_sibling()) {
        if (isBlankText(n)) continue;
        // Among several children, only one character-data section may hold the data. Plain text,
        // an element, a comment or a second section beside it throws.
        if (n.type() != pugi::node_cdata || data)
            throw runtime::Error(nodeName(node) + " does not only have data");
        data = n;
    }
    if (!data) throw runtime::Error(nodeName(node) + " does not only have data");
    return data.value();
}

namespace {
// Only ids the asset manifest lists are read, and never one that climbs out of the assets.
bool leavesAssets(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return true;
    std::size_t start = 0;
    // Whole segments are compared, so "a/..b" passes while "a/../b" is refused at its second
    // segment. The <= lets the last segment, even an empty one after a trailing slash, take its
    // turn.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

std::optional<std::string> readAsset(const std::string& path) {
    if (leavesAssets(path) || !kit::utils::Assets::exists(path)) return std::nullopt;
    return kit::utils::Assets::getText(path);
}

std::shared_ptr<pugi::xml_document> parseDocument(const std::string& text) {
    // The view points into text, so it is good only while text lives. It only picks the format;
    // the parsers get the untrimmed text.
    const std::string_view body = trimLeft(text);
    if (!body.empty() && body.front() == '{') return TiledJson::toXml(text);
    return runtime::Xml::parse(text);
}

std::string directoryOf(const std::string& path) {
    if (path == "." || path == "..") return path;
    // Either separator counts: "maps/a.tmx" gives "maps", and "/a.tmx" gives the empty text.
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string_view trimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return text.substr(i);
}

std::string_view trim(std::string_view text) {
    text = trimLeft(text);
    std::size_t n = text.size();
    while (n > 0 && isSpace(text[n - 1])) --n;
    return text.substr(0, n);
}

}  // namespace quorvane::addons::editors::tiled::TiledXml
