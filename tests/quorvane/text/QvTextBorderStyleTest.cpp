/*
 * Checks two small text types without any text field or fixture. Border styles compare by identity
 * and have a fixed order and printed form; alignment names turn into kit codes and back, with left
 * as the answer for whatever has no match. Each table holds an input beside the result it must
 * give.
 */
#include <gtest/gtest.h>

#include "quorvane/text/QvTextAlign.h"
#include "quorvane/text/QvTextBorderStyle.h"

using kit::text::TextFormatAlign;
using quorvane::text::QvTextAlign;
using quorvane::text::QvTextBorderStyle;

namespace {

TEST(QvTextBorderStyle, SharedValuesAndIdentity) {
    QvTextBorderStyle a = QvTextBorderStyle::OUTLINE;
    EXPECT_TRUE(a == QvTextBorderStyle::OUTLINE);
    EXPECT_FALSE(a == QvTextBorderStyle::OUTLINE_FAST);
    // A new SHADOW_XY value on every call: equal offsets are still another style.
    QvTextBorderStyle s1 = QvTextBorderStyle::SHADOW_XY(4, 2);
    QvTextBorderStyle s2 = QvTextBorderStyle::SHADOW_XY(4, 2);
    EXPECT_FALSE(s1 == s2);
    // Copying keeps the identity, so the copy equals s1 although s2, built from the same offsets,
    // does not.
    QvTextBorderStyle copy = s1;
    EXPECT_TRUE(copy == s1);
    EXPECT_EQ(s1.kind(), QvTextBorderStyle::Kind::SHADOW_XY);
    EXPECT_EQ(s1.offsetX(), 4);
    EXPECT_EQ(s1.offsetY(), 2);
    EXPECT_EQ(s1.toString(), "SHADOW_XY(4,2)");
    EXPECT_EQ(QvTextBorderStyle::SHADOW_XY(-0.5, 3).toString(), "SHADOW_XY(-0.5,3)");

    // The array position is the expected index, and s1 fills the slot of its kind. A new kind in
    // the middle shifts both arrays and the loop bound.
    const QvTextBorderStyle* order[] = {
        &QvTextBorderStyle::NONE,    &QvTextBorderStyle::SHADOW,           &s1,
        &QvTextBorderStyle::OUTLINE, &QvTextBorderStyle::OUTLINE_CARDINAL, &QvTextBorderStyle::OUTLINE_FAST};
    const char* names[] = {"NONE", "SHADOW", "SHADOW_XY(4,2)", "OUTLINE", "OUTLINE_CARDINAL", "OUTLINE_FAST"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(order[i]->index(), i) << names[i];
        EXPECT_EQ(order[i]->toString(), names[i]);
    }
}

TEST(QvTextAlign, ToKitAndBack) {
    struct Case {
        std::optional<std::string> name;
        TextFormatAlign code;
    };
    const Case toKit[] = {
        {"center", TextFormatAlign::CENTER},   {"justify", TextFormatAlign::JUSTIFY},
        {"left", TextFormatAlign::LEFT},       {"right", TextFormatAlign::RIGHT},
        {"Center", TextFormatAlign::LEFT},  // exact, case-sensitive
        {"start", TextFormatAlign::LEFT},      {"", TextFormatAlign::LEFT},
        {std::nullopt, TextFormatAlign::LEFT},
    };
    for (const auto& c : toKit) EXPECT_EQ(QvTextAlign::toKit(c.name), c.code) << c.name.value_or("null");

    struct Back {
        std::optional<TextFormatAlign> code;
        const char* name;
    };
    // The way back loses detail: START and END both come back as "left", as do a code cast from 9
    // and a missing one.
    const Back fromKit[] = {
        {TextFormatAlign::CENTER, "center"},       {TextFormatAlign::END, "left"},
        {TextFormatAlign::JUSTIFY, "justify"},     {TextFormatAlign::LEFT, "left"},
        {TextFormatAlign::RIGHT, "right"},         {TextFormatAlign::START, "left"},
        {static_cast<TextFormatAlign>(9), "left"}, {std::nullopt, "left"},
    };
    // A missing code is shown as -1 in a failure message.
    for (const auto& c : fromKit)
        EXPECT_EQ(QvTextAlign::fromKit(c.code), c.name) << (c.code ? static_cast<int>(*c.code) : -1);
}

}  // namespace
