/*
 * Checks the helpers that make and set up the debugger's text fields, and the one that passes a
 * bitmap through.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kit/display/BitmapData.h"
#include "kit/text/TextField.h"
#include "quorvane/system/debug/DebuggerUtil.h"

namespace {

using quorvane::system::debug::DebuggerUtil;

TEST(DebuggerUtil, ATextFieldWithoutArgumentsIsOneWhiteLineOfTheDebuggerFont) {
    auto field = DebuggerUtil::createTextField();
    EXPECT_EQ(field->get_x(), 0);
    EXPECT_EQ(field->get_y(), 0);
    EXPECT_FALSE(field->get_multiline());
    EXPECT_FALSE(field->get_wordWrap());
    EXPECT_FALSE(field->get_selectable());
    EXPECT_TRUE(field->get_embedFonts());
    const auto format = field->get_defaultTextFormat();
    EXPECT_EQ(format.font, "Monsterrat");
    EXPECT_EQ(format.size, 12);
    EXPECT_EQ(format.color, 0xFFFFFF);
    EXPECT_EQ(field->get_alpha(), 1.0);
    EXPECT_EQ(field->get_autoSize(), kit::text::TextFieldAutoSize::LEFT);
}

// The colour is split in two: the top byte goes to the field and the lower 24 bits to its text
// format. For 0x80FF0000 that is 128 / 255, about 0.502, and 0xFF0000. A top byte of zero gives a
// fully transparent field.
TEST(DebuggerUtil, TheColoursAlphaByteBecomesTheFieldsAlpha) {
    auto red = DebuggerUtil::createTextField(3.5, -2, 0x80FF0000u, 9);
    EXPECT_EQ(red->get_x(), 3.5);
    EXPECT_EQ(red->get_y(), -2);
    EXPECT_EQ(red->get_defaultTextFormat().color, 0xFF0000);
    EXPECT_EQ(red->get_defaultTextFormat().size, 9);
    EXPECT_DOUBLE_EQ(red->get_alpha(), 128.0 / 255.0);
    EXPECT_EQ(DebuggerUtil::createTextField(0, 0, 0x00FFFFFFu)->get_alpha(), 0.0);
}

// Has a member that a plain TextField lacks, so it can be read back only if the object kept its
// class.
class LabelField : public kit::text::TextField {
public:
    int mark = 7;
};

// The field is changed in place and returned, so a caller may go on using either pointer.
TEST(DebuggerUtil, PreparingAFieldKeepsTheSameObjectAndItsSubclass) {
    auto label = std::make_shared<LabelField>();
    auto prepared = DebuggerUtil::initTextField(label, 1, 2);
    EXPECT_EQ(prepared.get(), label.get());
    EXPECT_EQ(std::dynamic_pointer_cast<LabelField>(prepared)->mark, 7);
    EXPECT_EQ(prepared->get_y(), 2);
}

// The pointer comparison rules out a copy, and the size shows that the pixels were not reallocated
// to other dimensions.
TEST(DebuggerUtil, FixSizeGivesBackTheSameBitmap) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(5, 3);
    auto fixed = DebuggerUtil::fixSize(bitmap);
    EXPECT_EQ(fixed.get(), bitmap.get());
    EXPECT_EQ(fixed->get_width(), 5);
    EXPECT_EQ(fixed->get_height(), 3);
}

}  // namespace
