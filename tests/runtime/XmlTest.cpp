/*
 * Checks what Xml::parse adds around pugixml: errors thrown as runtime::Error with a place,
 * refusal of references to NUL, and a limit on nesting. A successful parse hands back a document
 * whose nodes are read with pugixml's own calls, and kindName turns their types into text.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Xml.h"

namespace {

TEST(Xml, ParsesAndNamesNodeKinds) {
    auto doc = runtime::Xml::parse(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE map>\n<!-- note -->\n<map w=\"3\"><data>1,2\n3</data>"
        "<![CDATA[raw]]><?tool x?></map>");
    EXPECT_STREQ(runtime::Xml::kindName(doc->type()), "Document");
    pugi::xml_node map = doc->child("map");
    ASSERT_TRUE(map);
    EXPECT_STREQ(map.attribute("w").value(), "3");
    EXPECT_STREQ(map.child("data").text().get(), "1,2\n3");
    std::vector<std::string> kinds;
    for (pugi::xml_node n : doc->children()) kinds.push_back(runtime::Xml::kindName(n.type()));
    for (pugi::xml_node n : map.children()) kinds.push_back(runtime::Xml::kindName(n.type()));
    kinds.push_back(runtime::Xml::kindName(map.child("data").first_child().type()));
    kinds.push_back(runtime::Xml::kindName(pugi::xml_node().type()));
    // The first three kinds are the document's children, the next three those of map. The XML
    // declaration produces no node, so the list starts at the DocType. A default-constructed node
    // reports Null.
    EXPECT_EQ(kinds, (std::vector<std::string>{"DocType", "Comment", "Element", "Element", "CData",
                                               "ProcessingInstruction", "PCData", "Null"}));
}

TEST(Xml, MalformedTextIsAnErrorWithItsPlace) {
    try {
        runtime::Xml::parse("<map>\n  <layer name=\"a></map>");
        ADD_FAILURE();
    } catch (const runtime::Error& e) {
        // The prefix is compared at position 0, while the rest of the wording is left open apart
        // from the line.
        EXPECT_EQ(e.message().rfind("XML parse error: ", 0), 0u) << e.message();
        EXPECT_NE(e.message().find("at line 2"), std::string::npos) << e.message();
    }
    EXPECT_THROW(runtime::Xml::parse(""), runtime::Error);
    EXPECT_THROW(runtime::Xml::parse("<a></b>"), runtime::Error);
}

// Every value holding the character would end at it: such a reference is refused where it stands,
// and only where it is a reference (not in a comment, character data or an instruction). An
// attribute value may hold what opens one of those: it is still a value, as is the text after it.
TEST(Xml, AReferenceToNulIsRefused) {
    // The place is that of the "&", counted from 1, and the first such reference wins when there
    // are two. A \r\n pair counts as one line end. Cases with "<?", "<!--" or "<![CDATA[" inside
    // an attribute value fail if a scan takes those as real openings and skips the reference that
    // follows.
    const std::pair<const char*, const char*> refused[] = {
        {"<a b=\"x&#0;y\"/>", "at line 1, column 8"},
        {"<a>\n x&#x00;</a>", "at line 2, column 3"},
        {"<a b=\"&#X0;\"/>", "at line 1, column 7"},
        {"<a b=\"<?\" c=\"a.tsx&#0;b\"/>", "at line 1, column 19"},
        {"<a b=\"<!--\" c=\"x&#0;\"/>", "at line 1, column 17"},
        {"<a b=\"<![CDATA[\" c=\"x&#0;\"/>", "at line 1, column 22"},
        {"<a b=\"<?\">x&#0;</a>", "at line 1, column 12"},
        {"<a b=\"<!--\">\n<c>x&#x0;</c></a>", "at line 2, column 5"},
        {"<a b=\"<![CDATA[\">x&#0;]]></a>", "at line 1, column 19"},
        {"<a><![CDATA[&#0;]]>&#0;</a>", "at line 1, column 20"},
        {"<a b=\"\r\n\r\nx&#0;\">\r\n&#0;</a>", "at line 3, column 2"},
        {"<a b=\"\">\r\n\r\n&#0;</a>", "at line 3, column 1"},
        // The parser's number wraps past 32 bits: these decode to NUL as well.
        {"<a b=\"&#4294967296;\"/>", "at line 1, column 7"},
        {"<a>x&#x100000000;</a>", "at line 1, column 5"},
    };
    for (const auto& [text, where] : refused) {
        try {
            runtime::Xml::parse(text);
            ADD_FAILURE() << text;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(), std::string("XML parse error: a reference to the character NUL ") + where);
        }
    }
    // These must pass: &#48; and &#x30; are the digit 0, not NUL. In &amp;#0; and &#38;#0; the
    // reference yields just an ampersand, and the "#0;" after it is plain text that is not decoded
    // a second time.
    for (const char* text : {"<a b=\"&#48;&#x30;&#10;\"/>", "<a><!-- &#0; --><![CDATA[&#0;]]><?p &#0;?></a>",
                             "<a b=\"&amp;#0;\">&#38;#0;</a>"})
        EXPECT_NO_THROW(runtime::Xml::parse(text)) << text;
}

TEST(Xml, NestingIsBounded) {
    // Every opened element is closed again, so the text is well formed and depth is the sole
    // reason for an error.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<a>";
        for (int i = 0; i < levels; ++i) text += "</a>";
        return text;
    };
    EXPECT_NO_THROW(runtime::Xml::parse(nested(512)));
    try {
        // The depth is far beyond the limit; 512 is shown to pass, but 513 is not tried.
        runtime::Xml::parse(nested(100000));
        ADD_FAILURE();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "XML parse error: elements nested deeper than 512 levels");
    }
}

}  // namespace
