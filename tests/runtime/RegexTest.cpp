/*
 * Exercises Regex from construction through test, search, matchAll, replace and split, and the
 * Match objects these hand out. Offsets are bytes from the start of the text, even when a search
 * begins further in. The "g" flag decides whether replace and split act on the first match or on
 * every one. Bad patterns and flags throw on construction, whereas exhausted limits and endless
 * recursion throw while matching.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Regex.h"

namespace {

using runtime::Regex;
using Pieces = std::vector<std::string>;

TEST(Regex, FlagsAndWholeTextPatterns) {
    // Every part after the look-ahead can match nothing, so the look-ahead is what rejects the
    // empty text. "IC" fails because no part allows a C after an I.
    Regex roman("^(?=[MDCLXVI])M*(C[MD]|D?C*)(X[CL]|L?X*)(I[XV]|V?I*)$", "i");
    for (const char* yes : {"XIV", "xiv", "IIII", "MMMM", "mix"}) EXPECT_TRUE(roman.test(yes)) << yes;
    for (const char* no : {"IC", "ABC", ""}) EXPECT_FALSE(roman.test(no)) << no;
    EXPECT_TRUE(Regex("^a.b$", "s").test("a\nb"));
    EXPECT_FALSE(Regex("^a.b$").test("a\nb"));
    EXPECT_TRUE(Regex("^b$", "m").test("a\nb"));
    EXPECT_FALSE(Regex("^b$").test("a\nb"));
    EXPECT_FALSE(Regex("x").global());
    EXPECT_TRUE(Regex("x", "gu").global());
}

TEST(Regex, UnicodeClassesAndInvalidBytes) {
    auto m = Regex("\\w+").search("  h\xC3\xA9llo!");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->str(), "h\xC3\xA9llo");
    EXPECT_EQ(m->position(), 2u);
    EXPECT_EQ(m->length(), 6u);                                              // bytes
    EXPECT_TRUE(Regex("\xC3\x89t\xC3\xA9", "i").test("\xC3\xA9T\xC3\x89"));  // "Été" ignoring case
    EXPECT_TRUE(Regex("^\\s+").test("\xC2\xA0x"));  // a no-break space is white space
    // The invalid byte matches nothing here but still counts as one byte, which puts b at 2. The
    // literal is split because \xFFb would read as one longer hex escape.
    auto b = Regex("b").search(
        "a\xFF"
        "b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->position(), 2u);
}

TEST(Regex, GroupsAndPositions) {
    auto m = Regex("(a)|(b)").search("xb");
    ASSERT_TRUE(m);
    // The count includes the whole match as group 0. A group that took no part reads as an empty
    // string, but asking for its position throws, so check matched() first. A number beyond the
    // pattern's groups is simply unmatched.
    EXPECT_EQ(m->groupCount(), 3u);
    EXPECT_FALSE(m->matched(1));
    EXPECT_EQ(m->str(1), "");
    EXPECT_THROW(m->position(1), runtime::Error);
    EXPECT_TRUE(m->matched(2));
    EXPECT_EQ(m->position(2), 1u);
    EXPECT_FALSE(m->matched(7));

    Regex digits("\\d+");
    // Starting inside a number finds its remaining digits: offset 2 of "a12b345" is the 2.
    EXPECT_EQ(digits.search("a12b345", 2)->str(), "2");
    EXPECT_EQ(digits.search("a12b345", 3)->position(), 4u);
    // An offset past the end is no match, not an error.
    EXPECT_FALSE(digits.search("a12", 4));
    EXPECT_FALSE(Regex("^a").search("ba", 1));      // ^ is still the start of the text
    EXPECT_TRUE(Regex("(?<=b)a").search("ba", 1));  // look-behind sees before the offset
}

TEST(Regex, AttributeScanAdvancesByMatchEnd) {
    // Group 3 takes an optional opening quote and \3 demands the same at the end, so quoted values
    // may hold spaces. The lazy value grows until that end is followed by white space or the end
    // of the text: in x=""" the middle quote is the value. With no closing quote, as in open="a b,
    // group 3 backs off to empty and the value is "a with its quote.
    Regex att("(\\w+?)=(\\s*)(\"?)(.*?)\\3(?=\\s|$)", "u");
    ASSERT_EQ(att.pattern().size(), 31u);
    std::string text = "info face=\"My Font\" size=12 x=\"\"\" pad=1,2,3,4 bad-key=v open=\"a b";
    std::vector<std::pair<std::string, std::string>> found;
    std::size_t pos = 0;
    // Each match contains at least a name character and "=", so its end lies beyond pos and the
    // loop advances. A pattern that can match nothing would need an extra step.
    while (auto m = att.search(text, pos)) {
        found.emplace_back(m->str(1), m->str(4));
        pos = m->end();
    }
    std::vector<std::pair<std::string, std::string>> expected = {
        {"face", "My Font"}, {"size", "12"}, {"x", "\""}, {"pad", "1,2,3,4"}, {"key", "v"}, {"open", "\"a"}};
    EXPECT_EQ(found, expected);
}

TEST(Regex, MatchesOutliveTheSubjectAndSearchesNest) {
    // Groups in a look-behind and a look-ahead lie outside the whole match; they are kept too.
    const Regex around("(?<=(a))b(?=(c)|$)");
    // The subject is a temporary that is gone after this statement, so the match must own the text
    // of its groups.
    std::optional<Regex::Match> m = around.search(std::string("xabc"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->str(), "b");
    EXPECT_EQ(m->str(1), "a");
    EXPECT_EQ(m->position(1), 1u);
    EXPECT_EQ(m->str(2), "c");
    EXPECT_EQ(m->position(2), 3u);
    // Groups beyond the few a match holds in itself.
    auto many = Regex("(a)(b)(c)(d)(e)(f)(g)(h)?").search("xabcdefg");
    ASSERT_TRUE(many);
    ASSERT_EQ(many->groupCount(), 9u);
    EXPECT_EQ(many->str(7), "g");
    EXPECT_EQ(many->position(7), 7u);
    EXPECT_FALSE(many->matched(8));
    // An empty match keeps its place, and its empty groups theirs.
    auto none = Regex("(x*)").search("ab", 1);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->str(1), "");
    EXPECT_EQ(none->position(1), 1u);
    // The next search takes no group over from the last one.
    auto bare = around.search("ab");
    ASSERT_TRUE(bare);
    // The earlier search with this same pattern did set group 2, so leftover state would show
    // here.
    EXPECT_FALSE(bare->matched(2));
    EXPECT_EQ(bare->str(2), "");

    // A replace whose function searches again, with the same pattern and with one of more groups.
    const Regex number("\\d+", "g");
    const Regex digits("(\\d)(\\d)?(\\d)?");
    // Both inner searches run while replace is still walking its own matches, and the second uses
    // the very pattern being replaced. Storage shared between searches would damage n or the walk.
    // The groups are joined in reverse, so 345 becomes 543/345, and a missing digit adds nothing.
    auto spell = [&](const Regex::Match& n) {
        const auto inner = digits.search(n.str());
        const auto again = number.search(n.str());
        return inner->str(3) + inner->str(2) + inner->str(1) + "/" + again->str();
    };
    EXPECT_EQ(number.replace("1 22 345!", spell), "1/1 22/22 543/345!");
    auto all = number.matchAll("7 88");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].str(), "88");
    EXPECT_EQ(all[1].position(), 2u);
}

TEST(Regex, ReplaceFirstOrAll) {
    EXPECT_EQ(Regex("[^a-z0-9]+", "g").replace("hello world!", "_"), "hello_world_");
    EXPECT_EQ(Regex("[^a-z0-9]+", "g").replace("a--b", "_"), "a_b");
    EXPECT_EQ(Regex("[0-9]").replace("a1b2", ""), "ab2");
    EXPECT_EQ(Regex("[^a-zA-Z]*", "g").replace("a1 b-2c", ""), "abc");
    // An empty match counts at every position, the end included, so three letters receive four
    // dashes.
    EXPECT_EQ(Regex("x*", "g").replace("abc", "-"), "-a-b-c-");
    // $$ yields one dollar sign, $9 names no group and yields nothing, and a final lone $ stays as
    // it is. The "!" lies outside the match and is kept.
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").replace("me@host!", "$2 at $1 $$ $9$"), "host at me $ $!");
    EXPECT_EQ(Regex("z", "g").replace("", "y"), "");

    Regex first("(?<=\r|\\s|^)([a-z])", "g");
    auto upper = [](const Regex::Match& m) {
        return std::string(1, static_cast<char>(std::toupper(m.str()[0])));
    };
    EXPECT_EQ(first.replace("hello  world\tx_y 1a -b", upper), "Hello  World\tX_y 1a -b");

    Regex token("\\{(\\w+)\\}", "g");
    // Returning m.str() puts an unknown token back unchanged, so only {Interact} is replaced.
    auto label = [](const Regex::Match& m) { return m.str(1) == "Interact" ? std::string("Z") : m.str(); };
    EXPECT_EQ(token.replace("Press {Interact} or {Up} {", label), "Press Z or {Up} {");
}

TEST(Regex, Split) {
    EXPECT_EQ(Regex(",").split("a,b,c"), (Pieces{"a", "b,c"}));
    EXPECT_EQ(Regex(",", "g").split("a,b,c"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(Regex(",", "g").split("a,b,"), (Pieces{"a", "b", ""}));
    EXPECT_EQ(Regex(",", "g").split(""), (Pieces{""}));
    // The two-character line end stands first in the alternation, so \r\n is one separator and not
    // two with an empty piece between. Text caught by the groups is not added to the pieces, and
    // an empty line stays as an empty piece.
    EXPECT_EQ(Regex("[ \t]*((\r\n)|\r|\n)[ \t]*", "g").split("1,2 \r\n 3,4\n\n5\r6"),
              (Pieces{"1,2", "3,4", "", "5", "6"}));
    // Empty matches cut between the letters but add no empty piece at either end.
    EXPECT_EQ(Regex("x*", "g").split("abc"), (Pieces{"a", "b", "c"}));
}

TEST(Regex, BadPatternsAndFlagsAreErrors) {
    try {
        Regex("(a");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_NE(e.message().find("missing closing parenthesis"), std::string::npos) << e.message();
    }
    EXPECT_THROW(Regex("a", "x"), runtime::Error);
    // A pattern must be valid UTF-8, unlike a subject, which may hold bad bytes.
    EXPECT_THROW(Regex("\xFF"), runtime::Error);
}

TEST(Regex, ASubjectThatExhaustsTheLimitsIsALimitError) {
    // Nested repetition backtracks exponentially on a subject that nearly matches.
    const Regex nested("^(\\w+\\s?)*$");
    // The final "!" makes $ fail, and the run of letters can be divided among the repetitions in a
    // vast number of ways before that is certain.
    EXPECT_THROW(nested.test(std::string(5000, 'a') + "!"), runtime::RegexLimitError);
    // A long subject alone is no limit: matching runs on a stack that grows.
    const Regex labels("^(?:[a-z0-9\\-]+\\.)*([a-z0-9\\-]+\\.[a-z0-9\\-]+)$", "i");
    const std::string host = std::string(20000, 'a') + ".example.org";
    auto m = labels.search(host);
    ASSERT_TRUE(m);
    // The repeated part first takes "example." as well, then gives it back because group 1 needs a
    // dot of its own.
    EXPECT_EQ(m->str(1), "example.org");
}

// The four patterns call a group by number, relative number, name and \g, each from inside that
// group before any character is consumed. Without a refusal, the call would repeat at the same
// position.
TEST(Regex, AGroupCallingItselfInPlaceIsRefusedAtOnce) {
    // Found by fuzzing: machine-code matching ran this for half a minute on "x".
    for (const char* pattern : {"((|(?2))=)*", "((|(?-1))=)*", "(?<a>(|(?&a))=)*", "((|\\g<2>)=)*"}) {
        try {
            (void)Regex(pattern).test("x");
            ADD_FAILURE() << "no error for " << pattern;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(),
                      "Regular expression match failed: nested recursion at the same subject position")
                << pattern;
        }
    }
    // Calls that do move on still match.
    auto m = Regex("\\((?:[^()]|(?R))*\\)").search("x(a(b)c)y");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->str(0), "(a(b)c)");
    // Each call consumes an a before calling again, so the depth is bounded by the text and equal
    // runs of a and b match.
    EXPECT_EQ(Regex("^(a(?1)?b)$").test("aaabbb"), true);
}

}  // namespace
