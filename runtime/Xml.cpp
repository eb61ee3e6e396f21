#include "runtime/Xml.h"

#include <cctype>
#include <optional>
#include <string>

#include "runtime/Error.h"

namespace runtime::Xml {

namespace {

// The same bound as the JSON reader: readers walk trees recursively, so depth is limited up front.
constexpr int kMaxDepth = 512;

// Walks without recursion: the depth being checked is the outside input.
int depthOf(const pugi::xml_node& root) {
    int depth = 0, deepest = 0;
    pugi::xml_node node = root.first_child();
    if (node) depth = deepest = 1;
    while (node) {
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxDepth) return deepest;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == root) return deepest;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

// Whether the parser reads a character reference ("&#...;", nothing but digits or letters between)
// as the character NUL, which XML does not allow: every value holding it would end there
// ("a.tsx&#0;b" read as "a.tsx"). The parser is asked itself, as its number rules stand ("&#0;",
// "&#x00;", but also "&#4294967296;", whose number wraps past 32 bits); "&#X0;", which the parser
// keeps as written and stricter readers refuse, is refused too.
bool isNulReference(std::string_view reference) {
    std::string_view digits = reference.substr(2, reference.size() - 3);
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) digits.remove_prefix(1);
    if (!digits.empty() && digits.find_first_not_of('0') == std::string_view::npos) return true;
    const std::string probe = "<a b=\"" + std::string(reference) + "\"/>";
    pugi::xml_document doc;
    return doc.load_buffer(probe.data(), probe.size(), pugi::parse_escapes, pugi::encoding_utf8) &&
           doc.first_child().first_attribute().value()[0] == '\0';
}

// The first character reference in `value` that the parser reads as NUL.
std::optional<std::string_view> nulReferenceIn(std::string_view value) {
    for (std::size_t at = value.find("&#"); at != std::string_view::npos; at = value.find("&#", at + 2)) {
        std::size_t end = at + 2;
        while (end < value.size() && std::isalnum(static_cast<unsigned char>(value[end]))) ++end;
        if (end < value.size() && value[end] == ';' && isNulReference(value.substr(at, end + 1 - at)))
            return value.substr(at, end + 1 - at);
    }
    return std::nullopt;
}

// Where a value the parser decodes (an attribute's or a text's, not a comment, character data, an
// instruction or the document type) refers to the character NUL. The parser tells the values
// apart: read again with references kept as written, each value starts where it stands in the text
// (an attribute value may hold "<?" or "<!--" and is a value still), and its reference is found
// from there in the text as given. None when the text holds no reference at all.
std::optional<std::size_t> nulReference(std::string_view text, unsigned options) {
    if (text.find("&#") == std::string_view::npos) return std::nullopt;
    std::string kept(text);
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(kept.data(), kept.size(), options & ~pugi::parse_escapes,
                                 pugi::encoding_utf8)) {
        // It read with references decoded, so this does not happen; refuse on the text as it stands.
        const std::optional<std::string_view> reference = nulReferenceIn(text);
        return reference ? std::optional<std::size_t>(reference->data() - text.data()) : std::nullopt;
    }
    // A value read in place starts where it stands in the text; a line end of two characters read
    // as one before the reference puts the reference further on in the text than in the value.
    auto inText = [&](const char* value) -> std::optional<std::size_t> {
        const std::optional<std::string_view> reference = nulReferenceIn(value);
        if (!reference) return std::nullopt;
        const char* begin = kept.data();
        const std::size_t start = value >= begin && value < begin + kept.size() ? value - begin : 0;
        const std::size_t found = text.find(*reference, start + (reference->data() - value));
        return found == std::string_view::npos ? start : found;
    };
    // Walks in document order, without recursion: the tree is the outside input.
    for (pugi::xml_node node = doc.first_child(); node;) {
        for (pugi::xml_attribute attribute : node.attributes())
            if (const std::optional<std::size_t> at = inText(attribute.value())) return at;
        if (node.type() == pugi::node_pcdata)
            if (const std::optional<std::size_t> at = inText(node.value())) return at;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return std::nullopt;
}

// "at line L, column C" of a byte offset.
std::string positionOf(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::shared_ptr<pugi::xml_document> parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    const unsigned options =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        throw Error(std::string("XML parse error: ") + result.description() + " " +
                    positionOf(text, result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset)));
    if (const std::optional<std::size_t> nul = nulReference(text, options))
        throw Error("XML parse error: a reference to the character NUL " + positionOf(text, *nul));
    if (depthOf(*doc) > kMaxDepth)
        throw DepthError("XML parse error: elements nested deeper than " + std::to_string(kMaxDepth) +
                         " levels");
    return doc;
}

const char* kindName(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_document:
            return "Document";
        case pugi::node_element:
            return "Element";
        case pugi::node_pcdata:
            return "PCData";
        case pugi::node_cdata:
            return "CData";
        case pugi::node_comment:
            return "Comment";
        case pugi::node_doctype:
            return "DocType";
        case pugi::node_pi:
        case pugi::node_declaration:
            return "ProcessingInstruction";
        case pugi::node_null:
            break;
    }
    return "Null";
}

}  // namespace runtime::Xml
