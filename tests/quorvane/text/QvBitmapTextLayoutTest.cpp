#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quorvane/text/TextFixture.h"

using quorvane::text::QvBitmapText;
using quorvane::text::QvTextBorderStyle;
using quorvane::text::WordSplitConditions;
using quorvane::text::Wrap;
using quorvane::text::_QvBitmapText::CharList;
using Lines = std::vector<std::string>;

namespace {

class QvBitmapTextLayout : public qvtest::TextTest {};

// After one setter call all three flags are compared, so a row fails both when a needed flag is
// missing and when a needless one is raised. The later stages are not flagged in advance: a new
// text raises the text flag alone.
TEST_F(QvBitmapTextLayout, SettersRaiseTheirFlags) {
    useRenderMode(false);  // the colour setters mark pixels in blit mode only
    struct Case {
        const char* name;
        std::function<void(QvBitmapText&)> set;
        // The expected pendingTextChange, pendingTextBitmapChange and pendingPixelsChange, in that
        // order.
        bool text, bitmap, pixels;
    };
    const Case cases[] = {
        {"same text", [](QvBitmapText& t) { t.set_text("ab"); }, false, false, false},
        {"new text", [](QvBitmapText& t) { t.set_text("abc"); }, true, false, false},
        {"absent text", [](QvBitmapText& t) { t.set_text(std::nullopt); }, true, false, false},
        {"alignment", [](QvBitmapText& t) { t.set_alignment("right"); }, false, true, false},
        {"line spacing", [](QvBitmapText& t) { t.set_lineSpacing(2); }, false, true, false},
        {"letter spacing", [](QvBitmapText& t) { t.set_letterSpacing(2); }, true, false, false},
        {"tab of 0", [](QvBitmapText& t) { EXPECT_EQ(t.set_numSpacesInTab(0), 0); }, false, false, false},
        {"NONE twice", [](QvBitmapText& t) { t.set_wrap(Wrap::NONE); }, false, false, false},
        {"WORD again", [](QvBitmapText& t) { t.set_wrap(Wrap::WORD(WordSplitConditions::NEVER)); }, true,
         false, false},
        {"border colour", [](QvBitmapText& t) { t.set_borderColor(0xFF112233); }, false, false, true},
        {"border size, no style", [](QvBitmapText& t) { t.set_borderSize(3); }, false, false, false},
        {"border style", [](QvBitmapText& t) { t.set_borderStyle(QvTextBorderStyle::OUTLINE); }, false, true,
         false},
        {"sprite alpha", [](QvBitmapText& t) { t.set_alpha(0.5); }, false, true, false},
    };
    for (const auto& c : cases) {
        auto t = text("ab");
        // NONE is set before the flags are settled, so the "NONE twice" row really sets the value
        // already there.
        t->set_wrap(Wrap::NONE);
        // Lowers the flags raised by creating the text; otherwise they would hide what the setter
        // does.
        t->checkPendingChanges();
        c.set(*t);
        EXPECT_EQ(t->pendingTextChange, c.text) << c.name;
        EXPECT_EQ(t->pendingTextBitmapChange, c.bitmap) << c.name;
        EXPECT_EQ(t->pendingPixelsChange, c.pixels) << c.name;
    }
    auto t = text("ab");
    EXPECT_EQ(t->numSpacesInTab, 4);
    // The quality is held between 0 and 1, and the setter returns the value it kept.
    EXPECT_EQ(t->set_borderQuality(5), 1);
    EXPECT_EQ(t->set_borderQuality(-1), 0);
    // A field width turns autoSize off, 0 or less on; the width already set changes nothing.
    t->set_fieldWidth(120);
    EXPECT_FALSE(t->autoSize);
    // Turning autoSize back on by hand leaves the width at 120, so setting 120 again is no change
    // and must not turn it off.
    t->set_autoSize(true);
    t->checkPendingChanges();
    t->set_fieldWidth(120);
    EXPECT_TRUE(t->autoSize);
    EXPECT_FALSE(t->pendingTextChange);
    t->set_fieldWidth(-3);
    EXPECT_TRUE(t->autoSize);
}

// In a field of 20, "ab c" is 5 + 5 + 3 + 5 = 18 wide and a fourth letter would make 23, which is
// why LINE_WIDTH breaks there. LENGTH and WIDTH split only a word that reaches the limit: "bcdef",
// at 25 pixels, moves whole under WIDTH(30) although it is wider than the field, while "bcdefg",
// at 30, is split.
TEST_F(QvBitmapTextLayout, WorkedExamples) {
    struct Case {
        const char* name;
        Wrap wrap;
        const char* text;
        // The expected lines have lost the spaces at a break. A tab counts 12 pixels, so "a" and a
        // tab reach 17 and b no longer fits.
        Lines lines;
    };
    const Case cases[] = {
        {"NEVER", Wrap::WORD(WordSplitConditions::NEVER), "aaa bbbb cc", {"aaa", "bbbb", "cc"}},
        {"CHAR", Wrap::CHAR, "aaa bbbb", {"aaa", "bbbb"}},
        {"LINE_WIDTH splits on the open line",
         Wrap::WORD(WordSplitConditions::LINE_WIDTH),
         "ab cdefghij",
         {"ab c", "defg", "hij"}},
        {"NEVER leaves a long word whole",
         Wrap::WORD(WordSplitConditions::NEVER),
         "ab cdefghij",
         {"ab", "cdefghij"}},
        {"NONE cuts", Wrap::NONE, "abcdefg", {"abcd"}},
        {"LENGTH(4) moves 3 letters", Wrap::WORD(WordSplitConditions::LENGTH(4)), "abc def", {"abc", "def"}},
        {"LENGTH(4) splits 4", Wrap::WORD(WordSplitConditions::LENGTH(4)), "ab cdef", {"ab c", "def"}},
        {"WIDTH(30) moves 25 pixels", Wrap::WORD(WordSplitConditions::WIDTH(30)), "a bcdef", {"a", "bcdef"}},
        {"WIDTH(30) splits 30", Wrap::WORD(WordSplitConditions::WIDTH(30)), "a bcdefg", {"a bc", "defg"}},
        {"hyphens", Wrap::WORD(WordSplitConditions::NEVER), "ab-cd-ef", {"ab-", "cd-", "ef"}},
        {"CHAR empty line", Wrap::CHAR, "a\n\nb", {"a", "b"}},
        {"WORD empty line", Wrap::WORD(WordSplitConditions::NEVER), "a\n\nb", {"a", "b"}},
        {"NONE empty line", Wrap::NONE, "a\n\nb", {"a", "", "b"}},
        {"only spaces", Wrap::WORD(WordSplitConditions::NEVER), "   ", {""}},
        {"carriage return trimmed", Wrap::NONE, "ab\r\ncd", {"ab", "cd"}},
        {"tab is four spaces", Wrap::CHAR, "a\tbc", {"a", "bc"}},
        {"combining mark moves back",
         Wrap::NONE,
         "abc\xCC\x81"
         "d",
         {"abc\xCC\x81"
          "d"}},
    };
    for (const auto& c : cases) {
        auto t = field(c.text, 20, c.wrap);
        EXPECT_EQ(t->_lines, c.lines) << c.name;
    }
    // NEVER's long word stands alone, wider than the field.
    EXPECT_EQ(field("ab cdefghij", 20, Wrap::WORD(WordSplitConditions::NEVER))->getLineWidth(1), 40);
    // With autoSize on, only line breaks split.
    auto free = text("aaa bbbb cc dddd\nx");
    free->checkPendingChanges(true);
    EXPECT_EQ(free->_lines, (Lines{"aaa bbbb cc dddd", "x"}));
    // multiLine off keeps the first wrapped line; capitals are what is measured.
    auto first = field("aaa bbbb cc", 20, Wrap::WORD(WordSplitConditions::NEVER));
    first->set_multiLine(false);
    first->set_autoUpperCase(true);
    first->checkPendingChanges(true);
    EXPECT_EQ(first->_lines, (Lines{"AAA"}));
    // Padding narrows the wrapping width by twice its value.
    auto padded = field("aaa bbb", 36, Wrap::WORD(WordSplitConditions::NEVER));
    // "aaa bbb" takes 15 + 3 + 15 = 33 pixels and fits in 36; with a padding of 3 only 30 remain.
    EXPECT_EQ(padded->_lines, (Lines{"aaa bbb"}));
    padded->set_padding(3);
    padded->checkPendingChanges(true);
    EXPECT_EQ(padded->_lines, (Lines{"aaa", "bbb"}));
    EXPECT_EQ(padded->getRenderedText("aaa bbb"), "aaa\nbbb");
}

// The text height is lines * (line height + spacing) - spacing. Two lines with a spacing of 2 give
// 2 * 10 - 2 = 18, and no lines with a spacing of 4 give -4, which the frame must not take over.
TEST_F(QvBitmapTextLayout, MeasuresAndFrames) {
    auto t = field("", 20, Wrap::CHAR);
    EXPECT_EQ(t->get_numLines(), 0);
    EXPECT_EQ(t->get_textWidth(), 0);
    t->set_lineSpacing(4);
    EXPECT_EQ(t->get_textHeight(), -4);
    EXPECT_EQ(t->frameWidth, 20);
    EXPECT_EQ(t->frameHeight, 1);  // below one pixel counts as one

    auto two = text("ab\ncde");
    two->set_lineSpacing(2);
    EXPECT_EQ(two->get_textHeight(), 18);
    EXPECT_EQ(two->get_textWidth(), 15);
    two->set_padding(3);
    two->checkPendingChanges(true);
    // The widest line, "cde", is 15, and the padding counts on both sides: 15 + 6 = 21 wide and 18
    // + 6 = 24 high.
    EXPECT_EQ(two->frameWidth, 21);
    EXPECT_EQ(two->frameHeight, 24);
    // A line index outside the layout, on either side, measures 0 and is not an error.
    EXPECT_EQ(two->getLineWidth(-1), 0);
    EXPECT_EQ(two->getLineWidth(two->get_numLines()), 0);

    auto fixed = field("abcdefgh", 12, Wrap::NONE);
    EXPECT_EQ(fixed->frameWidth, 12);
    fixed->set_fieldWidth(-5);
    // The negative width has just turned autoSize on, so it is turned off again to make the frame
    // follow the field width, which is then raised to 1.
    fixed->set_autoSize(false);
    fixed->checkPendingChanges(true);
    EXPECT_EQ(fixed->frameWidth, 1);

    // numLines answers for the last layout until the next size query.
    two->set_text("a\nb\nc");
    EXPECT_EQ(two->get_numLines(), 2);
    // Asking for the width runs the pending layout, so this line must stand between the two line
    // counts.
    EXPECT_EQ(two->get_width(), 2 * 3 + 5);
    EXPECT_EQ(two->get_numLines(), 3);

    // An absent text lays out as "".
    auto absent = text("x");
    absent->set_text(std::nullopt);
    EXPECT_EQ(absent->get_textWidth(), 0);
    // Without a field width the empty string is still one line, unlike the empty field under CHAR
    // above, which has none.
    EXPECT_EQ(absent->get_numLines(), 1);
}

// Checks addLineData on its own, with the start of the pen given by the test, and then the bounds
// of the flat list it fills.
TEST_F(QvBitmapTextLayout, GlyphListsAndJustify) {
    // Widest line 30; "a b c" is 5 + 3 + 5 + 3 + 5 = 21 wide with 2 spaces: each becomes 7.
    auto t = text("abcdef\na b c");
    t->set_alignment("justify");
    // Justifying needs the width of the widest line, which is known only after the layout.
    t->checkPendingChanges(true);
    CharList data;
    t->addLineData("a b c", 0, 0, data);
    // The 9 missing pixels over 2 spaces are 4.5 each, and 3 + 4.5 is cut to 7, so b stands at 5 +
    // 7 = 12 and c at 12 + 5 + 7 = 24.
    EXPECT_EQ(data, (CharList{'a', 0, 0, 'b', 12, 0, 'c', 24, 0}));
    // "#" has no glyph: no group and no advance; spaces give no group but move the pen.
    t->set_alignment("left");
    CharList plain;
    t->addLineData("a#b c", 2, 9, plain);
    // From x = 2, b follows a directly at 7, and c comes after b and one space: 7 + 5 + 3 = 15.
    EXPECT_EQ(plain, (CharList{'a', 2, 9, 'b', 7, 9, 'c', 15, 9}));
    // A space counts one and a tab four.
    EXPECT_EQ(t->countSpaces(U"a \t"), 5);

    CharList list{1, 2, 3, 4, 5, 6, 7};
    int calls = 0;
    CharList::forEach(list, [&](int, double, double) { ++calls; });
    // Seven numbers hold two whole groups of three; the odd one at the end is not visited.
    EXPECT_EQ(calls, 2);
    // Reading past the end gives 0, writing there grows the list up to the index, and a negative
    // index is ignored.
    EXPECT_EQ(CharList::get(list, 9), 0);
    CharList::set(list, 9, 4);
    EXPECT_EQ(list.size(), 10u);
    CharList::set(list, -1, 4);
    EXPECT_EQ(list.size(), 10u);
}

// The share of each space is cut to whole pixels: 10 / 2 = 5 gives 3 + 5 = 8, and 10 / 3 gives 3 +
// 3.33, cut to 6.
TEST_F(QvBitmapTextLayout, JustifyWidensSpacesToTheWidestLine) {
    // The second line is 10 pixels narrower than the first: 2 spaces of 3 become 8 each, 3 become 6.
    struct Case {
        const char* lines;
        int space;
    };
    const Case cases[] = {{"aaa a a\na b c", 8}, {"aaa a a a\na b c d", 6}};
    for (const auto& c : cases) {
        auto t = text(c.lines);
        t->set_alignment("justify");
        t->checkPendingChanges(true);
        CharList data;
        t->addLineData(t->_lines[1], 0, 0, data);
        // Index 4 is the x of the second glyph, which comes after one 5-pixel letter and one
        // widened space.
        EXPECT_EQ(data[4], 5 + c.space) << c.lines;
    }
}

}  // namespace
