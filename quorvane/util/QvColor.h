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
    int warmer = 0;
    int colder = 0;
    int original = 0;
};

/// Three colours a third of the wheel apart, starting from `color1`.
struct QvColorTriadicHarmony {
    int color1 = 0;
    int color2 = 0;
    int color3 = 0;
};

/// A colour is a 32-bit ARGB integer (alpha in the top byte), held and copied as a plain `int`. This
/// class gathers the operations over that integer: named colours, parsing and text, channels as
/// integers (0 to 255) and fractions (0 to 1), colour models (HSB, HSL, CMYK) and mixing. Operations
/// whose names begin with set change the caller's colour variable in place. `QvColor(v)` makes the
/// colour v and converts to int wherever a colour is expected.
class QvColor {
public:
    static constexpr int TRANSPARENT = 0x00000000;
    static constexpr int WHITE = static_cast<int>(0xFFFFFFFFu);
    static constexpr int GRAY = static_cast<int>(0xFF808080u);
    static constexpr int BLACK = static_cast<int>(0xFF000000u);
    static constexpr int GREEN = static_cast<int>(0xFF008000u);
    static constexpr int LIME = static_cast<int>(0xFF00FF00u);
    static constexpr int YELLOW = static_cast<int>(0xFFFFFF00u);
    static constexpr int ORANGE = static_cast<int>(0xFFFFA500u);
    static constexpr int RED = static_cast<int>(0xFFFF0000u);
    static constexpr int PURPLE = static_cast<int>(0xFF800080u);
    static constexpr int BLUE = static_cast<int>(0xFF0000FFu);
    static constexpr int BROWN = static_cast<int>(0xFF8B4513u);
    static constexpr int PINK = static_cast<int>(0xFFFFC0CBu);
    static constexpr int MAGENTA = static_cast<int>(0xFFFF00FFu);
    static constexpr int CYAN = static_cast<int>(0xFF00FFFFu);

    /// The colour names, in their order, each with its colour.
    static const std::vector<std::pair<std::string, int>>& colorLookup();
    /// "^(0x|#)(([A-F0-9]{2}){3,4})$", ignoring case.
    static const runtime::Regex& COLOR_REGEX();

    constexpr QvColor(int value = 0) : value_(value) {}
    constexpr operator int() const { return value_; }

    static int fromInt(int value) { return value; }
    static int fromRGB(int red, int green, int blue, int alpha = 255);
    static int fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static int fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static int fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static int fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    static std::optional<int> fromString(const std::string& str);
    static std::vector<int> getHSBColorWheel(int alpha = 255);
    static int interpolate(int color1, int color2, double factor = 0.5);
    static std::vector<int> gradient(int color1, int color2, int steps,
                                     const std::function<double(double)>& ease = nullptr);
    static int multiply(int lhs, int rhs);
    static int add(int lhs, int rhs);
    static int subtract(int lhs, int rhs);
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

    static int getComplementHarmony(int color);
    static QvColorHarmony getAnalogousHarmony(int color, int threshold = 30);
    static QvColorHarmony getSplitComplementHarmony(int color, int threshold = 30);
    static QvColorTriadicHarmony getTriadicHarmony(int color);
    static int to24Bit(int color) { return color & 0x00FFFFFF; }
    static std::string toWebString(int color);
    static std::string getColorInfo(int color);
    static int getDarkened(int color, double factor = 0.2);
    static int getLightened(int color, double factor = 0.2);
    static int getInverted(int color);
    static int setRGB(int& color, int red, int green, int blue, int alpha = 255);
    static int setRGBFloat(int& color, double red, double green, double blue, double alpha = 1);
    static int setCMYK(int& color, double cyan, double magenta, double yellow, double black,
                       double alpha = 1);
    static int setHSB(int& color, double hue, double saturation, double brightness, double alpha = 1);
    static int setHSL(int& color, double hue, double saturation, double lightness, double alpha = 1);
    static int setHueChromaMatch(int& color, double hue, double chroma, double match, double alpha);
    static int getThis(int color) { return color; }
    static void validate(int color) { (void)color; }

    static int get_red(int color) { return (color >> 16) & 0xff; }
    static int get_green(int color) { return (color >> 8) & 0xff; }
    static int get_blue(int color) { return color & 0xff; }
    static int get_alpha(int color) { return static_cast<int>(static_cast<unsigned>(color) >> 24); }
    static double get_redFloat(int color) { return get_red(color) / 255.0; }
    static double get_greenFloat(int color) { return get_green(color) / 255.0; }
    static double get_blueFloat(int color) { return get_blue(color) / 255.0; }
    static double get_alphaFloat(int color) { return get_alpha(color) / 255.0; }
    static int set_red(int& color, int value);
    static int set_green(int& color, int value);
    static int set_blue(int& color, int value);
    static int set_alpha(int& color, int value);
    static double set_redFloat(int& color, double value);
    static double set_greenFloat(int& color, double value);
    static double set_blueFloat(int& color, double value);
    static double set_alphaFloat(int& color, double value);
    static double get_cyan(int color);
    static double get_magenta(int color);
    static double get_yellow(int color);
    static double get_black(int color);
    static double set_cyan(int& color, double value);
    static double set_magenta(int& color, double value);
    static double set_yellow(int& color, double value);
    static double set_black(int& color, double value);
    static double get_hue(int color);
    static double get_brightness(int color) { return maxColor(color); }
    static double get_luminance(int color);
    static double get_saturation(int color);
    static double get_lightness(int color);
    static double set_hue(int& color, double value);
    static double set_saturation(int& color, double value);
    static double set_brightness(int& color, double value);
    static double set_lightness(int& color, double value);
    /// Replaces red, green and blue with the low 24 bits of the value; alpha stays.
    static int set_rgb(int& color, int value);
    static int get_rgb(int color) { return color & 0x00FFFFFF; }
    static double maxColor(int color);
    static double minColor(int color);
    static int boundChannel(int color, int value);

private:
    int value_;
};

}  // namespace quorvane::util
