#include <cmath>

#include "kit/text/TextField.h"
#include "quorvane/math/QvRect.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

class QvInputTextVisuals : public TextTest {
protected:
    // The value is set again after the multiline flag and the height; going through an empty text
    // makes that second call a real change.
    std::shared_ptr<QvInputText> lines(const std::string& value, double height = 0) {
        auto f = makeInput(value, 200);
        f->set_multiline(true);
        if (height > 0) f->set_fieldHeight(height);
        f->set_text("");
        f->set_text(value);
        f->regenGraphic();
        return f;
    }
    // Gives one entry per slot, cut to whole pixels, with "[-]" for a slot that has no box or a
    // hidden one.
    static std::string boxes(QvInputText& f) {
        f.regenGraphic();
        std::string out;
        for (const auto& b : *f._selectionBoxes) {
            if (!b || !b->visible) {
                out += "[-]";
                continue;
            }
            out += "[" + std::to_string(int(b->x)) + "," + std::to_string(int(b->y)) + " " +
                   std::to_string(b->frameWidth) + "x" + std::to_string(b->frameHeight) + "]";
        }
        return out;
    }
};

TEST_F(QvInputTextVisuals, TheCaretBlinks) {
    auto f = makeInput("abc");
    f->startFocus();
    std::vector<bool> shown;
    // The running totals are 0.3, 0.59, 0.61, 1.19 and 1.21, on either side of the switches at 0.6
    // and 1.2 seconds.
    for (double step : {0.3, 0.29, 0.02, 0.58, 0.02}) {
        f->update(step);
        shown.push_back(f->get_caret()->visible);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true}));
    // A move restarts the blink: shown at once for a full 0.6 seconds.
    f->update(0.3);
    // Without the restart the caret would be 0.81 seconds into its cycle after the next update,
    // and hidden.
    f->set_caretIndex(1);
    f->update(0.5);
    EXPECT_TRUE(f->get_caret()->visible);
    // A selected range hides the caret, and so does a field that is not editable, even with the
    // selection collapsed again.
    f->setSelection(0, 2);
    f->update(0.01);
    EXPECT_FALSE(f->get_caret()->visible);
    f->editable = false;
    f->set_caretIndex(1);
    f->update(0.01);
    EXPECT_FALSE(f->get_caret()->visible);
}

TEST_F(QvInputTextVisuals, SelectionBoxesPerVisibleLine) {
    auto f = lines("abc\ndef\nghi", 100);
    const int w = int(kAdvance);
    // Indices 1 to 9 cover "bc", "def" and "g": for an advance of 12 the boxes are 24, 36 and 12
    // wide.
    f->setSelection(1, 9);
    // The middle box spans its whole line up to its last character.
    EXPECT_EQ(boxes(*f), "[" + std::to_string(int(2 + kAdvance)) + ",2 " +
                             std::to_string(int(3 * kAdvance) - w) + "x24][2,26 " +
                             std::to_string(int(3 * kAdvance)) + "x24][2,50 " + std::to_string(w) + "x24]");
    // Ending right after a line break leaves the next line without a box.
    f->setSelection(0, 4);
    EXPECT_EQ(boxes(*f), "[2,2 " + std::to_string(int(3 * kAdvance)) + "x24][-][-]");
    f->setSelection(2, 2);
    EXPECT_EQ(boxes(*f), "[-][-][-]");
}

TEST_F(QvInputTextVisuals, BoxesFollowTheScrollAndTheSelectionColour) {
    auto f = lines("a\nb\nc\nd", 60);
    f->setSelection(0, 7);
    // Boxes belong to visible lines, so a selection over all four lines still has two.
    EXPECT_EQ(f->get_bottomScrollV() - f->get_scrollV() + 1, 2);
    EXPECT_EQ(boxes(*f), "[2,2 12x24][2,26 12x24]");
    // The top byte becomes the sprite's alpha, 0x80 giving 128 / 255, and the lower three its
    // colour.
    f->set_selectionColor(0x80112233);
    EXPECT_EQ(int((*f->_selectionBoxes)[0]->color) & 0xFFFFFF, 0x112233);
    EXPECT_DOUBLE_EQ((*f->_selectionBoxes)[0]->alpha, 128 / 255.0);
    f->set_selectionColor(0x00112233);
    EXPECT_EQ((*f->_selectionBoxes)[1]->alpha, 0);
    f->set_scrollV(3);
    EXPECT_EQ(boxes(*f), "[2,2 12x24][2,26 12x24]");
    // Index 6 is on the last line, out of sight once the view is back at the top. The caret must
    // then be hidden, focus or not.
    f->set_caretIndex(6);
    f->startFocus();
    f->set_scrollV(1);
    f->update(0.01);
    EXPECT_FALSE(f->get_caret()->visible);
}

TEST_F(QvInputTextVisuals, BackgroundAndBorderFrame) {
    struct Row {
        util::QvColor background;
        int thickness;
        bool fill, frame;
    };
    // A background of 0 has no alpha and shows no fill, yet the frame stays; a thickness of 0
    // hides just the frame.
    const Row rows[] = {{static_cast<int>(0xFFFFFFFFu), 1, true, true},
                        {0, 1, false, true},
                        {static_cast<int>(0xFF00FF00u), 0, true, false}};
    for (const Row& row : rows) {
        auto f = makeInput("ab", 100, static_cast<int>(0xFFFFFFFFu));
        f->set_backgroundColor(row.background);
        f->set_fieldBorderThickness(row.thickness);
        f->setPosition(20, 30);
        f->regenGraphic();
        EXPECT_EQ(f->_backgroundSprite->visible, row.fill) << int(row.background);
        EXPECT_EQ(f->_fieldBorderSprite->visible, row.frame) << row.thickness;
        if (row.frame) {
            // The frame lies outside the field: at thickness 1 it starts at 19 and is 102 wide.
            EXPECT_EQ(f->_fieldBorderSprite->x, 20 - row.thickness);
            EXPECT_EQ(f->_fieldBorderSprite->frameWidth, 100 + 2 * row.thickness);
        }
        if (row.fill) {
            EXPECT_EQ(f->_backgroundSprite->frameWidth, 100);
        }
    }
    auto f = makeInput("ab", 100, static_cast<int>(0xFFFFFFFFu));
    // Turning the background off drops both sprites, where the rows above merely hid them.
    f->set_background(false);
    EXPECT_EQ(f->_backgroundSprite, nullptr);
    EXPECT_EQ(f->_fieldBorderSprite, nullptr);
}

TEST_F(QvInputTextVisuals, OwnedSpritesMoveAndClipWithTheField) {
    auto f = makeInput("abcd", 100, static_cast<int>(0xFFFFFFFFu));
    f->startFocus();
    f->setSelection(1, 3);
    f->regenGraphic();
    const double caretX = f->get_caret()->x;
    const double boxX = (*f->_selectionBoxes)[0]->x;
    // No regenGraphic() follows, so the sprites have to move within the setter.
    f->set_x(f->x + 10);
    EXPECT_EQ(f->get_caret()->x, caretX + 10);
    EXPECT_EQ((*f->_selectionBoxes)[0]->x, boxX + 10);
    EXPECT_EQ(f->_backgroundSprite->x, f->x);
    EXPECT_EQ(f->_fieldBorderSprite->x, f->x - 1);

    math::QvRect* clip = math::QvRect::get(0, 0, 30, 10);
    // Each sprite is clipped in its own coordinates. For an advance of 12 the box is at (14, 2),
    // so 30 by 10 becomes 16 by 8, and the left edge, which would be -14, is held at 0.
    f->set_clipRect(clip);
    // The box starts one character in; the field's clip ends 30 pixels in.
    const auto* boxClip = (*f->_selectionBoxes)[0]->clipRect;
    ASSERT_NE(boxClip, nullptr);
    EXPECT_EQ(boxClip->x, 0);
    EXPECT_EQ(boxClip->width, std::round(30 - (2 + kAdvance)));
    EXPECT_EQ(boxClip->height, 8);
    EXPECT_EQ(f->_backgroundSprite->clipRect->width, 30);
    // The field gives up the clip before put() hands the rect back, so the order holds even if the
    // field keeps the pointer.
    f->set_clipRect(nullptr);
    clip->put();
}

TEST_F(QvInputTextVisuals, CaretColourAndSelectedTextColour) {
    auto f = makeInput("abcd");
    EXPECT_EQ(int(f->caretColor), static_cast<int>(0xFF000000u));
    // The text colour takes the caret's along, while set_caretColor changes the caret alone. The
    // text format stores its colour without the alpha byte.
    f->set_color(0xFF123456);
    EXPECT_EQ(int(f->caretColor), static_cast<int>(0xFF123456u));
    EXPECT_EQ(int(f->get_caret()->color), static_cast<int>(0xFF123456u));
    f->set_caretColor(0xFF00FF00);
    EXPECT_EQ(int(f->get_caret()->color), static_cast<int>(0xFF00FF00u));
    EXPECT_EQ(f->_defaultFormat->color, 0x123456);

    f->set_selectedTextColor(0xFFAABBCC);
    f->setSelection(1, 3);
    f->regenGraphic();
    // The end index is exclusive: characters 1 and 2 take the selected colour and 3 keeps the
    // default.
    EXPECT_EQ(f->textField->getTextFormat(1, 3).color, 0xAABBCC);
    EXPECT_EQ(f->textField->getTextFormat(3, 4).color, 0x123456);
    f->set_useSelectedTextFormat(false);
    f->regenGraphic();
    EXPECT_EQ(f->textField->getTextFormat(1, 3).color, 0x123456);
}

TEST_F(QvInputTextVisuals, AnEmptyCentredFieldCentresItsCaret) {
    auto f = makeInput("", 100);
    f->setPosition(10, 20);
    f->set_alignment("center");
    f->regenGraphic();
    // Half of the width 100 past the field's x of 10 gives 60; y is 20 plus the gutter of 2.
    EXPECT_EQ(f->get_caret()->x, 60);
    EXPECT_EQ(f->get_caret()->y, 22);
    f->set_caretWidth(0);
    EXPECT_EQ(f->caretWidth, 1);
    f->set_caretWidth(3);
    f->regenGraphic();
    EXPECT_EQ(f->get_caret()->frameWidth, 3);
}

}  // namespace
}  // namespace quorvane::text::testbed
