#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runtime {
class Regex;
}

namespace quorvane::util {

/// Three colours of a harmony around `original`.
struct QvColorHarmony {
    /// The colour a step warmer on the wheel.
    int warmer = 0;
    /// The colour a step colder on the wheel.
    int colder = 0;
    /// The colour the harmony is of.
    int original = 0;
};

/// Three colours a third of the wheel apart, starting from `color1`.
struct QvColorTriadicHarmony {
    /// The first colour: the one the harmony is of.
    int color1 = 0;
    /// A third of the wheel on.
    int color2 = 0;
    /// Two thirds of the wheel on.
    int color3 = 0;
};

/// A colour is a 32-bit ARGB integer (alpha in the top byte), held and copied as a plain `int`. This
/// class gathers the operations over that integer: named colours, parsing and text, channels as
/// integers (0 to 255) and fractions (0 to 1), colour models (HSB, HSL, CMYK) and mixing. Operations
/// whose names begin with set change the caller's colour variable in place. `QvColor(v)` makes the
/// colour v and converts to int wherever a colour is expected.
class QvColor {
public:
    /// Fully transparent black.
    static constexpr int TRANSPARENT = 0x00000000;
    /// Opaque white.
    static constexpr int WHITE = static_cast<int>(0xFFFFFFFFu);
    /// Opaque mid grey.
    static constexpr int GRAY = static_cast<int>(0xFF808080u);
    /// Opaque black.
    static constexpr int BLACK = static_cast<int>(0xFF000000u);
    /// Opaque dark green.
    static constexpr int GREEN = static_cast<int>(0xFF008000u);
    /// Opaque bright green.
    static constexpr int LIME = static_cast<int>(0xFF00FF00u);
    /// Opaque yellow.
    static constexpr int YELLOW = static_cast<int>(0xFFFFFF00u);
    /// Opaque orange.
    static constexpr int ORANGE = static_cast<int>(0xFFFFA500u);
    /// Opaque red.
    static constexpr int RED = static_cast<int>(0xFFFF0000u);
    /// Opaque purple.
    static constexpr int PURPLE = static_cast<int>(0xFF800080u);
    /// Opaque blue.
    static constexpr int BLUE = static_cast<int>(0xFF0000FFu);
    /// Opaque brown.
    static constexpr int BROWN = static_cast<int>(0xFF8B4513u);
    /// Opaque pink.
    static constexpr int PINK = static_cast<int>(0xFFFFC0CBu);
    /// Opaque magenta.
    static constexpr int MAGENTA = static_cast<int>(0xFFFF00FFu);
    /// Opaque cyan.
    static constexpr int CYAN = static_cast<int>(0xFF00FFFFu);

    /// The colour names, in their order, each with its colour.
    static const std::vector<std::pair<std::string, int>>& colorLookup();
    /// "^(0x|#)(([A-F0-9]{2}){3,4})$", ignoring case.
    static const runtime::Regex& COLOR_REGEX();

    /// The colour of an ARGB integer.
    constexpr QvColor(int value = 0) : value_(value) {}
    /// The colour as its ARGB integer.
    constexpr operator int() const { return value_; }

    /// The colour of an ARGB integer, unchanged.
    static int fromInt(int value) { return value; }
    /// A colour from channels of 0 to 255.
    static int fromRGB(int red, int green, int blue, int alpha = 255);
    /// A colour from channels of 0 to 1.
    static int fromRGBFloat(double red, double green, double blue, double alpha = 1);
    /// A colour from cyan, magenta, yellow and black of 0 to 1.
    static int fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    /// A colour from a hue in degrees and saturation and brightness of 0 to 1.
    static int fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    /// A colour from a hue in degrees and saturation and lightness of 0 to 1.
    static int fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    /// A colour from a hexadecimal text ("0xRRGGBB", "#AARRGGBB" and the like; six digits are opaque) or a
    /// colour name; none when the text is neither.
    static std::optional<int> fromString(const std::string& str);
    /// The 360 colours of the hue wheel at full saturation and brightness.
    static std::vector<int> getHSBColorWheel(int alpha = 255);
    /// A colour between two, factor 0 the first and 1 the second.
    static int interpolate(int color1, int color2, double factor = 0.5);
    /// The colours of a gradient between two, in steps (eased when an ease is given).
    static std::vector<int> gradient(int color1, int color2, int steps,
                                     const std::function<double(double)>& ease = nullptr);
    /// The two colours' channels multiplied as fractions.
    static int multiply(int lhs, int rhs);
    /// The two colours' channels added.
    static int add(int lhs, int rhs);
    /// The second colour's channels taken from the first's.
    static int subtract(int lhs, int rhs);
    /// How far apart two colours are: the sum of their channels' differences, alpha included.
    static int getDistance(int lhs, int rhs);

    /// The nearest of the candidates (any range of colours), the first of equally near ones; a
    /// candidate equal to the colour ends the search. None without candidates.
    template <class Candidates>
    static std::optional<int> getNearest(int color, const Candidates& candidates) {
        std::optional<int> nearest;
        int best = -1;
        for (int candidate : candidates) {
            if (candidate == color) return candidate;
            int distance = getDistance(candidate, color);
            if (!nearest || distance < best) {
                nearest = candidate;
                best = distance;
            }
        }
        return nearest;
    }

    /// The colour opposite on the hue wheel.
    static int getComplementHarmony(int color);
    /// The colours threshold degrees either side on the hue wheel.
    static QvColorHarmony getAnalogousHarmony(int color, int threshold = 30);
    /// The colours threshold degrees either side of the complement.
    static QvColorHarmony getSplitComplementHarmony(int color, int threshold = 30);
    /// The three colours a third of the hue wheel apart.
    static QvColorTriadicHarmony getTriadicHarmony(int color);
    /// The colour without its alpha.
    static int to24Bit(int color) { return color & 0x00FFFFFF; }
    /// The colour as "#RRGGBB".
    static std::string toWebString(int color);
    /// The colour's values in every model as one text, for logs.
    static std::string getColorInfo(int color);
    /// The colour darker: its lightness less the factor's share of it.
    static int getDarkened(int color, double factor = 0.2);
    /// The colour lighter by a fraction of the way to white.
    static int getLightened(int color, double factor = 0.2);
    /// The colour with its red, green and blue inverted.
    static int getInverted(int color);
    /// Sets a colour from channels of 0 to 255.
    static int setRGB(int& color, int red, int green, int blue, int alpha = 255);
    /// Sets a colour from channels of 0 to 1.
    static int setRGBFloat(int& color, double red, double green, double blue, double alpha = 1);
    /// Sets a colour from cyan, magenta, yellow and black of 0 to 1.
    static int setCMYK(int& color, double cyan, double magenta, double yellow, double black,
                       double alpha = 1);
    /// Sets a colour from hue, saturation and brightness.
    static int setHSB(int& color, double hue, double saturation, double brightness, double alpha = 1);
    /// Sets a colour from hue, saturation and lightness.
    static int setHSL(int& color, double hue, double saturation, double lightness, double alpha = 1);
    /// Sets a colour from hue, chroma and the amount added to each channel (the common step of HSB and HSL).
    static int setHueChromaMatch(int& color, double hue, double chroma, double match, double alpha);
    /// The colour itself.
    static int getThis(int color) { return color; }
    /// Nothing: every integer is a colour.
    static void validate(int color) { (void)color; }

    /// The red channel, 0 to 255.
    static int get_red(int color) { return (color >> 16) & 0xff; }
    /// The green channel, 0 to 255.
    static int get_green(int color) { return (color >> 8) & 0xff; }
    /// The blue channel, 0 to 255.
    static int get_blue(int color) { return color & 0xff; }
    /// The alpha channel, 0 to 255.
    static int get_alpha(int color) { return static_cast<int>(static_cast<unsigned>(color) >> 24); }
    /// The red channel, 0 to 1.
    static double get_redFloat(int color) { return get_red(color) / 255.0; }
    /// The green channel, 0 to 1.
    static double get_greenFloat(int color) { return get_green(color) / 255.0; }
    /// The blue channel, 0 to 1.
    static double get_blueFloat(int color) { return get_blue(color) / 255.0; }
    /// The alpha channel, 0 to 1.
    static double get_alphaFloat(int color) { return get_alpha(color) / 255.0; }
    /// Sets the red channel, 0 to 255.
    static int set_red(int& color, int value);
    /// Sets the green channel, 0 to 255.
    static int set_green(int& color, int value);
    /// Sets the blue channel, 0 to 255.
    static int set_blue(int& color, int value);
    /// Sets the alpha channel, 0 to 255.
    static int set_alpha(int& color, int value);
    /// Sets the red channel, 0 to 1.
    static double set_redFloat(int& color, double value);
    /// Sets the green channel, 0 to 1.
    static double set_greenFloat(int& color, double value);
    /// Sets the blue channel, 0 to 1.
    static double set_blueFloat(int& color, double value);
    /// Sets the alpha channel, 0 to 1.
    static double set_alphaFloat(int& color, double value);
    /// The cyan of the CMYK model, 0 to 1.
    static double get_cyan(int color);
    /// The magenta of the CMYK model, 0 to 1.
    static double get_magenta(int color);
    /// The yellow of the CMYK model, 0 to 1.
    static double get_yellow(int color);
    /// The black of the CMYK model, 0 to 1.
    static double get_black(int color);
    /// Sets the cyan of the CMYK model.
    static double set_cyan(int& color, double value);
    /// Sets the magenta of the CMYK model.
    static double set_magenta(int& color, double value);
    /// Sets the yellow of the CMYK model.
    static double set_yellow(int& color, double value);
    /// Sets the black of the CMYK model.
    static double set_black(int& color, double value);
    /// The hue in degrees, 0 to 360.
    static double get_hue(int color);
    /// The brightness of the HSB model, 0 to 1.
    static double get_brightness(int color) { return maxColor(color); }
    /// The perceived lightness, 0 to 1.
    static double get_luminance(int color);
    /// The saturation of the HSB model, 0 to 1.
    static double get_saturation(int color);
    /// The lightness of the HSL model, 0 to 1.
    static double get_lightness(int color);
    /// Sets the hue, keeping saturation and brightness.
    static double set_hue(int& color, double value);
    /// Sets the saturation, keeping hue and brightness.
    static double set_saturation(int& color, double value);
    /// Sets the brightness, keeping hue and saturation.
    static double set_brightness(int& color, double value);
    /// Sets the lightness, keeping hue and saturation.
    static double set_lightness(int& color, double value);
    /// Replaces red, green and blue with the low 24 bits of the value; alpha stays.
    static int set_rgb(int& color, int value);
    /// The colour without its alpha.
    static int get_rgb(int color) { return color & 0x00FFFFFF; }
    /// The largest of red, green and blue, 0 to 1.
    static double maxColor(int color);
    /// The smallest of red, green and blue, 0 to 1.
    static double minColor(int color);
    /// A channel value clamped to 0 to 255.
    static int boundChannel(int color, int value);

private:
    int value_;
};

}  // namespace quorvane::util
