#include <gtest/gtest.h>

#include "kit/errors/RangeError.h"
#include "kit/text/TextField.h"
#include "tests/kit/text/TextFixture.h"

namespace kit::text {
namespace {

constexpr double kAdv = kAdvance20;

TEST(TextFieldLayout, SingleLineMeasures) {
    auto f = testField("Hello");
    EXPECT_DOUBLE_EQ(f->get_textWidth(), 5 * kAdv);
    EXPECT_DOUBLE_EQ(f->get_textHeight(), 24);
    EXPECT_EQ(f->get_numLines(), 1);
    const TextLineMetrics m = f->getLineMetrics(0);
    EXPECT_DOUBLE_EQ(m.x, 2);
    EXPECT_DOUBLE_EQ(m.width, 5 * kAdv);
    EXPECT_DOUBLE_EQ(m.ascent, 19);
    EXPECT_DOUBLE_EQ(m.descent, 5);
    EXPECT_DOUBLE_EQ(m.leading, 0);
    EXPECT_DOUBLE_EQ(m.height, 24);

    // An empty text measures nothing but keeps one line of the default format's height.
    f->set_text("");
    EXPECT_DOUBLE_EQ(f->get_textWidth(), 0);
    EXPECT_DOUBLE_EQ(f->get_textHeight(), 0);
    EXPECT_EQ(f->get_numLines(), 1);
    EXPECT_DOUBLE_EQ(f->getLineMetrics(0).height, 24);

    // Leading comes between lines, not after the last one; letter spacing after every character.
    f->set_text("a\nbc");
    TextFormat spaced;
    spaced.leading = 3;
    spaced.letterSpacing = 1.5;
    f->setTextFormat(spaced);
    EXPECT_DOUBLE_EQ(f->getLineMetrics(0).height, 27);
    EXPECT_DOUBLE_EQ(f->get_textHeight(), 27 + 24);
    EXPECT_DOUBLE_EQ(f->getLineMetrics(1).width, 2 * (kAdv + 1.5));
}

TEST(TextFieldLayout, WrapsAtTheWidth) {
    auto f = testField("aaaa bbbb cccc", 4 + 10 * kAdv);
    f->set_wordWrap(true);
    ASSERT_EQ(f->get_numLines(), 2);
    EXPECT_EQ(f->getLineOffset(1), 10);
    EXPECT_EQ(f->getLineLength(0), 10);                   // the space that ends the line stays on it
    EXPECT_DOUBLE_EQ(f->getLineMetrics(0).width, 9 * kAdv);  // ... but is not measured
    EXPECT_EQ(f->getLineLength(1), 4);

    // A word longer than the line breaks between characters.
    f->set_text("abcdefghijklmnop");
    ASSERT_EQ(f->get_numLines(), 2);
    EXPECT_EQ(f->getLineLength(0), 10);
    EXPECT_EQ(f->getLineLength(1), 6);

    // Line breaks: \n, \r and \r\n each end a line; a break at the end leaves an empty last line.
    struct Case {
        const char* text;
        std::vector<int> lengths;
    };
    const Case cases[] = {
        {"ab\ncd", {3, 2}}, {"ab\rcd", {3, 2}}, {"ab\r\ncd", {4, 2}}, {"ab\n", {3, 0}}, {"\n\n", {1, 1, 0}},
    };
    for (const auto& c : cases) {
        f->set_text(c.text);
        ASSERT_EQ(f->get_numLines(), static_cast<int>(c.lengths.size())) << c.text;
        for (int i = 0; i < f->get_numLines(); ++i) EXPECT_EQ(f->getLineLength(i), c.lengths[i]) << c.text;
    }

    // Without word wrap nothing breaks but the line breaks.
    f->set_wordWrap(false);
    f->set_text("aaaa bbbb cccc");
    EXPECT_EQ(f->get_numLines(), 1);
}

TEST(TextFieldLayout, AlignmentOffsets) {
    struct Case {
        TextFormatAlign align;
        double x;
    };
    // The field is 200 wide: 196 pixels inside the inset, 3 characters of 36.140625 pixels.
    const Case cases[] = {
        {TextFormatAlign::LEFT, 2},  {TextFormatAlign::START, 2},   {TextFormatAlign::RIGHT, 162},
        {TextFormatAlign::END, 162}, {TextFormatAlign::CENTER, 82},
    };
    for (const auto& c : cases) {
        auto f = testField("abc", 200);
        TextFormat fmt;
        fmt.align = c.align;
        f->setTextFormat(fmt);
        EXPECT_DOUBLE_EQ(f->getLineMetrics(0).x, c.x) << toString(c.align);
        EXPECT_DOUBLE_EQ(f->getCharBoundaries(0)->x, c.x);
    }

    // Margins and the first line's indent move lines right; the right margin narrows them.
    auto f = testField("aaaa bbbb", 4 + 10 + 5 + 5 * kAdv);
    f->set_wordWrap(true);
    TextFormat margins;
    margins.leftMargin = 10;
    margins.indent = 5;
    f->setTextFormat(margins);
    ASSERT_EQ(f->get_numLines(), 2);
    EXPECT_DOUBLE_EQ(f->getLineMetrics(0).x, 17);
    EXPECT_DOUBLE_EQ(f->getLineMetrics(1).x, 12);

    // Justified lines fill the width by widening their spaces; a paragraph's last line does not.
    // "aa bb cc" (8 advances) in 9: each of its two spaces grows by half an advance.
    auto j = testField("aa bb cc dd", 4 + 9 * kAdv);
    j->set_wordWrap(true);
    TextFormat justify;
    justify.align = TextFormatAlign::JUSTIFY;
    j->setTextFormat(justify);
    ASSERT_EQ(j->get_numLines(), 2);
    EXPECT_DOUBLE_EQ(j->getLineMetrics(0).width, 9 * kAdv);
    EXPECT_DOUBLE_EQ(j->getCharBoundaries(3)->x, 2 + 3.5 * kAdv);
    EXPECT_DOUBLE_EQ(j->getLineMetrics(1).width, 2 * kAdv);
}

TEST(TextFieldLayout, FormatRangesInBoldAndAnotherColour) {
    auto f = testField("abcdef", 300);
    TextFormat red;
    red.bold = true;
    red.color = 0xFF0000;
    f->setTextFormat(red, 2, 4);
    EXPECT_EQ(f->getTextFormat(2, 4).bold, true);
    EXPECT_EQ(f->getTextFormat(2, 4).color, 0xFF0000);
    EXPECT_EQ(f->getTextFormat(0, 2).bold, false);
    EXPECT_EQ(f->getTextFormat(0, 2).color, 0x000000);
    EXPECT_EQ(f->getTextFormat().bold, std::nullopt);  // mixed over the whole text
    EXPECT_EQ(f->getTextFormat().font, kTestFamily);   // shared by all
    // The fixture has no bold face: bold is synthetic and widens each glyph by a 24th of the size.
    EXPECT_DOUBLE_EQ(f->getCharBoundaries(2)->width, kAdv + 20.0 / 24.0);
    EXPECT_DOUBLE_EQ(f->getCharBoundaries(1)->width, kAdv);
    EXPECT_DOUBLE_EQ(f->get_textWidth(), 6 * kAdv + 2 * 20.0 / 24.0);

    // Unset fields keep what is there; an end of -1 formats one character; no indices, all.
    TextFormat size;
    size.size = 10;
    f->setTextFormat(size, 5);
    EXPECT_EQ(f->getTextFormat(5).size, 10);
    EXPECT_EQ(f->getTextFormat(5).color, 0x000000);
    EXPECT_EQ(f->getTextFormat(4).size, 20);
    TextFormat green;
    green.color = 0x00FF00;
    f->setTextFormat(green);
    EXPECT_EQ(f->getTextFormat().color, 0x00FF00);
    EXPECT_EQ(f->getTextFormat(2, 4).bold, true);
    // Setting the text gives every character the default format again.
    f->set_text("xyz");
    EXPECT_EQ(f->getTextFormat().bold, false);
    EXPECT_EQ(f->getTextFormat().color, 0x000000);

    // Ranges outside the text are range errors; an empty range at the end is allowed.
    const std::pair<int, int> bad[] = {{2, 1}, {0, 4}, {3, -1}, {-2, 1}, {0, -2}, {4, 4}};
    for (auto [b, e] : bad) EXPECT_THROW(f->setTextFormat(green, b, e), errors::RangeError) << b << "," << e;
    EXPECT_NO_THROW(f->setTextFormat(green, 3, 3));
    EXPECT_THROW(f->getTextFormat(1, 9), errors::RangeError);
}

TEST(TextFieldLayout, CharacterBoxesAndLines) {
    auto f = testField("ab\ncd");
    auto box = f->getCharBoundaries(0);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, geom::Rectangle(2, 2, kAdv, 24));
    EXPECT_EQ(*f->getCharBoundaries(4), geom::Rectangle(2 + kAdv, 26, kAdv, 24));
    EXPECT_FALSE(f->getCharBoundaries(2));  // the line break
    EXPECT_FALSE(f->getCharBoundaries(5));
    EXPECT_FALSE(f->getCharBoundaries(-1));

    const std::pair<int, int> lineOf[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, -1}, {-1, -1}};
    for (auto [c, l] : lineOf) EXPECT_EQ(f->getLineIndexOfChar(c), l) << c;
    EXPECT_EQ(f->getLineOffset(1), 3);
    EXPECT_THROW(f->getLineMetrics(2), errors::RangeError);
    EXPECT_THROW(f->getLineOffset(-1), errors::RangeError);
    EXPECT_THROW(f->getLineLength(2), errors::RangeError);

    EXPECT_EQ(f->getCharAtPosition(2 + kAdv + 1, 30), 4);
    EXPECT_EQ(f->getCharAtPosition(2.5, 3), 0);
    EXPECT_EQ(f->getCharAtPosition(2 + 2 * kAdv + 1, 3), -1);  // right of the line's last character
    EXPECT_EQ(f->getCharAtPosition(5, 60), -1);             // below the text
}

TEST(TextFieldLayout, ScrollsALongText) {
    // Room for three lines of 24 pixels (and a bit): ten lines of text.
    auto f = testField("0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 100, 4 + 3 * 24 + 10);
    EXPECT_EQ(f->get_scrollV(), 1);
    EXPECT_EQ(f->get_bottomScrollV(), 3);
    EXPECT_EQ(f->get_maxScrollV(), 8);
    f->set_scrollV(5);
    EXPECT_EQ(f->get_bottomScrollV(), 7);
    f->set_scrollV(100);
    EXPECT_EQ(f->get_scrollV(), 8);
    EXPECT_EQ(f->get_bottomScrollV(), 10);
    f->set_scrollV(0);
    EXPECT_EQ(f->get_scrollV(), 1);

    // Selecting scrolls the caret (the second index) into view, by as little as it takes.
    f->setSelection(0, 18);  // line 10
    EXPECT_EQ(f->get_scrollV(), 8);
    EXPECT_EQ(f->get_selectionBeginIndex(), 0);
    EXPECT_EQ(f->get_selectionEndIndex(), 18);
    EXPECT_EQ(f->get_caretIndex(), 18);
    f->setSelection(12, 4);  // line 3
    EXPECT_EQ(f->get_scrollV(), 3);
    EXPECT_EQ(f->get_selectionBeginIndex(), 4);
    f->setSelection(12, 12);  // line 7: the view ends there
    EXPECT_EQ(f->get_scrollV(), 5);
    f->setSelection(-5, 99);  // clamped to the text
    EXPECT_EQ(f->get_selectionBeginIndex(), 0);
    EXPECT_EQ(f->get_selectionEndIndex(), 19);

    // Shorter text brings the scroll back within range.
    f->set_text("one line");
    EXPECT_EQ(f->get_scrollV(), 1);
    EXPECT_EQ(f->get_maxScrollV(), 1);

    // Horizontally: 30 characters in a 100-pixel field.
    auto h = testField(std::string(30, 'x'), 100, 40);
    EXPECT_EQ(h->get_maxScrollH(), 266);  // ceil(2 + 30 advances + 2 - 100)
    h->set_scrollH(500);
    EXPECT_EQ(h->get_scrollH(), 266);
    h->set_scrollH(-3);
    EXPECT_EQ(h->get_scrollH(), 0);
    h->setSelection(30, 30);
    EXPECT_EQ(h->get_scrollH(), 266);
    h->setSelection(25, 25);  // still in view: no move
    EXPECT_EQ(h->get_scrollH(), 266);
    h->setSelection(0, 0);
    EXPECT_EQ(h->get_scrollH(), 0);
}

TEST(TextFieldLayout, AutoSizeFollowsTheText) {
    auto f = testField("abc", 10, 10);
    f->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(f->get_width(), 3 * kAdv + 4);
    EXPECT_DOUBLE_EQ(f->get_height(), 28);
    f->set_text("abc\nabcdef");
    EXPECT_DOUBLE_EQ(f->get_width(), 6 * kAdv + 4);
    EXPECT_DOUBLE_EQ(f->get_height(), 52);
    EXPECT_EQ(f->get_maxScrollV(), 1);
    f->set_text("");
    EXPECT_DOUBLE_EQ(f->get_width(), 4);
    EXPECT_DOUBLE_EQ(f->get_height(), 4);

    // With word wrap the width stays and only the height follows.
    f->set_wordWrap(true);
    f->set_width(4 + 5 * kAdv);
    f->set_text("aaaa bbbb cccc");
    EXPECT_DOUBLE_EQ(f->get_width(), 4 + 5 * kAdv);
    EXPECT_DOUBLE_EQ(f->get_height(), 3 * 24 + 4);

    // Centred lines of an auto-sized field centre on its longest line.
    auto c = testField("a\nabc", 300);
    TextFormat center;
    center.align = TextFormatAlign::CENTER;
    c->setTextFormat(center);
    c->set_autoSize(TextFieldAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(c->get_width(), 3 * kAdv + 4);
    EXPECT_DOUBLE_EQ(c->getLineMetrics(0).x, 2 + 12);  // (3A - A) / 2 = 12.046875, rounded
    EXPECT_DOUBLE_EQ(c->getLineMetrics(1).x, 2);
}

TEST(TextFieldLayout, BadInputNeverBreaksTheField) {
    TraceCapture trace;
    auto f = testField(
        "a\xFF"
        "b");
    EXPECT_EQ(f->get_text(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(f->getCharBoundaries(1));
    EXPECT_DOUBLE_EQ(f->get_textWidth(), 3 * kAdv);

    // An unknown family falls back to the default font, with a warning.
    TextFormat unknown;
    unknown.font = "Family That Does Not Exist";
    f->setTextFormat(unknown);
    EXPECT_GT(f->get_textWidth(), 0);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0], "Font \"Family That Does Not Exist\" is not available; using the default font");

    // Sizes and lengths that make no sense are taken as nothing.
    TextFormat huge;
    huge.size = std::numeric_limits<double>::quiet_NaN();
    huge.leading = std::numeric_limits<double>::infinity();
    f->setTextFormat(huge);
    f->set_width(-5);
    f->set_height(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(f->get_width(), 0);
    EXPECT_GE(f->get_textHeight(), 0);
    EXPECT_EQ(f->get_maxScrollV(), 1);

    // maxChars limits typing only: text set by the program is kept whole.
    f->set_maxChars(2);
    f->set_text("abcdef");
    EXPECT_EQ(f->get_text(), "abcdef");
}

TEST(TextFieldLayout, AFontRegisteredLaterIsTakenUp) {
    TraceCapture trace;
    auto f = testField("iii");
    TextFormat late;
    late.font = "Registered Later";
    f->setTextFormat(late);
    const double fallbackWidth = f->get_textWidth();
    const auto version = f->renderVersion();
    Font::registerFont(readFile(testFontPath()), std::string("Registered Later"));
    EXPECT_NE(f->renderVersion(), version);
    EXPECT_DOUBLE_EQ(f->get_textWidth(), 3 * kAdv);
    EXPECT_NE(fallbackWidth, 3 * kAdv);
    EXPECT_EQ(trace.lines.size(), 1u);
}

}  // namespace
}  // namespace kit::text
