#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Stage.h"
#include "kit/text/TextField.h"
#include "kit/text/Utf8.h"
#include "tests/kit/text/TextFixture.h"

namespace kit::text {
namespace {

// Premultiplied ARGB pixels of a field drawn on a transparent picture of its own size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> px;

    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
    static int alpha(std::uint32_t p) { return p >> 24; }
    static int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int blue(std::uint32_t p) { return p & 0xFF; }

    // Pixels inside the rectangle for which the test holds.
    template <class Test>
    int count(double x0, double y0, double w, double h, Test test) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y0 + h)); ++y) {
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x0 + w));
                 ++x) {
                n += test(at(x, y)) ? 1 : 0;
            }
        }
        return n;
    }
    int ink(double x0, double y0, double w, double h) const {
        return count(x0, y0, w, h, [](std::uint32_t p) { return alpha(p) > 0; });
    }
};

Picture draw(const TextField& f, double dx = 0, double dy = 0, int width = 0, int height = 0) {
    Picture pic;
    pic.width = width ? width : static_cast<int>(f.get_width());
    pic.height = height ? height : static_cast<int>(f.get_height());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, dx, dy);
    f.renderTo(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < pic.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        pic.px.insert(pic.px.end(), row, row + pic.width);
    }
    cairo_surface_destroy(surface);
    return pic;
}

TEST(TextFieldDraw, GlyphPixelsLieInTheirCharacterBoxes) {
    auto f = testField("a b", 60, 28);
    const Picture pic = draw(*f);
    const auto a = *f->getCharBoundaries(0);
    const auto space = *f->getCharBoundaries(1);
    const auto b = *f->getCharBoundaries(2);
    EXPECT_GT(pic.ink(a.x, a.y, a.width, a.height), 20);
    EXPECT_EQ(pic.ink(space.x + 1, space.y, space.width - 2, space.height), 0);
    EXPECT_GT(pic.ink(b.x, b.y, b.width, b.height), 20);
    // Nothing in the inset above the line or below the text.
    EXPECT_EQ(pic.ink(0, 0, 60, 2), 0);
    EXPECT_EQ(pic.ink(0, 26, 60, 2), 0);
}

TEST(TextFieldDraw, ColouredRangeDrawsInItsColour) {
    auto f = testField("ab", 60, 28);
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 1, 2);
    const Picture pic = draw(*f);
    const auto a = *f->getCharBoundaries(0);
    const auto b = *f->getCharBoundaries(1);
    auto reddish = [](std::uint32_t p) {
        return Picture::alpha(p) > 128 && Picture::red(p) > 128 && Picture::green(p) < 32 &&
               Picture::blue(p) < 32;
    };
    auto dark = [](std::uint32_t p) { return Picture::alpha(p) > 128 && Picture::red(p) < 32; };
    EXPECT_GT(pic.count(b.x, b.y, b.width, b.height, reddish), 10);
    EXPECT_EQ(pic.count(b.x + 1, b.y, b.width - 1, b.height, dark), 0);
    EXPECT_GT(pic.count(a.x, a.y, a.width, a.height, dark), 10);
    EXPECT_EQ(pic.count(a.x, a.y, a.width - 1, a.height, reddish), 0);

    // Bold draws more ink than regular.
    auto plain = testField("a", 40, 28);
    auto bold = testField("a", 40, 28);
    TextFormat heavy;
    heavy.bold = true;
    bold->setTextFormat(heavy);
    EXPECT_GT(draw(*bold).ink(0, 0, 40, 28), draw(*plain).ink(0, 0, 40, 28));
}

TEST(TextFieldDraw, DrawsTheScrolledView) {
    // One visible line; scrolled to the third, the field shows what a field of that line shows.
    auto f = testField("x\n\ny", 40, 28);
    f->set_scrollV(3);
    auto y = testField("y", 40, 28);
    EXPECT_EQ(draw(*f).px, draw(*y).px);

    // Scrolled 72 pixels to the right: the text as a wider field shows it, moved 72 pixels left.
    auto wide = testField("abcdefghij", 40, 28);
    wide->set_scrollH(72);
    const Picture scrolled = draw(*wide);
    EXPECT_GT(scrolled.ink(0, 0, 40, 28), 20);
    auto shifted = testField("abcdefghij", 200, 28);
    EXPECT_EQ(scrolled.px, draw(*shifted, -72, 0, 40, 28).px);
}

TEST(TextFieldDraw, SameTextAtSeveralOffsetsIsLaidOutOnce) {
    auto f = testField("cached", 100, 28);
    draw(*f);
    const int passes = f->layoutPasses();
    const auto version = f->renderVersion();
    const Picture at0 = draw(*f, 0, 0, 140, 60);
    const Picture at1 = draw(*f, 20, 12, 140, 60);
    draw(*f, 3.5, 7.25, 140, 60);
    f->get_textWidth();
    f->getCharBoundaries(3);
    EXPECT_EQ(f->layoutPasses(), passes);
    EXPECT_EQ(f->renderVersion(), version);
    // Moved by whole pixels, the picture is the same picture moved.
    EXPECT_EQ(at0.at(10, 15), at1.at(30, 27));
    EXPECT_EQ(at0.ink(0, 0, 140, 60), at1.ink(0, 0, 140, 60));
    // A change re-lays out once and changes the version.
    f->set_text("changed");
    draw(*f);
    draw(*f, 5, 5);
    EXPECT_EQ(f->layoutPasses(), passes + 1);
    EXPECT_NE(f->renderVersion(), version);
}

TEST(TextFieldDraw, FullSharpnessDrawsWithoutAntiAliasing) {
    auto f = testField("Wave", 80, 28);
    auto partial = [](const Picture& p) {
        return p.count(0, 0, p.width, p.height, [](std::uint32_t px) {
            const int a = Picture::alpha(px);
            return a > 0 && a < 255;
        });
    };
    EXPECT_GT(partial(draw(*f)), 0);
    f->set_antiAliasType(AntiAliasType::ADVANCED);
    f->set_sharpness(400);
    const Picture crisp = draw(*f);
    EXPECT_EQ(partial(crisp), 0);
    EXPECT_GT(crisp.ink(0, 0, 80, 28), 20);
}

TEST(TextFieldDraw, BackgroundBorderPasswordAndUnderline) {
    auto f = testField("", 30, 20);
    f->set_background(true);
    f->set_backgroundColor(0x00FF00);
    f->set_border(true);
    f->set_borderColor(0x0000FF);
    const Picture pic = draw(*f);
    EXPECT_EQ(pic.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pic.at(29, 19), 0xFF0000FFu);
    EXPECT_EQ(pic.at(1, 1), 0xFF00FF00u);
    EXPECT_EQ(pic.at(15, 10), 0xFF00FF00u);

    auto secret = testField("abc", 60, 28);
    secret->set_displayAsPassword(true);
    EXPECT_EQ(secret->get_text(), "abc");
    EXPECT_EQ(draw(*secret).px, draw(*testField("***", 60, 28)).px);

    auto plain = testField("ab", 60, 28);
    auto lined = testField("ab", 60, 28);
    TextFormat under;
    under.underline = true;
    lined->setTextFormat(under);
    // The row under the baseline (y 21) holds the underline and nothing else.
    const Picture a = draw(*plain);
    const Picture b = draw(*lined);
    EXPECT_EQ(a.ink(0, 22, 60, 1), 0);
    EXPECT_EQ(b.count(0, 22, 60, 1, [](std::uint32_t p) { return p == 0xFF000000u; }), 24);
}

// Two of the project's pixel fonts, 8 pixels to the em: the engine's default font as it was made
// with a blank glyph for a missing character (tests/data/fonts/BlankNotdef.txt), and the font as it
// is now, which draws a box of its own for one.
const char* const kBlankNotdef = "Blank Notdef Pixels";
const char* const kOwnBox = "Own Box Pixels";

std::shared_ptr<TextField> pixelField(const char* font, const std::string& text, int color = 0x000000,
                                      double size = 8) {
    static const bool registered = [] {
        Font::registerFont(Font::fromFile(std::string(QV_TEST_DATA) + "/fonts/BlankNotdef.ttf", kBlankNotdef));
        Font::registerFont(
            Font::fromFile(std::string(QV_SOURCE_DIR) + "/resources/quorvane/fonts/nokiafc22.ttf", kOwnBox));
        return true;
    }();
    (void)registered;
    auto f = std::make_shared<TextField>();
    f->set_embedFonts(true);
    f->set_antiAliasType(AntiAliasType::ADVANCED);
    f->set_sharpness(400);
    f->set_defaultTextFormat(TextFormat(font, size, color));
    f->set_width(60);
    f->set_height(30);
    f->set_text(text);
    return f;
}

// The ink of the columns from x0 to x1 as rows of '#' and '.', cut to the rows that have ink.
std::vector<std::string> inkRows(const Picture& pic, int x0, int x1) {
    std::vector<std::string> rows;
    for (int y = 0; y < pic.height; ++y) {
        std::string row;
        for (int x = x0; x < x1; ++x) row += Picture::alpha(pic.at(x, y)) >= 0x80 ? '#' : '.';
        if (row.find('#') != std::string::npos || !rows.empty()) rows.push_back(row);
    }
    while (!rows.empty() && rows.back().find('#') == std::string::npos) rows.pop_back();
    return rows;
}

TEST(TextFieldDraw, ACharacterTheFontLacksDrawsABox) {
    // The box drawn for a blank glyph, as tall as the capitals with room on either side, at sizes 8
    // and 16; and the font's own box.
    const std::vector<std::string> drawnBox = {".###.", ".#.#.", ".#.#.", ".#.#.", ".#.#.", ".###."};
    std::vector<std::string> drawnBox16(12, "..##..##..");
    drawnBox16[0] = drawnBox16[1] = drawnBox16[10] = drawnBox16[11] = "..######..";
    const std::vector<std::string> ownBox = {"###.", "#.#.", "#.#.", "#.#.", "#.#.", "###."};
    struct Row {
        const char* font;
        double size;
        std::u32string text;  // the lacking character second
        const std::vector<std::string>* box;
    };
    const Row rows[] = {
        {kBlankNotdef, 8, U"A\u00E9B", &drawnBox},    {kBlankNotdef, 8, U"a\u20ACb", &drawnBox},
        {kBlankNotdef, 8, U"T\u00DF.", &drawnBox},    {kBlankNotdef, 16, U"A\u00C4B", &drawnBox16},
        {kOwnBox, 8, U"A\u20ACB", &ownBox},           {kOwnBox, 8, U"a\u0218b", &ownBox},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.font) + " " + utf8::encode(row.text));
        auto f = pixelField(row.font, utf8::encode(row.text), 0x000000, row.size);
        const Picture pic = draw(*f);
        const auto first = *f->getCharBoundaries(0);
        const auto lacking = *f->getCharBoundaries(1);
        const auto next = *f->getCharBoundaries(2);
        const int width = static_cast<int>(row.box->front().size());
        EXPECT_EQ(lacking.x, first.x + first.width);
        EXPECT_EQ(lacking.width, width);
        EXPECT_EQ(next.x, lacking.x + width);
        EXPECT_EQ(inkRows(pic, static_cast<int>(lacking.x), static_cast<int>(lacking.x) + width), *row.box);
        // The letters on either side draw as they do alone, the box moving the next one along.
        const std::u32string after(1, row.text[2]);
        auto alone = pixelField(row.font, utf8::encode(after), 0x000000, row.size);
        const auto aloneBox = *alone->getCharBoundaries(0);
        EXPECT_EQ(inkRows(pic, static_cast<int>(next.x), static_cast<int>(next.x + next.width)),
                  inkRows(draw(*alone), static_cast<int>(aloneBox.x),
                          static_cast<int>(aloneBox.x + aloneBox.width)));
    }
}

TEST(TextFieldDraw, TheBoxTakesItsRunsColourAndIsSelectedWithIt) {
    auto f = pixelField(kBlankNotdef, "a\u00E9b");
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 1, 2);
    const auto box = *f->getCharBoundaries(1);
    const auto isRed = [](std::uint32_t p) { return p == 0xFFFF0000u; };
    EXPECT_EQ(draw(*f).count(box.x, 0, box.width, 30, isRed), 14);

    // Selected, it is drawn in white over the selection like the letters beside it.
    auto stage = std::make_shared<display::Stage>(100, 50);
    stage->addChild(f);
    stage->set_focus(f.get());
    f->setSelection(0, 3);
    const Picture selected = draw(*f);
    const auto isWhite = [](std::uint32_t p) { return p == 0xFFFFFFFFu; };
    EXPECT_EQ(selected.count(box.x, 0, box.width, 30, isWhite), 14);
    EXPECT_EQ(selected.count(box.x, 0, box.width, 30, isRed), 0);
    stage->removeChild(f);
}

TEST(TextFieldDraw, TextTheFontHoldsDrawsAsInAFontWithItsOwnBox) {
    for (const char* text : {"Tibby's 42 parcels!", "A-Z ~{|}", "  ab\ncd"}) {
        SCOPED_TRACE(text);
        auto blank = pixelField(kBlankNotdef, text);
        auto own = pixelField(kOwnBox, text);
        EXPECT_GT(draw(*blank).ink(0, 0, 60, 30), 10);
        EXPECT_EQ(draw(*blank).px, draw(*own).px);
        EXPECT_EQ(blank->get_textWidth(), own->get_textWidth());
    }
}

}  // namespace
}  // namespace kit::text
