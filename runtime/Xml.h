#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>

#include "runtime/Error.h"

// The readers of atlases, fonts and maps use pugixml directly; these helpers give them one parse with
// a clear error and the node kind names the readers report.
namespace runtime::Xml {

/// Well-formed XML nested more than 512 levels deep: readers that fall back to another form for text
/// that is no XML can tell this apart and report it.
class DepthError : public Error {
public:
    /// The message is the one parse documents.
    using Error::Error;
};

/// Parses XML text, keeping comments, processing instructions and the document type as nodes.
/// Throws runtime::Error "XML parse error: <reason> at line L, column C" for text that is not
/// well-formed XML (a reference to the character NUL in an attribute value or a text, "&#0;", too:
/// the value holding it would end there), and DepthError "XML parse error: elements nested deeper
/// than 512 levels".
std::shared_ptr<pugi::xml_document> parse(std::string_view text);

/// "Element", "PCData", "CData", "Comment", "DocType", "ProcessingInstruction", "Document"
/// ("Null" for an empty node handle).
const char* kindName(pugi::xml_node_type type);

}  // namespace runtime::Xml
