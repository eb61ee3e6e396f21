#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>

// The editor's JSON maps, tile sets and templates read into the XML elements its XML files hold,
// so that one reader serves both forms: a map becomes a "map" element, a tile set a "tileset" and
// a template a "template", with the same attribute names, layers by their kind, tile data as "csv"
// text or base64 with its encoding and compression, and each property's value as its text
// ("true"/"false" for flags).
namespace quorvane::addons::editors::tiled::TiledJson {

/// Throws runtime::Error for text that is not JSON, nests deeper than 512 levels, or is no object.
std::shared_ptr<pugi::xml_document> toXml(std::string_view text);

}  // namespace quorvane::addons::editors::tiled::TiledJson
