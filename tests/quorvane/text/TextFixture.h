#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/text/QvBitmapText.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace qvtest {

// Bitmap texts in the render mode of the test's choosing, over a font whose letters (a to z, A to
// Z, "-") are opaque white 5 x 8 boxes advancing 5, with a space of 3, a combining acute accent
// advancing 2 and no glyph for "#".
class TextTest : public GraphicsTest {
protected:
    void TearDown() override {
        for (auto& t : texts) t->destroy();
        for (auto& c : cameras) c->destroy();
        GraphicsTest::TearDown();
    }

    std::shared_ptr<quorvane::graphics::frames::QvBitmapFont> boxFont() {
        if (font_) return font_;
        std::string description =
            "info face=Boxes size=8\ncommon lineHeight=8\n"
            "char id=32 x=0 y=0 width=0 height=0 xadvance=3\n"
            "char id=769 x=0 y=0 width=2 height=8 xadvance=2\n"
            "char id=45 x=0 y=0 width=5 height=8 xadvance=5\n";
        for (const char first : {'a', 'A'})
            for (int k = 0; k < 26; ++k)
                description += "char id=" + std::to_string(first + k) + " x=" + std::to_string(6 * k) +
                               " y=0 width=5 height=8 xadvance=5\n";
        auto sheet = std::make_shared<kit::display::BitmapData>(160, 8, true, 0xFFFFFFFF);
        font_ = quorvane::graphics::frames::QvBitmapFont::fromAngelCode(sheet, description);
        return font_;
    }

    std::shared_ptr<quorvane::text::QvBitmapText> text(const std::string& s = "") {
        auto t = quorvane::text::QvBitmapText::make(0, 0, s, boxFont());
        texts.push_back(t);
        return t;
    }

    // A text with a fixed field width and the given wrap.
    std::shared_ptr<quorvane::text::QvBitmapText> field(const std::string& s, int width,
                                                        const quorvane::text::Wrap& wrap) {
        auto t = text(s);
        t->set_fieldWidth(width);
        t->set_wrap(wrap);
        t->checkPendingChanges(true);
        return t;
    }

    std::shared_ptr<quorvane::QvCamera> camera(int width = 64, int height = 32) {
        auto c = std::make_shared<quorvane::QvCamera>(0, 0, width, height, 1);
        cameras.push_back(c);
        return c;
    }

    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> texts;
    std::vector<std::shared_ptr<quorvane::QvCamera>> cameras;

private:
    std::shared_ptr<quorvane::graphics::frames::QvBitmapFont> font_;
};

}  // namespace qvtest
