/*
 * Rewrites a map, tile set or template given as JSON into an XML document, with the element names
 * that the layer readers select by. The text is parsed and checked as a whole first; then the kind
 * of the root is chosen, and each function appends its element to the parent it is given and hands
 * nested members further down. Scalar members mostly become attributes, while lists and objects
 * become child elements. Members keep the order of the file, as the JSON type used is the ordered
 * one. Parts of an unexpected kind are either passed over or refused with an error.
 */
#include "quorvane/addons/editors/tiled/TiledJson.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Std.h"
#include "runtime/Utf8.h"

namespace quorvane::addons::editors::tiled::TiledJson {

namespace {

using Json = nlohmann::ordered_json;
// Enforced while parsing, so it also bounds the recursion of layer and layers over nested groups
// later.
constexpr int kMaxDepth = 512;

// A scalar as the XML form writes it; flags as the attributes' "1" and "0".
std::string scalarText(const Json& v, bool flagWords = false) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? (flagWords ? "true" : "1") : (flagWords ? "false" : "0");
    // Must come before the signed test, which is true for unsigned numbers too: a value above the
    // signed 64-bit maximum would come out wrong there.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) return runtime::Std::exactFloatText(v.get<double>());
    // Null, lists and objects get here when a caller has not filtered them, and come out as JSON
    // text, null as "null".
    return v.dump();
}

// Null is not a scalar, so attributes leaves a null member out instead of writing "null".
bool isScalar(const Json& v) { return v.is_string() || v.is_boolean() || v.is_number(); }

const char* kindName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

// A member that the reader decides by: absent gives the fallback, any other kind is the file's fault.
std::string textMember(const Json& object, const char* key, const char* fallback) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // A null member counts as present and throws as well: "type": null reports that "type" is a
    // text, not null.
    if (!it->is_string())
        throw runtime::Error(std::string("Invalid JSON: \"") + key + "\" is a text, not " + kindName(*it));
    return it->get<std::string>();
}

bool flagMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return false;
    // Numbers are not taken for flags: "ellipse": 1 throws, although scalarText would write true
    // as "1".
    if (!it->is_boolean())
        throw runtime::Error(std::string("Invalid JSON: \"") + key + "\" is true or false, not " +
                             kindName(*it));
    return it->get<bool>();
}

// Every scalar member becomes the attribute of its name, except those named in `skip`.
void attributes(pugi::xml_node el, const Json& object, std::initializer_list<std::string_view> skip = {}) {
    for (const auto& [key, value] : object.items()) {
        if (!isScalar(value)) continue;
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || key == s;
        // Callers skip members that belong on a child element, become one, or are already told by
        // the element's name.
        if (!skipped) el.append_attribute(key.c_str()) = scalarText(value).c_str();
    }
}

void properties(pugi::xml_node el, const Json& object) {
    const auto it = object.find("properties");
    if (it == object.end()) return;
    pugi::xml_node list = el.append_child("properties");
    // Old files kept properties as one object of names to values.
    if (it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            pugi::xml_node p = list.append_child("property");
            p.append_attribute("name") = key.c_str();
            // Property values use the flag words, so true is written "true" here, where an
            // attribute made from a member would get "1".
            p.append_attribute("value") = scalarText(value, true).c_str();
        }
        return;
    }
    if (!it->is_array()) return;
    for (const Json& prop : *it) {
        if (!prop.is_object()) continue;
        pugi::xml_node p = list.append_child("property");
        if (auto n = prop.find("name"); n != prop.end()) p.append_attribute("name") = scalarText(*n).c_str();
        // The type is copied only when it is a text; a property without one gets no "type"
        // attribute.
        if (auto t = prop.find("type"); t != prop.end() && t->is_string())
            p.append_attribute("type") = t->get<std::string>().c_str();
        if (auto v = prop.find("value"); v != prop.end()) p.append_attribute("value") = scalarText(*v, true).c_str();
    }
}

std::string pointsText(const Json& points) {
    std::string out;
    if (!points.is_array()) return out;
    for (const Json& p : points) {
        if (!p.is_object())
            throw runtime::Error(std::string("Invalid JSON: a point is an object, not ") + kindName(p));
        if (!out.empty()) out += ' ';
        const auto x = p.find("x"), y = p.find("y");
        // An absent coordinate counts as 0, so the points {"x": 0, "y": 0} and {"x": 16} give "0,0
        // 16,0".
        out += scalarText(x == p.end() ? Json(0) : *x) + "," + scalarText(y == p.end() ? Json(0) : *y);
    }
    return out;
}

void object(pugi::xml_node parent, const Json& obj) {
    if (!obj.is_object()) return;
    pugi::xml_node el = parent.append_child("object");
    // The two shape flags are left out because they become empty child elements further down, and
    // "visible" because it is written on its own.
    attributes(el, obj, {"ellipse", "point", "visible"});
    // Later files say "class" where older ones said "type".
    if (auto c = obj.find("class"); c != obj.end() && c->is_string() && !obj.contains("type"))
        el.append_attribute("type") = c->get<std::string>().c_str();
    if (auto v = obj.find("visible"); v != obj.end()) el.append_attribute("visible") = scalarText(*v).c_str();
    properties(el, obj);
    // False and absent alike leave the element out, since its mere presence marks the shape.
    if (flagMember(obj, "ellipse")) el.append_child("ellipse");
    if (flagMember(obj, "point")) el.append_child("point");
    for (const char* shape : {"polygon", "polyline"})
        if (auto s = obj.find(shape); s != obj.end())
            el.append_child(shape).append_attribute("points") = pointsText(*s).c_str();
}

void objects(pugi::xml_node el, const Json& from) {
    if (auto list = from.find("objects"); list != from.end() && list->is_array())
        for (const Json& o : *list) object(el, o);
}

void image(pugi::xml_node parent, const Json& from, const char* sourceKey, const char* widthKey,
           const char* heightKey) {
    auto source = from.find(sourceKey);
    // Without a source text there is no "image" element at all, even when sizes are given.
    if (source == from.end() || !source->is_string()) return;
    pugi::xml_node el = parent.append_child("image");
    el.append_attribute("source") = source->get<std::string>().c_str();
    if (auto w = from.find(widthKey); w != from.end()) el.append_attribute("width") = scalarText(*w).c_str();
    if (auto h = from.find(heightKey); h != from.end()) el.append_attribute("height") = scalarText(*h).c_str();
    if (auto t = from.find("transparentcolor"); t != from.end() && t->is_string()) {
        std::string key = t->get<std::string>();
        // The colour goes in without its leading mark: "#ff00ff" becomes trans="ff00ff".
        if (!key.empty() && key[0] == '#') key.erase(0, 1);
        el.append_attribute("trans") = key.c_str();
    }
}

void tile(pugi::xml_node set, const Json& from) {
    if (!from.is_object()) return;
    pugi::xml_node t = set.append_child("tile");
    // The picture's members go onto the "image" child that image appends.
    attributes(t, from, {"image", "imagewidth", "imageheight"});
    // As with objects, "class" fills in for the type only when no "type" member exists, so the
    // attribute is not written twice.
    if (auto c = from.find("class"); c != from.end() && c->is_string() && !from.contains("type"))
        t.append_attribute("type") = c->get<std::string>().c_str();
    properties(t, from);
    image(t, from, "image", "imagewidth", "imageheight");
    if (auto frames = from.find("animation"); frames != from.end() && frames->is_array()) {
        pugi::xml_node a = t.append_child("animation");
        for (const Json& f : *frames)
            if (f.is_object()) attributes(a.append_child("frame"), f);
    }
    if (auto group = from.find("objectgroup"); group != from.end() && group->is_object()) {
        pugi::xml_node g = t.append_child("objectgroup");
        // The element name already says what the group is, so its "type" is dropped.
        attributes(g, *group, {"type"});
        objects(g, *group);
    }
}

// Old files kept the tiles as one object of ids to tiles, and the tiles' properties in another
// ("tileproperties") beside it: one tile per id of either, the tiles' ids first.
void keyedTiles(pugi::xml_node set, const Json& from) {
    const auto tiles = from.find("tiles");
    const auto props = from.find("tileproperties");
    const bool hasTiles = tiles != from.end() && tiles->is_object();
    const bool hasProps = props != from.end() && props->is_object();
    // Holds pointers into `from`, which stays unchanged throughout this function.
    std::unordered_map<std::string, const Json*> propsOf;
    if (hasProps)
        for (const auto& [id, value] : props->items()) propsOf.emplace(id, &value);
    std::unordered_set<std::string> done;
    const auto add = [&](const std::string& id, const Json& fields) {
        // The first entry of an id wins. An entry that is not an object is not marked as done, so
        // the second pass can still make that tile from its properties.
        if (!fields.is_object() || !done.insert(id).second) return;
        // Works on a copy, as the source is const, and gives it the shape of a list-form tile: the
        // key becomes its "id", and properties found beside the tiles replace its own.
        Json one = fields;
        one["id"] = id;
        if (const auto p = propsOf.find(id); p != propsOf.end()) one["properties"] = *p->second;
        tile(set, one);
    };
    if (hasTiles)
        for (const auto& [id, fields] : tiles->items()) add(id, fields);
    // Adds the ids that have properties only. With tiles "3" and properties for "3" and "7", tile
    // 3 comes first with both, then tile 7 with its properties alone.
    if (hasProps)
        for (const auto& [id, value] : props->items()) add(id, Json::object());
}

void tileset(pugi::xml_node parent, const Json& set) {
    if (!set.is_object()) return;
    pugi::xml_node el = parent.append_child("tileset");
    // The type is told by the element name, and the picture's members go to the "image" child.
    attributes(el, set, {"image", "imagewidth", "imageheight", "transparentcolor", "type"});
    if (auto offset = set.find("tileoffset"); offset != set.end() && offset->is_object())
        attributes(el.append_child("tileoffset"), *offset);
    image(el, set, "image", "imagewidth", "imageheight");
    properties(el, set);
    const auto tiles = set.find("tiles");
    if (tiles != set.end() && tiles->is_array()) {
        for (const Json& t : *tiles) tile(el, t);
    } else {
        // Also taken when "tiles" is absent, so a set with nothing but "tileproperties" still gets
        // its tiles.
        keyedTiles(el, set);
    }
}

// One data or chunk element: cells as "csv" text, or the encoded text as it stands.
void cells(pugi::xml_node el, const Json& data) {
    if (data.is_string()) {
        el.append_child(pugi::node_pcdata).set_value(data.get<std::string>().c_str());
        return;
    }
    if (!data.is_array()) return;
    std::string text;
    text.reserve(data.size() * 4);
    for (const Json& cell : data) {
        if (!text.empty()) text += ',';
        // Anything that is not a number becomes an empty cell instead of being dropped, which
        // would shift the cells after it: [1, null, 3] gives "1,0,3".
        text += cell.is_number() ? scalarText(cell) : "0";
    }
    el.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// Declared ahead because layer and layers call each other for nested groups.
void layers(pugi::xml_node parent, const Json& from);

void layer(pugi::xml_node parent, const Json& l) {
    if (!l.is_object()) return;
    // A layer with no type or an unknown one adds nothing; a type that is not a text throws.
    const std::string kind = textMember(l, "type", "");
    if (kind == "tilelayer") {
        pugi::xml_node el = parent.append_child("layer");
        // Encoding and compression describe the cells, so they are written on the "data" child
        // below.
        attributes(el, l, {"type", "encoding", "compression"});
        properties(el, l);
        pugi::xml_node data = el.append_child("data");
        // Without an encoding the cells are a plain list, which the cells function writes as
        // comma-separated numbers; "csv" names that form.
        const std::string encoding = textMember(l, "encoding", "csv");
        data.append_attribute("encoding") = encoding.c_str();
        // An empty text means no compression and leaves the attribute out.
        if (auto c = l.find("compression"); c != l.end() && c->is_string() && !c->get<std::string>().empty())
            data.append_attribute("compression") = c->get<std::string>().c_str();
        // A list of chunks takes precedence: "data" on the layer itself is then not read. Each
        // chunk keeps its own scalar members, such as its position, as attributes.
        if (auto chunks = l.find("chunks"); chunks != l.end() && chunks->is_array()) {
            for (const Json& chunk : *chunks) {
                if (!chunk.is_object()) continue;
                pugi::xml_node c = data.append_child("chunk");
                attributes(c, chunk);
                if (auto d = chunk.find("data"); d != chunk.end()) cells(c, *d);
            }
        } else if (auto d = l.find("data"); d != l.end()) {
            cells(data, *d);
        }
    } else if (kind == "objectgroup") {
        pugi::xml_node el = parent.append_child("objectgroup");
        attributes(el, l, {"type"});
        properties(el, l);
        objects(el, l);
    } else if (kind == "imagelayer") {
        pugi::xml_node el = parent.append_child("imagelayer");
        attributes(el, l, {"type", "image", "transparentcolor"});
        properties(el, l);
        image(el, l, "image", "imagewidth", "imageheight");
    } else if (kind == "group") {
        pugi::xml_node el = parent.append_child("group");
        attributes(el, l, {"type"});
        properties(el, l);
        // Each nested group uses two levels of JSON, its object and its "layers" list, so
        // kMaxDepth stops this recursion at about 256 groups.
        layers(el, l);
    }
}

void layers(pugi::xml_node parent, const Json& from) {
    if (auto list = from.find("layers"); list != from.end() && list->is_array())
        for (const Json& l : *list) layer(parent, l);
}

std::shared_ptr<pugi::xml_document> convert(const Json& root) {
    auto doc = std::make_shared<pugi::xml_document>();
    // The type decides first. Without one, "layers" marks a map and "object" a template; whatever
    // is left, other type names included, is read as a tile set.
    const std::string kind = textMember(root, "type", "");
    if (kind == "map" || (kind.empty() && root.contains("layers"))) {
        pugi::xml_node map = doc->append_child("map");
        attributes(map, root, {"type"});
        properties(map, root);
        if (auto sets = root.find("tilesets"); sets != root.end() && sets->is_array())
            for (const Json& s : *sets) tileset(map, s);
        layers(map, root);
    } else if (kind == "template" || (kind.empty() && root.contains("object"))) {
        pugi::xml_node t = doc->append_child("template");
        // A template may name the tile set its object draws from; it is placed before the object.
        if (auto s = root.find("tileset"); s != root.end()) tileset(t, *s);
        if (auto o = root.find("object"); o != root.end()) object(t, *o);
    } else {
        tileset(*doc, root);
    }
    return doc;
}

}  // namespace

std::shared_ptr<pugi::xml_document> toXml(std::string_view text) {
    // The parser takes a NUL byte for the end of the text.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw runtime::Error("Invalid JSON: a NUL byte at offset " + std::to_string(nul));
    Json root;
    try {
        // The callback sees every key and value as it is parsed, so a bad text stops the parse at
        // once. Returning true keeps the value.
        root = Json::parse(text, [](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth > kMaxDepth)
                throw runtime::Error("JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
            // An escaped NUL would end the attribute or text it becomes ("a.tsx\u0000b" read as "a.tsx").
            if ((event == Json::parse_event_t::key || event == Json::parse_event_t::value) && parsed.is_string() &&
                parsed.get_ref<const std::string&>().find('\0') != std::string::npos)
                throw runtime::Error("Invalid JSON: the text \"" +
                                     runtime::utf8::excerpt(parsed.get_ref<const std::string&>()) +
                                     "\" holds a NUL byte");
            return true;
        });
    } catch (const Json::exception& e) {
        throw runtime::Error(std::string("Invalid JSON: ") + e.what());
    }
    // A list or a bare value has no members to tell its kind by, and convert would take it for a
    // tile set.
    if (!root.is_object()) throw runtime::Error("Invalid JSON: a map, tile set or template is an object");
    try {
        return convert(root);
    } catch (const Json::exception& e) {
        // A member of a kind no reader above checks for: still the file's fault, told as ours.
        throw runtime::Error(std::string("Invalid JSON: ") + e.what());
    }
}

}  // namespace quorvane::addons::editors::tiled::TiledJson
