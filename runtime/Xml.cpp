#include "runtime/Xml.h"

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

}  // namespace

std::shared_ptr<pugi::xml_document> parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    const unsigned options =
        pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
    pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        std::size_t offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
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
        throw Error(std::string("XML parse error: ") + result.description() + " at line " +
                    std::to_string(line) + ", column " + std::to_string(column));
    }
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
