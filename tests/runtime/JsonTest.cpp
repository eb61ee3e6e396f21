/*
 * Feeds text to Json::parse and checks the Dynamic it returns or the runtime::Error it throws. The
 * first tests read values back through kind(), toString(), field() and asArray(); the later ones
 * compare error messages. A bad text that parses without a throw reaches ADD_FAILURE, so a missing
 * error fails the test too. Several messages are matched word for word, so rewording the parser's
 * errors means changing the tables here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "runtime/Error.h"
#include "runtime/Json.h"

namespace {

using runtime::Dynamic;
using Kind = Dynamic::Kind;

// A key holding null and a missing key stay distinct: hasField is true for "a" and false for "b".
// Names come in order of first appearance, not sorted.
TEST(Json, KeysKeepFileOrderAndNullIsPresent) {
    Dynamic v = runtime::Json::parse(R"({"z": 1, "a": null, "m": {"x": [true, "s"]}, "z": 2})");
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(v.fieldNames(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(v.field("z"), Dynamic(2));  // a repeated key replaces the value in its place
    EXPECT_TRUE(v.hasField("a"));
    EXPECT_TRUE(v.field("a").isNull());
    EXPECT_FALSE(v.hasField("b"));
    EXPECT_EQ(v.field("m").field("x").toString(), "[true,s]");
}

TEST(Json, WholeAndFractionalNumbersStayApart) {
    struct Case {
        const char* text;
        Kind kind;
        const char* shown;
    };
    // The spelling and the range decide the kind together: a fraction or an exponent makes a Float
    // even for a whole value, and so does a whole number outside 32 bits, such as 2147483648, one
    // past INT_MAX. Because "1" and "1.0" both show as 1, kind and text are checked separately.
    const Case cases[] = {
        {"1", Kind::Int, "1"},
        {"-7", Kind::Int, "-7"},
        {"2147483647", Kind::Int, "2147483647"},
        {"2147483648", Kind::Float, "2147483648"},
        {"-2147483649", Kind::Float, "-2147483649"},
        {"1.0", Kind::Float, "1"},
        {"7.9", Kind::Float, "7.9"},
        {"1e2", Kind::Float, "100"},
        {"18446744073709551616", Kind::Float, "1.84467440737096e+19"},
        {"\"9\"", Kind::String, "9"},
        {"null", Kind::Null, "null"},
    };
    for (const auto& c : cases) {
        Dynamic v = runtime::Json::parse(c.text);
        EXPECT_EQ(v.kind(), c.kind) << c.text;
        EXPECT_EQ(v.toString(), c.shown) << c.text;
    }
}

TEST(Json, TopLevelArrayOfObjects) {
    Dynamic v = runtime::Json::parse(" [ {\"id\": \"a\"}, {\"id\": \"b\", \"toIds\": []} ] ");
    ASSERT_TRUE(v.isArray());
    ASSERT_EQ(v.asArray().size(), 2u);
    EXPECT_EQ(v.asArray()[1].field("id"), Dynamic("b"));
    EXPECT_TRUE(v.asArray()[1].field("toIds").asArray().empty());
    EXPECT_EQ(runtime::Json::parse("\"caf\\u00e9\"").asString(), "caf\xC3\xA9");
}

// Our own words: where the parser stopped, what it found and what it expected there.
TEST(Json, ErrorsSayWhereAndWhatWasExpected) {
    // Lines and columns count from 1. For a text that ends early the column is one past its last
    // character: the 12 characters of {"frames": [ give column 13. For an unexpected word or
    // number it is the token's last character, so true, standing in columns 9 to 12, is reported
    // at 12.
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1, column 1: the text ends before the JSON does; expected a value"},
        {"{\"frames\": [", "line 1, column 13: the text ends before the JSON does; expected a value"},
        {"[1,\n 2,,]", "line 2, column 4: unexpected \",\"; expected a value"},
        {"{\"a\" 1}", "line 1, column 6: unexpected \"1\"; expected \":\""},
        {"{1: 2}", "line 1, column 2: unexpected \"1\"; expected a text in quotes"},
        {"[1] x", "line 1, column 5: a word that is not true, false or null; expected the end of the text"},
        {"{\"a\": 1 true}", "line 1, column 12: unexpected \"true\"; expected \"}\""},
        {"[\"assets/images\n]", "line 1, column 16: a control character inside a text in quotes"},
        {"[\"a", "line 1, column 4: a text in quotes is not closed"},
        {"[01]", "line 1, column 3: unexpected \"01\"; expected \"]\""},
        {"[\"\\q\"]", "line 1, column 4: a backslash that starts no escape"},
        {"[\"" + std::string(200, 'x') + "\xFB\"]", ""},
    };
    for (const auto& [text, where] : cases) {
        try {
            runtime::Json::parse(text);
            ADD_FAILURE() << "no error for " << text;
        } catch (const runtime::Error& e) {
            const std::string message = e.message();
            // An empty position marks the case whose wording is left open; the two checks below
            // still apply to it.
            if (!where.empty()) {
                EXPECT_EQ(message, "JSON parse error at " + where) << text;
            }
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
            // The last case holds 200 letters before its bad byte, so a message quoting the whole
            // string would break this bound.
            EXPECT_LT(message.size(), 200u) << message;
        }
    }
}

TEST(Json, ErrorsCarryTheirPosition) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "[1] x", "nul"}) {
        try {
            runtime::Json::parse(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const runtime::Error& e) {
            EXPECT_NE(e.message().find("parse error"), std::string::npos) << e.message();
        }
    }
    try {
        runtime::Json::parse("[1,\n 2,,]");
        ADD_FAILURE();
    } catch (const runtime::Error& e) {
        EXPECT_NE(e.message().find("line 2, column 4"), std::string::npos) << e.message();
    }
    // A NUL byte ends nothing: the text after it is still the text's.
    for (const std::string& withNul :
         {std::string("0\0[[", 4), std::string("[1]\0", 4), std::string("\"a\0\"", 4)}) {
        try {
            runtime::Json::parse(withNul);
            ADD_FAILURE() << "no error for a NUL at " << withNul.find('\0');
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(),
                      "JSON parse error: a NUL byte at offset " + std::to_string(withNul.find('\0')));
        }
    }
    // The brackets balance, so depth alone is the reason for the error. The limit lies somewhere
    // from 500 to 599 levels; its exact value is not fixed here.
    std::string deep(600, '[');
    deep += std::string(600, ']');
    EXPECT_THROW(runtime::Json::parse(deep), runtime::Error);
    std::string fine(500, '[');
    fine += std::string(500, ']');
    EXPECT_TRUE(runtime::Json::parse(fine).isArray());
}

}  // namespace
