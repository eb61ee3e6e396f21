#include "runtime/Xml.h"

#include <optional>
#include <string>
#include <utility>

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

// Where the text refers to the character NUL ("&#0;", "&#x00;"), which XML does not allow: the
// parser would keep it, and every value holding it would end there ("a.tsx&#0;b" read as "a.tsx").
// Comments, character data and instructions hold no references; none when there is no such one.
std::optional<std::size_t> nulReference(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> kLiteral[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '<') {
            for (const auto& [open, close] : kLiteral) {
                if (text.substr(at, open.size()) != open) continue;
                const std::size_t end = text.find(close, at + open.size());
                if (end == std::string_view::npos) return std::nullopt;
                at = end + close.size() - 1;
                break;
            }
        } else if (text.substr(at, 2) == "&#") {
            std::size_t digit = at + 2;
            if (digit < text.size() && (text[digit] == 'x' || text[digit] == 'X')) ++digit;
            std::size_t end = digit;
            while (end < text.size() && text[end] == '0') ++end;
            if (end > digit && end < text.size() && text[end] == ';') return at;
        }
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
    if (const std::optional<std::size_t> nul = nulReference(text))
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
