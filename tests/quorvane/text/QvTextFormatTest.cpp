/*
 * Tests how a text keeps format ranges and hands them to its field. Ranges are added, cut and
 * cleared directly or produced from marker characters, and their bounds are compared as one string
 * in stored order. Rebuilding the graphic is what applies them to the field, so the tests that
 * read a format back rebuild first.
 */
#include "kit/text/TextField.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

class QvTextFormats : public TextTest {
protected:
    // Printing the list in stored order lets one comparison check bounds, count and order
    // together. It does not show which format a range holds.
    static std::string ranges(const QvText& t) {
        std::string out;
        for (const auto& r : t._formatRanges)
            out += "(" + std::to_string(r->range.start) + "," + std::to_string(r->range.end) + ")";
        return out;
    }
};

TEST_F(QvTextFormats, RangesStaySortedByStartAndTiesKeepTheirOrder) {
    auto t = makeText("abcdefghij");
    auto f = std::make_shared<QvTextFormat>(0xFF0000);
    auto g = std::make_shared<QvTextFormat>(0x00FF00);
    t->addFormat(f, 4, 8)->addFormat(f, 2, 3)->addFormat(g, 4, 5);
    EXPECT_EQ(ranges(*t), "(2,3)(4,8)(4,5)");
    EXPECT_EQ(t->_formatRanges[1]->format, f);
    EXPECT_EQ(t->_formatRanges[2]->format, g);
}

TEST_F(QvTextFormats, RemoveFormatCutsOnlyItsOwnRanges) {
    struct Row {
        int start, end;
        const char* left;
    };
    // The piece after an inner cut starts at the end of the cut: its first character keeps the format.
    const Row rows[] = {
        {2, 4, "(0,2)(4,10)"}, {0, 4, "(4,10)"}, {6, 12, "(0,6)"}, {0, 10, ""}, {10, 12, "(0,10)"}};
    for (const Row& row : rows) {
        auto t = makeText("abcdefghijkl");
        auto f = std::make_shared<QvTextFormat>(0xFF0000);
        t->addFormat(f, 0, 10);
        // Clears the stale flag, so the check below sees only what removeFormat does. Even the row
        // 10..12, which cuts nothing, must mark the text.
        t->regenGraphic();
        t->removeFormat(f, row.start, row.end);
        EXPECT_EQ(ranges(*t), row.left) << row.start << ".." << row.end;
        EXPECT_TRUE(t->_regen);
    }
    auto t = makeText("abcdefghijkl");
    auto f = std::make_shared<QvTextFormat>(0xFF0000);
    auto other = std::make_shared<QvTextFormat>(0x0000FF);
    t->addFormat(f, 0, 10)->addFormat(other, 1, 9)->addFormat(f, 3, 5);
    // Cutting 2..4 splits 0..10 into (0,2) and (4,10) and trims 3..5 to (4,5); the range of the
    // other format stays whole.
    t->removeFormat(f, 2, 4);
    EXPECT_EQ(ranges(*t), "(0,2)(1,9)(4,5)(4,10)");
    // Without bounds, all remaining ranges of this format go.
    t->removeFormat(f);
    EXPECT_EQ(ranges(*t), "(1,9)");
    t->clearFormats();
    EXPECT_EQ(ranges(*t), "");
}

TEST_F(QvTextFormats, Markup) {
    auto caret = std::make_shared<QvTextFormat>(0xFF0000);
    auto percent = std::make_shared<QvTextFormat>(0x00FF00);
    struct Row {
        const char* input;
        const char* text;
        const char* ranges;
    };
    const Row rows[] = {
        {"a^bc^d", "abcd", "(1,3)"},
        // An opening marker without a closing one formats the one character after it.
        {"^a^b^c", "abc", "(0,1)(2,-1)"},
        {"a^b%c%d^e", "abcde", "(1,4)(2,3)"},
        {"\xC3\xA9^\xC3\xA9^", "\xC3\xA9\xC3\xA9", "(1,2)"},
    };
    // Positions refer to the text after all markers are gone: in "a^b%c%d^e" the outer pair covers
    // b to d as (1,4) and the inner one c as (2,3). They count characters, not bytes, so the
    // two-byte letters give (1,2). An unclosed marker is stored with the end -1.
    for (const Row& row : rows) {
        auto t = makeText("old");
        t->applyMarkup(row.input, {QvTextFormatMarkerPair(caret, std::string("^")),
                                   QvTextFormatMarkerPair(percent, std::string("%"))});
        EXPECT_EQ(t->text, row.text) << row.input;
        EXPECT_EQ(ranges(*t), row.ranges) << row.input;
        t->regenGraphic();
    }
    auto t = makeText("kept");
    t->addFormat(caret, 0, 1);
    // With no rules the call changes neither the text nor its ranges.
    t->applyMarkup("a^b^", {});
    EXPECT_EQ(t->text, "kept");
    EXPECT_EQ(ranges(*t), "(0,1)");
    // A rule without a format still has its markers removed.
    t->applyMarkup("a*b*", {QvTextFormatMarkerPair(nullptr, std::string("*"))});
    EXPECT_EQ(t->text, "ab");
    // The caret range added earlier is gone as well.
    EXPECT_EQ(ranges(*t), "");
}

TEST_F(QvTextFormats, ARangeChangesOnlyWhatItSets) {
    auto t = makeText("abcd");
    t->set_color(0xFF0000FF);
    t->addFormat(std::make_shared<QvTextFormat>(0x00FF00), 1, 3);
    t->regenGraphic();
    // The format sets only a colour, so font and size must still be those of the text.
    const auto inside = t->textField->getTextFormat(1, 3);
    EXPECT_EQ(inside.color, 0x00FF00);
    EXPECT_EQ(inside.font, std::string(kMono));
    EXPECT_EQ(inside.size, 20);
    EXPECT_EQ(t->textField->getTextFormat(3, 4).color, 0x0000FF);
}

TEST_F(QvTextFormats, RangesTheKitWouldRefuseAreSkipped) {
    auto t = makeText("abcd");
    auto f = std::make_shared<QvTextFormat>(0x00FF00);
    // On four characters, the first range is reversed, the second runs past the end and the third
    // starts past it. Rebuilding must not throw, and 2..9 still colours characters 2 and 3.
    t->addFormat(f, 3, 1)->addFormat(f, 2, 9)->addFormat(f, 7, 8);
    EXPECT_NO_THROW(t->regenGraphic());
    EXPECT_EQ(t->textField->getTextFormat(0, 1).color, 0xFFFFFF);
    EXPECT_EQ(t->textField->getTextFormat(2, 4).color, 0x00FF00);
}

}  // namespace
}  // namespace quorvane::text::testbed
