/*
 * Builds, mixes, converts and describes colours packed into one int, with alpha in the top byte,
 * then red, green and blue. The from… methods start at 0 and hand over to the matching set…
 * method, and the colour models end in the fraction setters, which round, clamp and replace one
 * byte each. Setters change the colour through its reference, while mixing and harmony methods
 * return new values. Changing one component of a model reads the others back from the stored
 * bytes, so repeated changes can gather rounding differences.
 */
#include "quorvane/util/QvColor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "quorvane/math/QvMath.h"
#include "runtime/Numbers.h"
#include "runtime/Regex.h"
#include "runtime/Std.h"

namespace quorvane::util {

namespace {

using math::QvMath;

int clampChannel(int value) { return value > 255 ? 255 : (value < 0 ? 0 : value); }

// A fraction becomes a channel: times 255, rounded half up, through an integer, clamped.
int channelFromFraction(double value) {
    // 0.5 gives 127.5 and so 128; 1.2 gives 306, which is clamped to 255.
    return clampChannel(runtime::toInt(runtime::roundHalfUp(value * 255)));
}

// The channel must already lie in 0 to 255, since higher bits would spill into the neighbouring
// channel. Putting 0x80 at shift 8 of 0xFF102030 gives 0xFF108030. The work is done unsigned
// because a byte shifted by 24 reaches the sign bit.
int replaceChannel(int color, int shift, int channel) {
    std::uint32_t bits = static_cast<std::uint32_t>(color) & ~(0xFFu << shift);
    return static_cast<int>(bits | (static_cast<std::uint32_t>(channel) << shift));
}

std::string hex2(int channel) { return runtime::Std::hexText(static_cast<std::uint32_t>(channel), 2); }

// Only ASCII letters change, whatever the locale; fromString uses it on both sides of its name
// comparison.
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Covers the space and the control characters from tab to carriage return.
bool isTrimmed(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

const std::vector<std::pair<std::string, int>>& QvColor::colorLookup() {
    // Built on the first call; later callers share the same table by reference.
    static const std::vector<std::pair<std::string, int>> lookup = {{"TRANSPARENT", TRANSPARENT},
                                                                    {"WHITE", WHITE},
                                                                    {"GRAY", GRAY},
                                                                    {"BLACK", BLACK},
                                                                    {"GREEN", GREEN},
                                                                    {"LIME", LIME},
                                                                    {"YELLOW", YELLOW},
                                                                    {"ORANGE", ORANGE},
                                                                    {"RED", RED},
                                                                    {"PURPLE", PURPLE},
                                                                    {"BLUE", BLUE},
                                                                    {"BROWN", BROWN},
                                                                    {"PINK", PINK},
                                                                    {"MAGENTA", MAGENTA},
                                                                    {"CYAN", CYAN}};
    return lookup;
}

const runtime::Regex& QvColor::COLOR_REGEX() {
    // Takes 0x or # followed by three or four pairs of hex digits, in either case. Group 2 holds
    // the digits without the prefix. The anchors refuse surrounding text, so fromString has to
    // trim first.
    static const runtime::Regex regex("^(0x|#)(([A-F0-9]{2}){3,4})$", "i");
    return regex;
}

// ---------------------------------------------------------------- making colours

int QvColor::fromRGB(int red, int green, int blue, int alpha) {
    int color = 0;
    return setRGB(color, red, green, blue, alpha);
}

int QvColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    int color = 0;
    return setRGBFloat(color, red, green, blue, alpha);
}

int QvColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    int color = 0;
    return setCMYK(color, cyan, magenta, yellow, black, alpha);
}

int QvColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    int color = 0;
    return setHSB(color, hue, saturation, brightness, alpha);
}

int QvColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    int color = 0;
    return setHSL(color, hue, saturation, lightness, alpha);
}

std::optional<int> QvColor::fromString(const std::string& str) {
    std::size_t begin = 0;
    std::size_t end = str.size();
    while (begin < end && isTrimmed(str[begin])) ++begin;
    while (end > begin && isTrimmed(str[end - 1])) --end;
    std::string text = str.substr(begin, end - begin);

    if (auto match = COLOR_REGEX().search(text)) {
        // Either prefix becomes 0x, so that parseInt reads the digits as hexadecimal.
        std::string hexColor = "0x" + match->str(2);
        int color = runtime::Std::parseInt(hexColor).value_or(0);
        // Eight characters mean 0x and six digits, so no alpha was written and the colour is made
        // opaque: "#FF8000" becomes 0xFFFF8000. With eight digits the first pair is the alpha.
        if (hexColor.size() == 8) set_alpha(color, 255);
        return color;
    }
    // Text that is not a hex colour is looked up as a name regardless of case, so "Red" finds RED.
    // An unknown name gives no value, which callers can tell apart from a colour of 0.
    std::string name = upper(text);
    for (const auto& [key, color] : colorLookup()) {
        if (upper(key) == name) return color;
    }
    return std::nullopt;
}

std::vector<int> QvColor::getHSBColorWheel(int alpha) {
    std::vector<int> wheel;
    wheel.reserve(360);
    for (int hue = 0; hue < 360; ++hue) {
        // The index in the wheel equals the hue in degrees: entry 0 is red, entry 120 green. The
        // alpha is set afterwards as a channel of 0 to 255, because fromHSB takes it as a
        // fraction.
        int color = fromHSB(hue, 1, 1);
        set_alpha(color, alpha);
        wheel.push_back(color);
    }
    return wheel;
}

// ---------------------------------------------------------------- mixing

int QvColor::interpolate(int color1, int color2, double factor) {
    auto mix = [factor](int from, int to) {
        // A factor outside 0 to 1 extrapolates, and the clamp keeps the result a valid channel:
        // from 100 to 200, factor 0.25 gives 125 and factor 2 gives 300, stored as 255.
        return clampChannel(runtime::toInt((to - from) * factor + from));
    };
    return fromRGB(mix(get_red(color1), get_red(color2)), mix(get_green(color1), get_green(color2)),
                   mix(get_blue(color1), get_blue(color2)), mix(get_alpha(color1), get_alpha(color2)));
}

std::vector<int> QvColor::gradient(int color1, int color2, int steps,
                                   const std::function<double(double)>& ease) {
    std::vector<int> output;
    if (steps <= 0) return output;
    // One step has no span to ease across: it is the first colour.
    if (steps == 1) {
        output.push_back(interpolate(color1, color2, ease ? ease(0) : 0));
        return output;
    }
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 puts both end points into the list: five steps give t = 0, 0.25,
        // 0.5, 0.75 and 1. A single step would divide 0 by 0, hence its own branch above. Without
        // an ease function t is used as it is.
        double t = static_cast<double>(i) / static_cast<double>(steps - 1);
        output.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return output;
}

int QvColor::multiply(int lhs, int rhs) {
    // Channels multiply as fractions: 0.4 times 0.6 gives 0.24, stored as 61. The alpha of both
    // operands is ignored.
    return fromRGBFloat(get_redFloat(lhs) * get_redFloat(rhs), get_greenFloat(lhs) * get_greenFloat(rhs),
                        get_blueFloat(lhs) * get_blueFloat(rhs));
}

int QvColor::add(int lhs, int rhs) {
    // Each sum is clamped on its own, so 200 + 100 gives 255 and nothing carries into the next
    // channel. The alpha of both operands is ignored.
    return fromRGB(get_red(lhs) + get_red(rhs), get_green(lhs) + get_green(rhs),
                   get_blue(lhs) + get_blue(rhs));
}

int QvColor::subtract(int lhs, int rhs) {
    // A difference below zero stops at 0, so 50 - 80 gives 0. The alpha of both operands is
    // ignored.
    return fromRGB(get_red(lhs) - get_red(rhs), get_green(lhs) - get_green(rhs),
                   get_blue(lhs) - get_blue(rhs));
}

int QvColor::getDistance(int lhs, int rhs) {
    // The sum of the four channel differences, alpha included: 0 for equal colours, 1020 at most.
    return std::abs(get_red(lhs) - get_red(rhs)) + std::abs(get_green(lhs) - get_green(rhs)) +
           std::abs(get_blue(lhs) - get_blue(rhs)) + std::abs(get_alpha(lhs) - get_alpha(rhs));
}

// ---------------------------------------------------------------- harmonies

namespace {

int harmonyColor(int color, int hue) {
    // Only the hue is replaced; saturation, brightness and alpha are read from the given colour.
    return QvColor::fromHSB(hue, QvColor::get_saturation(color), QvColor::get_brightness(color),
                            QvColor::get_alphaFloat(color));
}

int wholeHue(int color) { return runtime::toInt(QvColor::get_hue(color)); }

}  // namespace

int QvColor::getComplementHarmony(int color) {
    return harmonyColor(color, QvMath::wrap(wholeHue(color) + 180, 0, 350));
}

QvColorHarmony QvColor::getAnalogousHarmony(int color, int threshold) {
    int hue = wholeHue(color);
    QvColorHarmony harmony;
    harmony.warmer = harmonyColor(color, QvMath::wrap(hue - threshold, 0, 350));
    harmony.colder = harmonyColor(color, QvMath::wrap(hue + threshold, 0, 350));
    harmony.original = color;
    return harmony;
}

QvColorHarmony QvColor::getSplitComplementHarmony(int color, int threshold) {
    int oppositeHue = QvMath::wrap(wholeHue(color) + 180, 0, 350);
    QvColorHarmony harmony;
    harmony.warmer = harmonyColor(color, QvMath::wrap(oppositeHue - threshold, 0, 350));
    harmony.colder = harmonyColor(color, QvMath::wrap(oppositeHue + threshold, 0, 350));
    harmony.original = color;
    return harmony;
}

QvColorTriadicHarmony QvColor::getTriadicHarmony(int color) {
    QvColorTriadicHarmony harmony;
    harmony.color1 = color;
    // The third hue is measured from the finished second colour, so color2 must be set before
    // color3. Saturation and brightness come from the original in both cases.
    harmony.color2 = harmonyColor(color, QvMath::wrap(wholeHue(color) + 120, 0, 359));
    harmony.color3 = harmonyColor(color, QvMath::wrap(wholeHue(harmony.color2) + 120, 0, 359));
    return harmony;
}

// ---------------------------------------------------------------- text

std::string QvColor::toWebString(int color) {
    // The alpha is left out, so a translucent colour gives the same text as its opaque form.
    std::string text = "#";
    text += hex2(get_red(color));
    text += hex2(get_green(color));
    text += hex2(get_blue(color));
    return text;
}

std::string QvColor::getColorInfo(int color) {
    auto decimals = [](double value) { return runtime::Std::floatText(QvMath::roundDecimal(value, 2)); };
    // The hex text puts alpha first, unlike the channel line below it, which lists alpha, red,
    // green and blue as decimal numbers.
    std::string result = "0x";
    result += hex2(get_alpha(color));
    result += hex2(get_red(color));
    result += hex2(get_green(color));
    result += hex2(get_blue(color));
    result += "\nAlpha: " + runtime::Std::intText(get_alpha(color));
    result += " Red: " + runtime::Std::intText(get_red(color));
    result += " Green: " + runtime::Std::intText(get_green(color));
    result += " Blue: " + runtime::Std::intText(get_blue(color));
    result += "\nHue: " + decimals(get_hue(color));
    result += " Saturation: " + decimals(get_saturation(color));
    result += " Brightness: " + decimals(get_brightness(color));
    result += " Lightness: " + decimals(get_lightness(color));
    return result;
}

// ---------------------------------------------------------------- whole-colour operations

int QvColor::getDarkened(int color, double factor) {
    factor = QvMath::bound(factor, 0, 1);
    int output = color;
    // Scales the lightness down: 0.6 with factor 0.25 becomes 0.45. The bound on the factor keeps
    // the result from going below zero.
    set_lightness(output, (1 - factor) * get_lightness(color));
    return output;
}

int QvColor::getLightened(int color, double factor) {
    factor = QvMath::bound(factor, 0, 1);
    int output = color;
    double lightness = get_lightness(color);
    // Covers the given share of the distance to full lightness: 0.6 with factor 0.25 becomes 0.4 ·
    // 0.25 + 0.6 = 0.7.
    set_lightness(output, (1 - lightness) * factor + lightness);
    return output;
}

int QvColor::getInverted(int color) {
    std::uint32_t bits = static_cast<std::uint32_t>(color);
    // Flipping the bits of a channel equals 255 minus its value: 0xFF204060 becomes 0xFFDFBF9F.
    // The mask keeps the alpha out of it.
    return static_cast<int>((bits & 0xFF000000u) | (~bits & 0x00FFFFFFu));
}

int QvColor::setRGB(int& color, int red, int green, int blue, int alpha) {
    // All four channels are overwritten, so the colour's earlier value has no influence.
    set_red(color, red);
    set_green(color, green);
    set_blue(color, blue);
    set_alpha(color, alpha);
    return color;
}

int QvColor::setRGBFloat(int& color, double red, double green, double blue, double alpha) {
    set_redFloat(color, red);
    set_greenFloat(color, green);
    set_blueFloat(color, blue);
    set_alphaFloat(color, alpha);
    return color;
}

int QvColor::setCMYK(int& color, double cyan, double magenta, double yellow, double black, double alpha) {
    // Each ink removes its share of what black leaves over: cyan 0.2 and black 0.5 give red 0.8 ·
    // 0.5 = 0.4, stored as 102.
    set_redFloat(color, (1 - cyan) * (1 - black));
    set_greenFloat(color, (1 - magenta) * (1 - black));
    set_blueFloat(color, (1 - yellow) * (1 - black));
    set_alphaFloat(color, alpha);
    return color;
}

int QvColor::setHSB(int& color, double hue, double saturation, double brightness, double alpha) {
    // Chroma is the spread between the strongest and weakest channel, match the amount added to
    // all three. Hue 0, saturation 0.5 and brightness 0.8 give 0.4 for both, hence red 0.8, green
    // 0.4 and blue 0.4.
    double chroma = saturation * brightness;
    double match = brightness - chroma;
    return setHueChromaMatch(color, hue, chroma, match, alpha);
}

int QvColor::setHSL(int& color, double hue, double saturation, double lightness, double alpha) {
    // The possible chroma is widest at lightness 0.5 and shrinks to 0 at 0 and 1. Lightness 0.75
    // with saturation 1 gives chroma 0.5 and match 0.5, so hue 0 yields red 1, green 0.5 and blue
    // 0.5.
    double chroma = (1 - std::abs(lightness + lightness - 1)) * saturation;
    double match = lightness - 0.5 * chroma;
    return setHueChromaMatch(color, hue, chroma, match, alpha);
}

int QvColor::setHueChromaMatch(int& color, double hue, double chroma, double match, double alpha) {
    // A hue of 360 comes back to 0 and lands in the same sector as red.
    double h = std::fmod(hue, 360);
    int sector = runtime::toInt(h / 60);
    // Splits the wheel into six sectors of 60 degrees; in each, one channel has the full chroma,
    // one has x and one has none. Hue 90 with chroma 1 and match 0 lies in sector 1 with x = 1 -
    // |1.5 - 1| = 0.5, so red is 0.5, green 1 and blue 0.
    double x = chroma * (1 - std::abs(std::fmod(h / 60, 2) - 1));
    double red;
    double green;
    double blue;
    switch (sector) {
        case 0:
            red = chroma + match, green = x + match, blue = match;
            break;
        case 1:
            red = x + match, green = chroma + match, blue = match;
            break;
        case 2:
            red = match, green = chroma + match, blue = x + match;
            break;
        case 3:
            red = match, green = x + match, blue = chroma + match;
            break;
        case 4:
            red = x + match, green = match, blue = chroma + match;
            break;
        case 5:
            red = chroma + match, green = match, blue = x + match;
            break;
        default:
            // A sector outside 0 to 5 leaves the colour untouched, alpha included; fromHSB and
            // fromHSL then return the 0 they started with.
            return color;
    }
    set_redFloat(color, red);
    set_greenFloat(color, green);
    set_blueFloat(color, blue);
    set_alphaFloat(color, alpha);
    return color;
}

// ---------------------------------------------------------------- channels

int QvColor::set_red(int& color, int value) {
    // The stored channel is clamped but the argument is returned as given: 300 stores 255 and
    // returns 300. The other channel setters do the same.
    color = replaceChannel(color, 16, clampChannel(value));
    return value;
}

int QvColor::set_green(int& color, int value) {
    color = replaceChannel(color, 8, clampChannel(value));
    return value;
}

int QvColor::set_blue(int& color, int value) {
    color = replaceChannel(color, 0, clampChannel(value));
    return value;
}

int QvColor::set_alpha(int& color, int value) {
    color = replaceChannel(color, 24, clampChannel(value));
    return value;
}

double QvColor::set_redFloat(int& color, double value) {
    color = replaceChannel(color, 16, channelFromFraction(value));
    return value;
}

double QvColor::set_greenFloat(int& color, double value) {
    color = replaceChannel(color, 8, channelFromFraction(value));
    return value;
}

double QvColor::set_blueFloat(int& color, double value) {
    color = replaceChannel(color, 0, channelFromFraction(value));
    return value;
}

double QvColor::set_alphaFloat(int& color, double value) {
    color = replaceChannel(color, 24, channelFromFraction(value));
    return value;
}

// ---------------------------------------------------------------- colour models

double QvColor::get_cyan(int color) {
    // Solves setCMYK's product for cyan: red = (1 - cyan) · (1 - black), and the brightness stands
    // in for 1 - black.
    return ((1 - get_redFloat(color)) - get_black(color)) / get_brightness(color);
}

double QvColor::get_magenta(int color) {
    return ((1 - get_greenFloat(color)) - get_black(color)) / get_brightness(color);
}

double QvColor::get_yellow(int color) {
    return ((1 - get_blueFloat(color)) - get_black(color)) / get_brightness(color);
}

double QvColor::get_black(int color) { return 1 - get_brightness(color); }

double QvColor::set_cyan(int& color, double value) {
    // The other components are all computed as arguments before setCMYK writes its first channel,
    // so they still describe the old colour.
    setCMYK(color, value, get_magenta(color), get_yellow(color), get_black(color), get_alphaFloat(color));
    return value;
}

double QvColor::set_magenta(int& color, double value) {
    setCMYK(color, get_cyan(color), value, get_yellow(color), get_black(color), get_alphaFloat(color));
    return value;
}

double QvColor::set_yellow(int& color, double value) {
    setCMYK(color, get_cyan(color), get_magenta(color), value, get_black(color), get_alphaFloat(color));
    return value;
}

double QvColor::set_black(int& color, double value) {
    setCMYK(color, get_cyan(color), get_magenta(color), get_yellow(color), value, get_alphaFloat(color));
    return value;
}

double QvColor::get_hue(int color) {
    double r = get_redFloat(color);
    double g = get_greenFloat(color);
    double b = get_blueFloat(color);
    double hueRad = std::atan2(1.7320508075688772 * (g - b), 2 * r - g - b);
    // Greys have both arguments at 0, for which atan2 gives 0, so they report hue 0 just as pure
    // red does.
    if (hueRad == 0) return 0;
    double hue = (180 / std::numbers::pi) * hueRad;
    // atan2 answers from -180 to 180 degrees, and the negative half is moved up: pure blue comes
    // out as -120 and becomes 240.
    return hue < 0 ? hue + 360 : hue;
}

double QvColor::get_luminance(int color) {
    // The weights add up to 1000, so white gives 1 and black 0.
    return ((get_redFloat(color) * 299 + get_greenFloat(color) * 587) + get_blueFloat(color) * 114) / 1000;
}

double QvColor::get_saturation(int color) {
    // The reverse of setHSB, where chroma is saturation times brightness.
    return (maxColor(color) - minColor(color)) / get_brightness(color);
}

// Channels between 0.5 and 1 give 0.75, the lightness from which setHSL produces that same spread.
double QvColor::get_lightness(int color) { return (maxColor(color) + minColor(color)) * 0.5; }

double QvColor::set_hue(int& color, double value) {
    // Goes through the whole HSB form and back, so all three colour channels are rewritten, not
    // just the hue.
    setHSB(color, value, get_saturation(color), get_brightness(color), get_alphaFloat(color));
    return value;
}

double QvColor::set_saturation(int& color, double value) {
    setHSB(color, get_hue(color), value, get_brightness(color), get_alphaFloat(color));
    return value;
}

double QvColor::set_brightness(int& color, double value) {
    setHSB(color, get_hue(color), get_saturation(color), value, get_alphaFloat(color));
    return value;
}

double QvColor::set_lightness(int& color, double value) {
    setHSL(color, get_hue(color), get_saturation(color), value, get_alphaFloat(color));
    return value;
}

int QvColor::set_rgb(int& color, int value) {
    // The top byte of value is dropped and the colour keeps its own alpha. The return value is the
    // argument, not the combined colour.
    color = static_cast<int>((static_cast<std::uint32_t>(color) & 0xFF000000u) |
                             (static_cast<std::uint32_t>(value) & 0x00FFFFFFu));
    return value;
}

double QvColor::maxColor(int color) {
    // Alpha takes no part here or in minColor, so transparency does not affect saturation or
    // lightness.
    return std::max(get_redFloat(color), std::max(get_greenFloat(color), get_blueFloat(color)));
}

double QvColor::minColor(int color) {
    return std::min(get_redFloat(color), std::min(get_greenFloat(color), get_blueFloat(color)));
}

int QvColor::boundChannel(int color, int value) {
    (void)color;
    return clampChannel(value);
}

}  // namespace quorvane::util
