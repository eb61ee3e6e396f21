/*
 * Checks a colour type that packs alpha, red, green and blue into one int, eight bits each from
 * the top byte down. The cases run from parsing and building colours, through channel and model
 * access, to blending, gradients and harmonies. The functions are static and work on plain ints:
 * the set_ functions change the int passed to them, while the others used here return their
 * result. Expected values are mostly exact, so they also fix where a step rounds, truncates or
 * clamps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/util/QvColor.h"

namespace {

using quorvane::util::QvColor;

// A literal such as 0xFF000000 is too large for int; the cast keeps its bits, so colours with
// alpha 0x80 or more are negative numbers.
constexpr int argb(unsigned value) { return static_cast<int>(value); }
constexpr double kColorNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QvColorTest, FromStringReadsHexAndNames) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Outer white space is dropped, six digits get alpha 0xFF, and names ignore case. Failure has
    // to be nullopt and not 0, because 0 is a valid answer, as for transparent.
    const Case cases[] = {
        {" 0x80ff0000\t", argb(0x80FF0000)},
        {"#ff8000", argb(0xFFFF8000)},
        {"0XFFFFFFFF", QvColor::WHITE},
        {"0x00000000", 0},
        {"transparent", 0},
        {" lime ", QvColor::LIME},
        {"Lime", QvColor::LIME},
        {"LIME", QvColor::LIME},
        {"grey", std::nullopt},
        {"#FFF", std::nullopt},
        {"#FFFFFFF", std::nullopt},
        {"FF0000", std::nullopt},
        {"# FF0000", std::nullopt},
        {"", std::nullopt},
        {"#ff8000x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QvColor::fromString(c.text), c.expected) << '"' << c.text << '"';
}

TEST(QvColorTest, MakingColoursClampsChannels) {
    EXPECT_EQ(QvColor::fromRGB(300, -20, 128), argb(0xFFFF0080));
    EXPECT_EQ(QvColor::fromRGB(1, 2, 3, 0), 0x00010203);
    EXPECT_EQ(QvColor::get_alpha(QvColor::fromRGB(0, 0, 0, 999)), 255);
    // Fractions are rounded: 0.5 x 255 = 127.5 gives 0x80, and 0.002 x 255 = 0.51 gives 1.
    EXPECT_EQ(QvColor::fromRGBFloat(0.5, 0.5, 0.5), argb(0xFF808080));
    EXPECT_EQ(QvColor::get_red(QvColor::fromRGBFloat(0.002, 0, 0)), 1);
    EXPECT_EQ(QvColor::get_red(QvColor::fromRGBFloat(-0.01, 0, 0)), 0);
    EXPECT_EQ(QvColor::get_red(QvColor::fromRGBFloat(kColorNaN, 0, 0)), 0);
    EXPECT_EQ(static_cast<int>(QvColor(argb(0xFF123456))), argb(0xFF123456));
    EXPECT_EQ(static_cast<int>(QvColor()), 0);
}

TEST(QvColorTest, Channels) {
    int color = 0x12345678;
    // A setter returns the value it was given, 300, although the channel stores the clamped 255.
    EXPECT_EQ(QvColor::set_red(color, 300), 300);
    EXPECT_EQ(color, 0x12FF5678);
    int faded = argb(0xFF102030);
    EXPECT_EQ(QvColor::set_alphaFloat(faded, 0.5), 0.5);
    EXPECT_EQ(faded, 0x80102030);
    EXPECT_EQ(QvColor::get_alpha(argb(0x80000000)), 128);
    // Half alpha was stored as 128, so it reads back as 128 / 255 and not as exactly 0.5.
    EXPECT_EQ(QvColor::get_alphaFloat(argb(0x80000000)), 0.5019607843137255);
    EXPECT_EQ(QvColor::boundChannel(0, -4), 0);
    EXPECT_EQ(QvColor::boundChannel(0, 256), 255);
}

TEST(QvColorTest, WholeColourOperations) {
    // Web strings leave alpha out and pad with zeros to six digits.
    EXPECT_EQ(QvColor::toWebString(argb(0x80FF8000)), "#FF8000");
    EXPECT_EQ(QvColor::toWebString(0x0000000A), "#00000A");
    // Only the colour channels flip; alpha keeps its 0x80.
    EXPECT_EQ(QvColor::getInverted(argb(0x80FF8000)), argb(0x80007FFF));
    EXPECT_EQ(QvColor::getInverted(QvColor::TRANSPARENT), 0x00FFFFFF);
    EXPECT_EQ(QvColor::to24Bit(argb(0x80FF8000)), 0x00FF8000);
    EXPECT_EQ(QvColor::get_rgb(argb(0x80FF8000)), 0x00FF8000);
    EXPECT_EQ(QvColor::get_luminance(QvColor::WHITE), 1);
    // A single full channel shows its own weight: 0.587 for green and 0.114 for blue.
    EXPECT_EQ(QvColor::get_luminance(QvColor::LIME), 0.587);
    EXPECT_EQ(QvColor::get_luminance(QvColor::BLUE), 0.114);
}

TEST(QvColorTest, HueAndModelReadings) {
    EXPECT_EQ(QvColor::get_hue(QvColor::GRAY), 0);
    EXPECT_EQ(QvColor::get_hue(QvColor::BLACK), 0);
    EXPECT_EQ(QvColor::get_hue(QvColor::WHITE), 0);
    EXPECT_EQ(QvColor::get_hue(QvColor::YELLOW), 59.99999999999999);
    EXPECT_EQ(QvColor::get_hue(QvColor::LIME), 120.00000000000001);
    EXPECT_EQ(QvColor::get_hue(QvColor::CYAN), 180);
    // Hue is an angle, here the arctangent of 1.732 x 165 over 2 x 255 - 165, or 39.637; the
    // common six-sector formula would give 38.8. That also explains the tiny errors in the exact
    // values above.
    EXPECT_NEAR(QvColor::get_hue(QvColor::ORANGE), 39.637, 5e-4);
    // Saturation divides by the brightest channel, so black comes to 0 / 0.
    EXPECT_TRUE(std::isnan(QvColor::get_saturation(QvColor::BLACK)));
    EXPECT_EQ(QvColor::get_black(QvColor::GRAY), 1 - 128 / 255.0);
    EXPECT_EQ(QvColor::get_cyan(QvColor::RED), 0);
    EXPECT_EQ(QvColor::get_magenta(QvColor::RED), 1);
}

TEST(QvColorTest, HsbHslAndCmyk) {
    struct Case {
        int actual;
        unsigned expected;
    };
    // Hue 30 is halfway through its sector, so green is 0.5 x 255, rounded to 0x80. Negative hues
    // do not wrap: -30 gives plain red, and -90 selects no colour at all, as does NaN.
    const Case cases[] = {
        {QvColor::fromHSB(0, 1, 1), 0xFFFF0000},       {QvColor::fromHSB(30, 1, 1), 0xFFFF8000},
        {QvColor::fromHSB(240, 1, 1), 0xFF0000FF},     {QvColor::fromHSB(360, 1, 1), 0xFFFF0000},
        {QvColor::fromHSB(-30, 1, 1), 0xFFFF0000},     {QvColor::fromHSB(-90, 1, 1), 0x00000000},
        {QvColor::fromHSB(kColorNaN, 1, 1), 0x00000000},    {QvColor::fromHSL(120, 1, 0.25), 0xFF008000},
        {QvColor::fromHSL(0, 1, 1), 0xFFFFFFFF},       {QvColor::fromHSL(0, 0, 0.5), 0xFF808080},
        {QvColor::fromCMYK(0, 0, 0, 0.5), 0xFF808080}, {QvColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, argb(c.expected)) << std::hex << c.expected;

    // A hue that selects no colour leaves the old one in place, alpha included.
    int untouched = argb(0x80123456);
    QvColor::setHSB(untouched, -90, 1, 1);
    EXPECT_EQ(untouched, argb(0x80123456));
    QvColor::setHSB(untouched, kColorNaN, 1, 1);
    EXPECT_EQ(untouched, argb(0x80123456));
}

TEST(QvColorTest, ModelSettersKeepAlpha) {
    int reddish = argb(0xFF804040);
    // Writing back the lightness just read still changes the colour. The HSB saturation is 64 /
    // 128 = 0.5 and the lightness 96 / 255 = 0.376, which give 0.565 x 255 = 0x90 and 0.188 x 255
    // = 0x30.
    QvColor::set_lightness(reddish, QvColor::get_lightness(reddish));
    EXPECT_EQ(reddish, argb(0xFF903030)) << "the HSB saturation serves as the HSL saturation";
    int black = QvColor::BLACK;
    // Black has a NaN saturation and NaN channels are stored as 0, so more brightness cannot lift
    // it.
    QvColor::set_brightness(black, 0.5);
    EXPECT_EQ(black, QvColor::BLACK);
    int red = QvColor::RED;
    EXPECT_EQ(QvColor::set_hue(red, 240), 240);
    EXPECT_EQ(red, QvColor::BLUE);
    int faded = argb(0x80FF0000);
    QvColor::set_black(faded, 0.5);
    EXPECT_EQ(faded, argb(0x80800000));
}

TEST(QvColorTest, DarkenAndLighten) {
    // The default factor is 0.2: brightness falls to 0.8, and 0.8 x 255 = 204 = 0xCC.
    EXPECT_EQ(QvColor::getDarkened(QvColor::RED), argb(0xFFCC0000));
    EXPECT_EQ(QvColor::getDarkened(QvColor::WHITE), argb(0xFFCCCCCC));
    EXPECT_EQ(QvColor::getDarkened(argb(0x80FF0000)), argb(0x80CC0000));
    EXPECT_EQ(QvColor::getDarkened(QvColor::RED, 2), argb(0xFF000000));
    // Lightness moves a fifth of the way from 0.5 to 1; at 0.6 the lower channels are 0.2 x 255 =
    // 0x33.
    EXPECT_EQ(QvColor::getLightened(QvColor::RED), argb(0xFFFF3333));
    EXPECT_EQ(QvColor::getLightened(QvColor::RED, 1), argb(0xFFFFFFFF));
    EXPECT_EQ(QvColor::getLightened(QvColor::RED, -1), QvColor::RED);
    EXPECT_EQ(QvColor::getLightened(QvColor::BLACK), QvColor::BLACK);
}

TEST(QvColorTest, InterpolationAndGradients) {
    // Blending truncates, 127.5 to 0x7F, unlike fromRGBFloat, which rounds the same value up.
    EXPECT_EQ(QvColor::interpolate(QvColor::BLACK, QvColor::WHITE), argb(0xFF7F7F7F));
    EXPECT_EQ(QvColor::interpolate(QvColor::TRANSPARENT, QvColor::WHITE), 0x7F7F7F7F);
    EXPECT_EQ(QvColor::interpolate(QvColor::BLACK, QvColor::WHITE, 2), QvColor::WHITE);
    EXPECT_EQ(QvColor::gradient(QvColor::BLACK, QvColor::WHITE, 3),
              (std::vector<int>{argb(0xFF000000), argb(0xFF7F7F7F), argb(0xFFFFFFFF)}));
    EXPECT_TRUE(QvColor::gradient(QvColor::BLACK, QvColor::WHITE, 0).empty());
    EXPECT_EQ(QvColor::gradient(QvColor::RED, QvColor::BLUE, 1), (std::vector<int>{QvColor::RED}));
    auto square = [](double t) { return t * t; };
    // The easing turns the middle step's 0.5 into 0.25, and 0.25 x 255 = 63.75 is cut to 0x3F.
    EXPECT_EQ(QvColor::gradient(QvColor::BLACK, QvColor::WHITE, 3, square)[1], argb(0xFF3F3F3F));
}

TEST(QvColorTest, ChannelArithmetic) {
    // Channels multiply as fractions of 255: 128 x 128 / 255 = 64.25, stored as 0x40.
    EXPECT_EQ(QvColor::multiply(argb(0xFF808080), argb(0xFF808080)), argb(0xFF404040));
    EXPECT_EQ(QvColor::multiply(0x00FF8000, argb(0x80FFFFFF)), argb(0xFFFF8000));
    EXPECT_EQ(QvColor::add(argb(0x80FF0000), argb(0x80020000)), argb(0xFFFF0000));
    // Channels stop at 0, and alpha is not subtracted, or the result would be transparent.
    EXPECT_EQ(QvColor::subtract(argb(0xFF102030), argb(0xFF203040)), argb(0xFF000000));
    EXPECT_EQ(QvColor::getDistance(QvColor::BLACK, QvColor::WHITE), 765);
    // Distance sums the absolute differences of four channels, alpha included: 4 x 255.
    EXPECT_EQ(QvColor::getDistance(QvColor::TRANSPARENT, QvColor::WHITE), 1020);
}

TEST(QvColorTest, Nearest) {
    EXPECT_EQ(QvColor::getNearest(QvColor::RED, std::vector<int>{QvColor::BLACK, argb(0xFFFE0000)}),
              argb(0xFFFE0000));
    EXPECT_EQ(
        QvColor::getNearest(QvColor::RED, std::vector<int>{argb(0xFFFE0000), QvColor::RED, QvColor::BLACK}),
        QvColor::RED);
    EXPECT_EQ(QvColor::getNearest(QvColor::RED, std::vector<int>{argb(0xFF00FF00), argb(0xFF0000FF)}),
              argb(0xFF00FF00))
        << "the first of equally near candidates";
    EXPECT_EQ(QvColor::getNearest(QvColor::RED, std::vector<int>{}), std::nullopt);
}

TEST(QvColorTest, ColourWheel) {
    std::vector<int> wheel = QvColor::getHSBColorWheel();
    // One entry for each degree, so the index is the hue; the size is asserted before the entries
    // are read.
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], QvColor::RED);
    EXPECT_EQ(wheel[120], QvColor::LIME);
    EXPECT_EQ(wheel[240], QvColor::BLUE);
    for (int color : QvColor::getHSBColorWheel(128)) EXPECT_EQ(QvColor::get_alpha(color), 128);
}

TEST(QvColorTest, Harmonies) {
    EXPECT_EQ(QvColor::getComplementHarmony(QvColor::RED), argb(0xFF00FFFF));
    // Yellow's hue of 59.99... is cut to 59, so its complement is 239 and not 240, which leaves
    // green at 1 / 60 x 255 = 4.
    EXPECT_EQ(QvColor::getComplementHarmony(QvColor::YELLOW), argb(0xFF0004FF));
    EXPECT_EQ(QvColor::getComplementHarmony(argb(0xFF330000)), argb(0xFF003333));
    // Hues wrap by 351 here: pink's 350 + 180 = 530 becomes 179.
    EXPECT_EQ(QvColor::getComplementHarmony(QvColor::PINK),
              QvColor::fromHSB(179, QvColor::get_saturation(QvColor::PINK),
                               QvColor::get_brightness(QvColor::PINK)));

    auto analogous = QvColor::getAnalogousHarmony(QvColor::RED);
    // The hue 0 - 30 wraps to 321, where blue is (360 - 321) / 60 x 255 = 165.75, rounded to 0xA6.
    EXPECT_EQ(analogous.warmer, argb(0xFFFF00A6));
    EXPECT_EQ(analogous.colder, argb(0xFFFF8000));
    EXPECT_EQ(analogous.original, QvColor::RED);

    auto split = QvColor::getSplitComplementHarmony(QvColor::RED);
    // The pair lies 30 degrees either side of the complement 180, at 150 and 210.
    EXPECT_EQ(split.warmer, argb(0xFF00FF80));
    EXPECT_EQ(split.colder, argb(0xFF0080FF));

    auto triad = QvColor::getTriadicHarmony(QvColor::RED);
    EXPECT_EQ(triad.color1, QvColor::RED);
    EXPECT_EQ(triad.color2, QvColor::LIME);
    EXPECT_EQ(triad.color3, QvColor::BLUE);
    auto yellow = QvColor::getTriadicHarmony(QvColor::YELLOW);
    // From the truncated hue 59 the others are 179 and 299, and 59 / 60 x 255 = 250.75 rounds to
    // 0xFB in both.
    EXPECT_EQ(yellow.color2, argb(0xFF00FFFB));
    EXPECT_EQ(yellow.color3, argb(0xFFFB00FF));
}

TEST(QvColorTest, ColorInfo) {
    EXPECT_EQ(QvColor::getColorInfo(QvColor::ORANGE),
              "0xFFFFA500\nAlpha: 255 Red: 255 Green: 165 Blue: 0\n"
              "Hue: 39.64 Saturation: 1 Brightness: 1 Lightness: 0.5");
    // Figures are rounded to two places without trailing zeros, so 128 / 255 = 0.50196 prints as
    // 0.5.
    EXPECT_EQ(QvColor::getColorInfo(QvColor::GRAY),
              "0xFF808080\nAlpha: 255 Red: 128 Green: 128 Blue: 128\n"
              "Hue: 0 Saturation: 0 Brightness: 0.5 Lightness: 0.5");
}

}  // namespace
