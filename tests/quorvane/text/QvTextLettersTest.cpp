#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/text/TextField.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/QvAssets.h"
#include "tests/quorvane/text/TextFieldFixture.h"

// The engine's two fonts drawing the letters of names beyond ASCII through a real text field.
namespace quorvane::text::testbed {
namespace {

const char* const kEngineFonts[] = {"Nokia Cellphone FC Small", "Monsterrat"};

// A character neither font holds draws as this hollow box.
const std::vector<std::string> kBox = {"###", "#.#", "#.#", "#.#", "#.#", "###"};

class EngineFontLetters : public TextTest {
protected:
    std::shared_ptr<QvText> draw(const std::string& value, const char* font) {
        auto t = QvText::make(0, 0, 0, value, 8);
        t->set_font(font);
        texts.push_back(t);
        t->regenGraphic();
        return t;
    }
    static bool ink(const kit::display::BitmapData& b, int x, int y) { return (b.getPixel32(x, y) >> 24) >= 0x80; }
    // The text's ink as rows of '#' and '.', cut to the box around it; empty when it has none.
    std::vector<std::string> picture(const std::string& value, const char* font) {
        const auto& b = *draw(value, font)->graphic->bitmap;
        int left = b.get_width(), right = -1, top = b.get_height(), bottom = -1;
        for (int y = 0; y < b.get_height(); ++y)
            for (int x = 0; x < b.get_width(); ++x)
                if (ink(b, x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        std::vector<std::string> rows;
        for (int y = top; y <= bottom; ++y) {
            std::string r;
            for (int x = left; x <= right; ++x) r += ink(b, x, y) ? '#' : '.';
            rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(EngineFontLetters, EachLetterDrawsItsOwnPictureAndAMissingOneABox) {
    struct Row {
        const char* letter;
        const char* base;  // the letter it must not look like
    };
    const Row rows[] = {{"é", "e"}, {"ß", "B"}, {"Ä", "A"}, {"Ö", "O"}, {"Ü", "U"}, {"ł", "l"},
                        {"Œ", "E"}, {"ů", "u"}, {"Ő", "Ö"}, {"ž", "z"}};
    for (const char* font : kEngineFonts) {
        SCOPED_TRACE(font);
        // Outside Latin-1 and Latin Extended-A: the box, and the same box for every such letter.
        EXPECT_EQ(picture("\xC8\x98", font), kBox) << "U+0218";
        EXPECT_EQ(picture("\xE2\x82\xAC", font), kBox) << "U+20AC";
        for (const Row& row : rows) {
            SCOPED_TRACE(row.letter);
            const auto drawn = picture(row.letter, font);
            ASSERT_FALSE(drawn.empty());
            EXPECT_NE(drawn, kBox);
            EXPECT_NE(drawn, picture(row.base, font));
        }
    }
}

TEST_F(EngineFontLetters, ANameDrawsEveryLetter) {
    const std::string name = "Zoé Straße";
    const std::u32string letters = U"Zoé Straße";
    for (const char* font : kEngineFonts) {
        SCOPED_TRACE(font);
        auto t = draw(name, font);
        const auto& b = *t->graphic->bitmap;
        for (int i = 0; i < int(letters.size()); ++i) {
            if (letters[i] == U' ') continue;
            SCOPED_TRACE(i);
            const auto box = t->textField->getCharBoundaries(i);
            ASSERT_TRUE(box.has_value());
            // The field is drawn one pixel up and left into the graphic.
            int inked = 0;
            for (int x = int(box->x) - 1; x < int(box->x + box->width) - 1; ++x)
                for (int y = 0; y < b.get_height(); ++y) inked += ink(b, x, y);
            EXPECT_GT(inked, 0);
        }
    }
}

}  // namespace
}  // namespace quorvane::text::testbed
