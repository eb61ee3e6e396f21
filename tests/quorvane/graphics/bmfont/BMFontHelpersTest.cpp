/*
 * Checks the helpers that the bitmap font readers stand on: splitting a text line into key and
 * value pairs, and reading attributes and child elements through wrappers over an XML tree. The
 * splitting test is a table of lines and expected pairs. The XML tests share one small document
 * held by the fixture, and compare what each access policy does when something is absent: throw,
 * log, call a reporter or quietly return a default.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"
#include "runtime/Error.h"
#include "runtime/Xml.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/support/Thrown.h"

using namespace quorvane::graphics::frames::bmfont;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

namespace {

// Gathers the callback's pairs in the order they are reported, so a comparison also covers order
// and would show a repeated key.
KeyValues split(const std::string& text) {
    KeyValues out;
    BMFontUtil::forEachAttribute(text,
                                 [&](const std::string& k, const std::string& v) { out.emplace_back(k, v); });
    return out;
}

using qvtest::thrown;

TEST(BMFontUtil, SplitsAttributes) {
    struct Case {
        const char* text;
        KeyValues pairs;
    };
    const Case cases[] = {
        {R"(face="Glass town" size=8)", {{"face", "Glass town"}, {"size", "8"}}},
        {"padding=0,1,2,3 spacing=1,1", {{"padding", "0,1,2,3"}, {"spacing", "1,1"}}},
        {R"(letter=""" id=34)", {{"letter", "\""}, {"id", "34"}}},  // three quotes: one quote
        {R"(letter=" ")", {{"letter", " "}}},
        {R"(face="open quote x=1)", {{"face", "\"open"}, {"x", "1"}}},  // unclosed: stays, ends at a blank
        {"  stray words without equals", {}},
        {"x-key=5", {{"key", "5"}}},  // the key is the run of word characters before "="
        {"a=   7 b=", {{"a", "7"}, {"b", ""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text), c.pairs) << c.text;
}

class BMFontXmlTest : public qvtest::GraphicsTest {
protected:
    // The document must be declared before the two members below. Members are initialised in
    // declaration order, and pugi nodes are mere handles into a tree that the document owns, so
    // they are valid only while it lives.
    std::shared_ptr<pugi::xml_document> doc = runtime::Xml::parse(
        R"(<font><info a="12ab" b="abc" c="0x1F" d=" -7" e="" t0="0" t1="1" tf="false"/><x n="1"/><x n="2"/>)"
        R"(<!--c--></font>)");
    pugi::xml_node font = doc->first_child();
    AttribAccess att{font.child("info")};
};

TEST_F(BMFontXmlTest, TypedAttributes) {
    EXPECT_EQ(att.intSafe("a", 9), 12);
    EXPECT_EQ(att.intSafe("b", 9), 0);  // present without digits: 0, not the default
    // Hexadecimal is understood: 0x1F is 31. The next value shows that a leading blank is skipped
    // before the sign.
    EXPECT_EQ(att.intSafe("c", 9), 31);
    EXPECT_EQ(att.intSafe("d", 9), -7);
    EXPECT_EQ(att.intSafe("missing", 9), 9);
    EXPECT_FALSE(att.boolSafe("t0", true));
    EXPECT_TRUE(att.boolSafe("t1", false));
    // The text "false" counts as true, and so does an empty value below. Of the present values
    // tried here, just "0" gives false.
    EXPECT_TRUE(att.boolSafe("tf", false));
    EXPECT_TRUE(att.boolSafe("e", false));
    EXPECT_TRUE(att.boolSafe("missing", true));
    EXPECT_EQ(att.stringSafe("e", "default"), "");
    EXPECT_EQ(thrown([&] { att.int_("missing"); }), "info is missing attribute missing");

    // Each capture listens to one log style, so the two checks on messages also prove that a
    // warning does not reach the error style or the other way round.
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    qvtest::LogCapture errors(quorvane::QvG::log->styles->error);
    EXPECT_EQ(att.intWarn("w", 4), 4);
    EXPECT_EQ(att.boolError("e2", true), true);
    EXPECT_EQ(warnings.messages, std::vector<std::string>{"info is missing attribute w"});
    EXPECT_EQ(errors.messages, std::vector<std::string>{"info is missing attribute e2"});

    std::vector<std::string> reported;
    BMFontReporter reporter = [&](const std::string& m, const quorvane::system::debug::log::QvSourcePos&) {
        reported.push_back(m);
    };
    // A document has no attributes: every policy gives its answer for the message.
    const AttribAccess document(doc->root());
    // The reporter gets the message and the call still returns its default. The safe form returns
    // its default without a report, and the plain form throws the same message.
    EXPECT_EQ(document.stringHelper("face", reporter, "d"), "d");
    EXPECT_EQ(reported, std::vector<std::string>{"Cannot access document attribute face"});
    EXPECT_EQ(document.intSafe("size", 5), 5);
    EXPECT_EQ(thrown([&] { document.string("face"); }), "Cannot access document attribute face");
    EXPECT_EQ(thrown([&] { BMFontXml(doc->root()).has("face"); }), "Cannot access document attribute face");
}

TEST_F(BMFontXmlTest, ChildElementsAndNodeKinds) {
    const BMFontXml view(font);
    EXPECT_EQ(view.name(), "font");
    EXPECT_EQ(BMFontXml(doc->root()).name(), "Document");
    EXPECT_EQ(thrown([&] { view.node().get("chars"); }), "font is missing element chars");
    EXPECT_EQ(thrown([&] { BMFontXml(doc->root()).node().get("chars"); }),
              "Document is missing element chars");
    // An absent child gives an empty node here instead of an exception, even when the reporter
    // passed in is null.
    EXPECT_FALSE(view.node().getSafe("chars"));
    EXPECT_FALSE(view.node().getHelper("chars", nullptr));
    const auto xs = view.nodes("x");
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_STREQ(xs[1].xml().attribute("n").value(), "2");
    EXPECT_TRUE(view.nodes("none").empty());
    EXPECT_TRUE(view.hasNode("info"));
    // The count is one info and two x elements.
    EXPECT_EQ(view.elements().size(), 3u);  // the comment is not an element
    EXPECT_EQ(thrown([&] { BMFontXml(font.last_child()); }), "Invalid nodeType Comment");
}

}  // namespace
