/*
 * Checks the four yes/no questions about a colour transform: whether multipliers differ from 1 or
 * offsets from 0, with and without alpha. A test sets up a transform, ask() collects the answers
 * in one struct, and expectAnswers() compares them one by one, so a failure names the answer that
 * is wrong.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quorvane/util/QvColorTransformUtil.h"

namespace {

using kit::geom::ColorTransform;
using quorvane::util::QvColorTransformUtil;

struct Answers {
    bool rgbMultipliers, rgbaMultipliers, rgbOffsets, rgbaOffsets;
};

Answers ask(const ColorTransform& t) {
    return {QvColorTransformUtil::hasRGBMultipliers(t), QvColorTransformUtil::hasRGBAMultipliers(t),
            QvColorTransformUtil::hasRGBOffsets(t), QvColorTransformUtil::hasRGBAOffsets(t)};
}

void expectAnswers(const ColorTransform& t, Answers expected) {
    Answers got = ask(t);
    EXPECT_EQ(got.rgbMultipliers, expected.rgbMultipliers);
    EXPECT_EQ(got.rgbaMultipliers, expected.rgbaMultipliers);
    EXPECT_EQ(got.rgbOffsets, expected.rgbOffsets);
    EXPECT_EQ(got.rgbaOffsets, expected.rgbaOffsets);
}

TEST(QvColorTransformUtilTest, ResetAnswersNothingChanged) {
    // All eight arguments differ from the neutral values, so a field that reset() left alone would
    // turn at least one answer true.
    ColorTransform t(0.5, 2, 3, 0.1, 4, 5, 6, 7);
    EXPECT_EQ(&QvColorTransformUtil::reset(t), &t);
    expectAnswers(t, {false, false, false, false});
}

TEST(QvColorTransformUtilTest, EachFieldCountsWhereItShould) {
    ColorTransform red;
    red.redMultiplier = 0.5;
    expectAnswers(red, {true, true, false, false});
    ColorTransform fade;
    fade.alphaMultiplier = 0.5;
    expectAnswers(fade, {false, true, false, false});
    ColorTransform alphaOffset;
    alphaOffset.alphaOffset = 10;
    expectAnswers(alphaOffset, {false, false, false, true});
    ColorTransform blueOffset;
    blueOffset.blueOffset = 1;
    expectAnswers(blueOffset, {false, false, true, true});
}

TEST(QvColorTransformUtilTest, ComparisonsAreExact) {
    ColorTransform nearly;
    // A comparison with a tolerance of, say, 1e-6 would take this for 1 and answer false.
    nearly.greenMultiplier = 1.0000001;
    EXPECT_TRUE(QvColorTransformUtil::hasRGBMultipliers(nearly));
    ColorTransform nan;
    // NaN is unequal to every number, 1 included, so it counts as a changed multiplier.
    nan.blueMultiplier = NAN;
    EXPECT_TRUE(QvColorTransformUtil::hasRGBMultipliers(nan));
    ColorTransform negativeZero;
    // IEEE comparison holds -0.0 equal to 0.0, so the sign alone is no offset.
    negativeZero.redOffset = -0.0;
    EXPECT_FALSE(QvColorTransformUtil::hasRGBAOffsets(negativeZero));
}

}  // namespace
