/*
 * Tests the text as a sprite: its size, when its graphic goes stale, and what is left after it is
 * destroyed. Setters mostly just mark the graphic, and the rebuild happens on request or when a
 * size is read, so the order of setting and reading matters in these tests. Many checks look at
 * the stale flag or at the field beneath the text to tell these steps apart. The last test puts
 * the text on an atlas that is too small and on one that takes it.
 */
#include <cmath>
#include <functional>

#include "kit/display/BitmapData.h"
#include "kit/text/TextField.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/system/QvAssets.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

class QvTextSprite : public TextTest {
protected:
    // Rebuilds, then tells whether a setter marked the graphic stale.
    template <class F>
    bool marks(QvText& t, F&& change) {
        // Rebuilding first clears the flag, so the result depends on the change alone and not on
        // earlier setters.
        t.regenGraphic();
        change();
        return t._regen;
    }
    static bool allClear(const kit::display::BitmapData& b) {
        for (int y = 0; y < b.get_height(); ++y)
            for (int x = 0; x < b.get_width(); ++x)
                if (b.getPixel32(x, y) != 0) return false;
        return true;
    }
};

TEST_F(QvTextSprite, AnEmptyTextIsOneLineHigh) {
    auto t = makeText("");
    EXPECT_EQ(t->text, "");
    // The field holds a space in place of the empty string, which gives it a line to measure,
    // while the text itself still reads as empty.
    EXPECT_EQ(t->textField->get_text(), " ");
    EXPECT_EQ(t->get_height(), std::ceil(t->textField->get_textHeight() + QvText::VERTICAL_GUTTER));
    EXPECT_GT(t->get_height(), QvText::VERTICAL_GUTTER);
}

TEST_F(QvTextSprite, AnEmptyTextKeepsTheSizeAndShowsNothing) {
    auto t = makeText("abc");
    const double w = t->get_width();
    const double h = t->get_height();
    auto before = t->graphic;
    // Proves there was ink to begin with; otherwise the final check for a clear bitmap would show
    // nothing.
    EXPECT_FALSE(allClear(*before->bitmap));
    t->set_text("");
    EXPECT_EQ(t->get_width(), w);
    EXPECT_EQ(t->get_height(), h);
    // The same graphic object is wiped and kept, not replaced.
    EXPECT_EQ(t->graphic, before);
    EXPECT_TRUE(allClear(*t->graphic->bitmap));
}

TEST_F(QvTextSprite, FieldWidthChoosesBetweenAutoSizeAndWrapping) {
    auto t = makeText("one two three");
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    const double oneLine = t->get_height();
    // Thirteen characters at 771/64 pixels each take about 157 pixels, so a width of 100 forces a
    // second line. Setting the width to 0 below turns auto-size on again.
    t->set_fieldWidth(100);
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_TRUE(t->get_wordWrap());
    EXPECT_EQ(t->get_width(), 100);
    EXPECT_GT(t->get_height(), oneLine);
    t->set_fieldWidth(0);
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_EQ(t->get_height(), oneLine);
}

TEST_F(QvTextSprite, FixedFieldHeightAndBack) {
    auto t = makeText("ab");
    const double oneLine = t->get_height();
    t->set_fieldHeight(50);
    EXPECT_EQ(t->get_height(), 50);
    EXPECT_EQ(t->graphic->height, 50);
    t->set_fieldHeight(0);
    EXPECT_EQ(t->get_height(), oneLine);
}

TEST_F(QvTextSprite, BorderRoomIsInTheGraphicNotTheHitBox) {
    auto t = makeText("ab");
    const double w = t->get_width();
    const double h = t->get_height();
    // A border of 2 needs two pixels on each side, so the graphic grows by 4 each way while the
    // reported size stays the same.
    t->setBorderStyle(QvTextBorderStyle::OUTLINE, static_cast<int>(0xFF000000u), 2);
    EXPECT_EQ(t->get_width(), w);
    EXPECT_EQ(t->get_height(), h);
    EXPECT_EQ(t->graphic->width, w + 4);
    EXPECT_EQ(t->graphic->height, h + 4);
}

TEST_F(QvTextSprite, ReadingTheWidthRebuilds) {
    auto t = makeText("ab");
    const double w = t->get_width();
    t->set_text("abcd");
    EXPECT_TRUE(t->_regen);
    // Reading the width runs the pending rebuild, which is why the flag is clear two lines below.
    EXPECT_EQ(t->get_width(), std::ceil(t->textField->get_width()));
    EXPECT_GT(t->get_width(), w);
    EXPECT_FALSE(t->_regen);
}

TEST_F(QvTextSprite, SettersMarkARebuildOnlyOnAChange) {
    auto t = makeText("ab");
    // Bold and colour get values here so that the "same" rows have something to match.
    t->set_bold(true);
    t->set_color(0xFF336699);
    struct Row {
        const char* what;
        std::function<void()> change;
        bool stale;
    };
    const Row rows[] = {
        {"same size", [&] { t->set_size(20); }, false},
        {"other size", [&] { t->set_size(21); }, true},
        {"same bold", [&] { t->set_bold(true); }, false},
        {"first italic", [&] { t->set_italic(false); }, true},
        {"same colour, other alpha", [&] { t->set_color(0x10336699); }, false},
        {"same font", [&] { t->set_font(std::string(kMono)); }, false},
        {"same word wrap", [&] { t->set_wordWrap(false); }, false},
        {"same alignment", [&] { t->set_alignment("left"); }, true},
        {"border colour without a style", [&] { t->set_borderColor(0xFF00FF00); }, false},
        {"border size without a style", [&] { t->set_borderSize(3); }, false},
        {"style", [&] { t->set_borderStyle(QvTextBorderStyle::SHADOW); }, true},
        {"same style", [&] { t->set_borderStyle(QvTextBorderStyle::SHADOW); }, false},
        {"fresh offset shadow", [&] { t->set_borderStyle(QvTextBorderStyle::SHADOW_XY(1, 1)); }, true},
    };
    // The rows share one text and build on each other: the border rows without a style must come
    // before the one that sets SHADOW, and "same style" after it. Alpha alone marks nothing, as
    // 0x10336699 and 0xFF336699 share the colour 0x336699. A new SHADOW_XY marks because styles
    // compare by identity.
    for (const Row& row : rows) EXPECT_EQ(marks(*t, row.change), row.stale) << row.what;
    // The setter returns the value limited to 0..1, not the one passed in.
    EXPECT_EQ(t->set_borderQuality(5), 1);
    EXPECT_EQ(t->set_borderQuality(-1), 0);
}

TEST_F(QvTextSprite, TheFormatHasNoAlpha) {
    auto t = makeText("M");
    t->set_color(0x80FF0000);
    // The text's own colour keeps the alpha, although the glyphs are drawn opaque.
    EXPECT_EQ(int(t->color), static_cast<int>(0x80FF0000u));
    t->regenGraphic();
    const auto& b = *t->graphic->bitmap;
    bool sawRed = false;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x) {
            const std::uint32_t p = b.getPixel32(x, y);
            // Edge pixels are partly transparent, so only full ones are compared. The flag makes
            // the test fail if there are none.
            if ((p >> 24) == 0xFF) {
                EXPECT_EQ(p, 0xFFFF0000u) << x << "," << y;
                sawRed = true;
            }
        }
    EXPECT_TRUE(sawRed);
}

TEST_F(QvTextSprite, ADestroyedText) {
    auto t = makeText("ab");
    // None of the calls below may bring back a graphic. Three setters report an error and the
    // others stay silent; the new text is still stored, but the field width reads 0.
    t->destroy();
    t->set_text("later");
    t->set_fieldWidth(50);
    t->set_fieldHeight(50);
    t->set_autoSize(true);
    t->set_size(30);
    t->set_color(0xFF00FF00);
    t->setFormat();
    t->regenGraphic();
    t->calcFrame(true);
    EXPECT_EQ(t->graphic, nullptr);
    EXPECT_EQ(t->text, "later");
    EXPECT_EQ(t->get_fieldWidth(), 0);
    EXPECT_EQ(errors.messages, (std::vector<std::string>{"Cannot set text of destroyed QvText",
                                                         "Cannot set fieldHeight of destroyed QvText",
                                                         "Cannot set autosize of destroyed QvText"}));
}

TEST_F(QvTextSprite, SetFormatDefaults) {
    auto t = makeText("ab");
    t->set_systemFont(std::string("Other"));
    // Sets values unlike the defaults, so that the reset done by setFormat() without arguments can
    // be seen.
    t->setBorderStyle(QvTextBorderStyle::OUTLINE, 0xFF000000, 3);
    t->setFormat();
    EXPECT_EQ(t->get_font(), system::QvAssets::FONT_DEFAULT);
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->_defaultFormat->color, 0xFFFFFF);
    EXPECT_TRUE(t->borderStyle == QvTextBorderStyle::NONE);
    EXPECT_EQ(t->borderSize, 1);
    EXPECT_TRUE(t->get_embedded());
}

TEST_F(QvTextSprite, StampOnAnAtlasThatCannotTakeIt) {
    // Twenty-seven characters take about 325 pixels, far more than the 16 allowed below. The
    // failed stamp must leave the frames as they were.
    auto t = makeText("a text wider than the atlas");
    t->regenGraphic();
    auto frames = t->frames;
    math::QvPoint* max = math::QvPoint::get(16, 16);
    graphics::atlas::QvAtlas small("small", false, 1, false, nullptr, max);
    max->put();
    EXPECT_FALSE(t->stampOnAtlas(small));
    EXPECT_EQ(t->frames, frames);

    graphics::atlas::QvAtlas big("big");
    EXPECT_TRUE(t->stampOnAtlas(big));
    EXPECT_NE(t->frames, frames);
    // Lets go of the frames while the big atlas still exists: it ends with this body, but the
    // fixture keeps the text until TearDown.
    t->set_frames(nullptr);
}

}  // namespace
}  // namespace quorvane::text::testbed
