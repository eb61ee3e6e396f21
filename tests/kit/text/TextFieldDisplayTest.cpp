/*
 * Draws text fields into bitmaps and inspects the pixels, then drives an input field with mouse,
 * text and key events sent straight to the dispatchers. InputFixture sets up a stage with one
 * field and logs that field's focus, text and change events in order of arrival. Expected
 * coordinates start from a 2 pixel margin around the text and one fixed advance per character, so
 * character n begins at 2 + n * A.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/FocusEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/events/TextEvent.h"
#include "kit/text/TextField.h"
#include "runtime/Class.h"
#include "tests/kit/text/TextFixture.h"

namespace kit::text {
namespace {

using display::BitmapData;

constexpr double A = kAdvance20;

std::shared_ptr<TextField> sharedField(const std::string& text, double width = 100, double height = 28) {
    return testField(text, width, height);
}

// The field drawn at its own size.
std::shared_ptr<BitmapData> picture(const TextField& f) {
    // Sizes are rounded up so that a fractional width or height does not cut off the last column
    // or row. The bitmap starts fully transparent, which lets ink() tell drawn pixels from
    // untouched ones.
    auto b =
        std::make_shared<BitmapData>(int(std::ceil(f.get_width())), int(std::ceil(f.get_height())), true, 0);
    b->draw(f);
    return b;
}

// Pixels of the bitmap inside the rectangle that hold some ink.
int ink(const BitmapData& b, double x0, double y0, double w, double h) {
    // Counts pixels whose alpha is not zero. The far edges are left out, so a width of 1 looks at
    // a single column.
    int n = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + h); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x)
            n += (b.getPixel32(x, y) >> 24) ? 1 : 0;
    }
    return n;
}

TEST(TextFieldDisplay, DrawsIntoABitmapDataWhereItsGlyphsAre) {
    auto f = sharedField("H  H");
    f->set_x(40);  // the source's own position is not part of a draw
    BitmapData target(120, 40, true, 0);
    geom::Matrix m;
    m.translate(5, 3);
    target.draw(*f, &m);
    const auto h0 = *f->getCharBoundaries(0);
    const auto gap = *f->getCharBoundaries(1);
    const auto h3 = *f->getCharBoundaries(3);
    EXPECT_GT(ink(target, h0.x + 5, h0.y + 3, h0.width, h0.height), 20);
    // Characters 1 and 2 are both spaces, hence twice the width. The area starts one pixel further
    // in than the offset of 5 and ends one pixel early, so the soft edges of the neighbouring
    // letters do not count as ink.
    EXPECT_EQ(ink(target, gap.x + 6, gap.y + 3, 2 * gap.width - 2, gap.height), 0);
    EXPECT_GT(ink(target, h3.x + 5, h3.y + 3, h3.width, h3.height), 20);
    // The matrix moves the field right by 5, so the columns before that stay empty.
    EXPECT_EQ(ink(target, 0, 0, 5, 40), 0);
    EXPECT_EQ(target.getPixel32(h0.x + 5 + 2, h0.y + 3 + 10), 0xFF000000u) << "the H's left stem";

    // Inside a sprite the field's placement and alpha apply.
    auto holder = std::make_shared<display::Sprite>();
    auto g = sharedField("H");
    g->set_x(20);
    g->set_alpha(0.5);
    holder->addChild(g);
    BitmapData half(60, 40, true, 0);
    half.draw(*holder);
    // The stem lies at the field's x of 20, plus the 2 pixel margin, plus 2 pixels into the
    // letter. Alpha 0.5 of 255 is about 128, and the colour stays black.
    const std::uint32_t stem = half.getPixel32(20 + 2 + 2, 2 + 10);
    EXPECT_NEAR(static_cast<int>(stem >> 24), 128, 2);
    EXPECT_EQ(stem & 0xFFFFFF, 0u);
    // The same spot without the field's x of 20; ink here would mean that its placement was
    // ignored.
    EXPECT_EQ(half.getPixel32(2 + 2, 2 + 10), 0u);
}

TEST(TextFieldDisplay, DrawsAlreadyScrolled) {
    auto f = sharedField("first\nH");
    // Lines count from 1, so this puts "H" on top. Nothing is drawn before the scroll, so the
    // first draw has to take it into account.
    f->set_scrollV(2);
    BitmapData target(100, 28, true, 0);
    target.draw(*f);
    auto expected = sharedField("H");
    BitmapData reference(100, 28, true, 0);
    reference.draw(*expected);
    EXPECT_EQ(target.getVector(target.get_rect()), reference.getVector(reference.get_rect()));
}

TEST(TextFieldDisplay, WidthAndHeightAreTheBoxNotTheScale) {
    auto f = sharedField("abc");
    f->set_scaleX(2);
    f->set_width(50);
    EXPECT_DOUBLE_EQ(f->get_width(), 50);
    EXPECT_DOUBLE_EQ(f->get_scaleX(), 2);
    auto holder = std::make_shared<display::Sprite>();
    holder->addChild(f);
    // The box of 50 doubled by scaleX gives 100 in the parent, while the height keeps its 28
    // because scaleY was not touched.
    EXPECT_DOUBLE_EQ(f->getBounds(holder.get()).width, 100);
    EXPECT_DOUBLE_EQ(f->getBounds(holder.get()).height, 28);
    // Reached by name, as tweens reach it.
    EXPECT_TRUE(f->setField("width", runtime::Dynamic(80.0)));
    EXPECT_DOUBLE_EQ(f->get_width(), 80);
    EXPECT_EQ(f->getClass().name(), "kit.text.TextField");
}

struct InputFixture {
    std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(200, 100);
    std::shared_ptr<TextField> field = sharedField("ac", 150, 28);
    std::vector<std::string> events;

    InputFixture() {
        field->set_type(TextFieldType::INPUT);
        stage->addChild(field);
        for (const std::string& type : {events::Event::CHANGE, events::FocusEvent::FOCUS_IN,
                                        events::FocusEvent::FOCUS_OUT, events::TextEvent::TEXT_INPUT}) {
            // The listener refers to the fixture by address, so the fixture must stay where it was
            // made.
            field->addEventListener(type, [this](events::Event& e) { events.push_back(e.get_type()); });
        }
    }
    void press(events::EventDispatcher& target, double x, double y) {
        // Bubbles, so that a press on the field also reaches the stage above it.
        events::MouseEvent down(events::MouseEvent::MOUSE_DOWN, true, false, x, y);
        target.dispatchEvent(down);
    }
    void type(const std::string& text) {
        // Cancelable, because a listener may refuse the text by calling preventDefault().
        events::TextEvent input(events::TextEvent::TEXT_INPUT, true, true, text);
        field->dispatchEvent(input);
    }
    void key(int code, bool shift = false) {
        events::KeyboardEvent down(events::KeyboardEvent::KEY_DOWN, true, false, 0, code, 0, false, false,
                                   shift);
        field->dispatchEvent(down);
    }
};

TEST(TextFieldDisplay, AnInputFieldTakesTheFocusAndTypedText) {
    InputFixture in;
    // A press right of the middle of "a" puts the caret after it.
    in.press(*in.field, 2 + 0.7 * A, 10);
    EXPECT_EQ(in.stage->get_focus(), in.field.get());
    EXPECT_EQ(in.field->get_caretIndex(), 1);
    in.type("b");
    EXPECT_EQ(in.field->get_text(), "abc");
    EXPECT_EQ(in.field->get_caretIndex(), 2);
    EXPECT_EQ(in.events, (std::vector<std::string>{"focusIn", "textInput", "change"}));

    // A listener may refuse typed text.
    in.events.clear();
    // Kept in a variable because removeEventListener() needs the same listener again further down.
    auto refuse = events::Listener([](events::Event& e) { e.preventDefault(); });
    in.field->addEventListener(events::TextEvent::TEXT_INPUT, refuse);
    in.type("x");
    EXPECT_EQ(in.field->get_text(), "abc");
    EXPECT_EQ(in.events, (std::vector<std::string>{"textInput"}));
    in.field->removeEventListener(events::TextEvent::TEXT_INPUT, refuse);

    // maxChars keeps typed text within the limit; line breaks need a multiline field.
    in.events.clear();
    in.field->set_maxChars(5);
    // "abc" leaves room for two characters under the limit of 5. The line break is dropped and
    // "12" goes in at caret 2, giving "ab12c" with the caret at 4.
    in.type("12\n34");
    EXPECT_EQ(in.field->get_text(), "ab12c");
    // The field is full, so textInput is still sent but no change follows.
    in.type("z");
    EXPECT_EQ(in.field->get_text(), "ab12c");
    EXPECT_EQ(in.events, (std::vector<std::string>{"textInput", "change", "textInput"}));

    // Editing keys.
    in.events.clear();
    // Removes the "2" before the caret, which then stands at 3.
    in.key(8);  // Backspace
    EXPECT_EQ(in.field->get_text(), "ab1c");
    in.key(37, true);  // Shift+Left selects "1"
    EXPECT_EQ(in.field->get_selectionBeginIndex(), 2);
    EXPECT_EQ(in.field->get_selectionEndIndex(), 3);
    in.key(46);  // Delete removes the selection
    EXPECT_EQ(in.field->get_text(), "abc");
    in.key(36);  // Home
    in.key(8);   // nothing before the caret: no change
    EXPECT_EQ(in.field->get_caretIndex(), 0);
    // Two entries for five keys: Backspace and Delete changed the text, while Shift+Left, Home and
    // the Backspace at the start did not.
    EXPECT_EQ(in.events, (std::vector<std::string>{"change", "change"}));

    // A press elsewhere on the stage ends the focus.
    in.events.clear();
    // The point (190, 90) lies outside the field, which covers 150 by 28.
    in.press(*in.stage, 190, 90);
    EXPECT_EQ(in.stage->get_focus(), nullptr);
    EXPECT_EQ(in.events, (std::vector<std::string>{"focusOut"}));
}

TEST(TextFieldDisplay, FocusShowsTheCaretAndLeavingTheStageDropsIt) {
    InputFixture in;
    const auto unfocused = picture(*in.field);
    // Pixels of the field without focus, used at the end to prove that no trace of the caret is
    // left.
    const auto before = unfocused->getVector(unfocused->get_rect());
    in.press(*in.field, 2 + 2 * A + 5, 10);  // after the text
    EXPECT_EQ(in.field->get_caretIndex(), 2);
    auto focused = picture(*in.field);
    // The caret: a column of the text colour right after the last character.
    const int caretX = static_cast<int>(2 + 2 * A);
    EXPECT_EQ(focused->getPixel32(caretX, 12), 0xFF000000u);
    // The caret is one pixel wide and fills the height of 28 less the margin of 2 above and below,
    // so all 24 pixels must be set.
    EXPECT_EQ(ink(*focused, caretX, 2, 1, 24), 24);

    // The fixture still holds the field, so it can be drawn again after it has left the stage.
    in.stage->removeChild(in.field);
    EXPECT_EQ(in.stage->get_focus(), nullptr);
    auto after = picture(*in.field);
    EXPECT_EQ(after->getVector(after->get_rect()), before);

    // A dynamic field that is not selectable never takes the focus.
    auto label = sharedField("label");
    label->set_selectable(false);
    in.stage->addChild(label);
    in.press(*label, 5, 5);
    EXPECT_EQ(in.stage->get_focus(), nullptr);
}

}  // namespace
}  // namespace kit::text
