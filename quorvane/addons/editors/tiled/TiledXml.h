#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// The reading rules that every element of a map or tile-set file shares: required attributes and
// children with the errors that name them, the number parses with their defaults, the content of a
// data element, and the white space the files trim.
namespace quorvane::addons::editors::tiled::TiledXml {

/// The element's name, or "Document" for the document itself.
std::string nodeName(pugi::xml_node node);

/// The attribute's text as written, or none when absent.
std::optional<std::string> attribute(pugi::xml_node node, const char* name);
/// Throws "<element> is missing attribute <name>" when absent.
std::string requireAttribute(pugi::xml_node node, const char* name);
/// Throws "<element> is missing element <name>" when there is no child element of that name.
pugi::xml_node requireChild(pugi::xml_node node, const char* name);

/// The integer parse of the attribute (no digits read 0), or `fallback` when it is absent.
int intAttribute(pugi::xml_node node, const char* name, int fallback = 0);
/// The float parse of the attribute (no number reads NaN), or `fallback` when it is absent.
double floatAttribute(pugi::xml_node node, const char* name, double fallback = 0);
/// The integer parse of a required attribute.
int requireIntAttribute(pugi::xml_node node, const char* name);
double requireFloatAttribute(pugi::xml_node node, const char* name);

/// The element's content: one text or character-data node, white space around a character-data
/// section allowed. Throws "<element> does not have data" without one and "<element> does not only
/// have data" when other nodes are mixed in.
std::string innerData(pugi::xml_node node);

/// The text of the asset at a normalised path, or none when there is none or the path leaves the
/// assets (absolute, with a scheme, or climbing out with "..").
std::optional<std::string> readAsset(const std::string& path);
/// The document of a map, tile-set or template file: XML, or the editor's JSON form read into the
/// same elements.
std::shared_ptr<pugi::xml_document> parseDocument(const std::string& text);
/// The part of a path before its last "/" or "\", the empty text without one; "." and ".." are
/// their own folder.
std::string directoryOf(const std::string& path);

/// Codes 9 to 13 and 32.
constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
std::string_view trimLeft(std::string_view text);
std::string_view trim(std::string_view text);

}  // namespace quorvane::addons::editors::tiled::TiledXml
