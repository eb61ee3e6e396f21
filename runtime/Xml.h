#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>

// The readers of atlases, fonts and maps use pugixml directly; these helpers give them one parse with
// a clear error and the node kind names the readers report.
namespace runtime::Xml {

// Parses XML text, keeping comments, processing instructions and the document type as nodes.
// Throws runtime::Error "XML parse error: <reason> at line L, column C" for text that is not
// well-formed XML, or nested more than 512 levels deep.
std::shared_ptr<pugi::xml_document> parse(std::string_view text);

// "Element", "PCData", "CData", "Comment", "DocType", "ProcessingInstruction", "Document"
// ("Null" for an empty node handle).
const char* kindName(pugi::xml_node_type type);

}  // namespace runtime::Xml
