#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Regex.h"
#include "runtime/Std.h"

namespace runtime {
class Class;
class Enum;
class Object;
struct EnumValue;
}  // namespace runtime

namespace kit::display {
class BitmapData;
}

namespace quorvane::util {

class LabelValuePair;

/// The engine's text helpers.
class QvStringUtil {
public:
    QvStringUtil() = delete;

    /// |end - start| milliseconds in seconds, followed by "s".
    static std::string formatTicks(int startTicks, int endTicks);
    /// "m:ss", with hundredths "m:ss.hh"; minutes are not carried into hours.
    static std::string formatTime(double seconds, bool showMS = false);
    /// The elements' texts joined by ", "; empty for a null or empty array.
    static std::string formatArray(const runtime::Array* anyArray);
    /// formatArray of a shared array.
    static std::string formatArray(const std::shared_ptr<runtime::Array>& anyArray) {
        return formatArray(anyArray.get());
    }
    /// The map's keys (not its values) joined by ", ", in the map's order.
    static std::string formatStringMap(const runtime::StringMap& anyMap);
    /// "1,234,567.89"; cents are truncated, never rounded.
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    /// "1.5kB": the value in the largest unit it reaches, rounded to `precision` decimals.
    static std::string formatBytes(double bytes, int precision = 2);
    /// The characters 0 to 9 of the input, in order; everything else dropped.
    static std::string filterDigits(const std::string& input);
    /// The text in a font tag of that size and colour (six hex digits without "#"; none is white),
    /// inside b, i and u tags as asked: a text field's HTML text.
    static std::string htmlFormat(const std::string& text, int size = 12,
                                  const std::optional<std::string>& color = std::string("FFFFFF"),
                                  bool bold = false, bool italic = false, bool underlined = false);

    /// The full registered name of a class, of an object's class or of an enumeration; with
    /// simple only the part after the last ".".
    static std::string getClassName(const runtime::Object& object, bool simple = false);
    /// getClassName of the class itself.
    static std::string getClassName(const runtime::Class& cl, bool simple = false);
    /// The name of what the value holds: an instance's class, a class, an enumeration, or an enumeration
    /// value's type; none for any other value.
    static std::optional<std::string> getClassName(const runtime::Dynamic& objectOrClass,
                                                   bool simple = false);
    /// The name of the value's enumeration; empty for a value without one.
    static std::string getEnumName(const runtime::EnumValue& value, bool simple = false);
    /// The enumeration's registered name, written as getClassName writes it.
    static std::string getEnumName(const runtime::Enum& type, bool simple = false);
    /// A registered name with every "::" written "."; with simple only the part after the last ".".
    /// None stays none.
    static std::optional<std::string> formatPackage(const std::optional<std::string>& name, bool simple);
    /// Whether the two have the same class name; by default the simple one, so that classes of one
    /// name in different packages match.
    template <class A, class B>
    static bool sameClassName(const A& object1, const B& object2, bool simple = true) {
        return getClassName(object1, simple) == getClassName(object2, simple);
    }

    /// Comma-separated numbers, each read as far as it goes (0 or NaN for a piece with none);
    /// no list for a missing or empty text.
    static std::optional<std::vector<int>> toIntArray(const std::optional<std::string>& data);
    /// toIntArray for reals: each piece read as far as it goes, NaN for one with no number.
    static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& data);

    /// "(label: value | label: value)", numbers rounded to the debugger's precision. Every pair
    /// goes back to its pool.
    static std::string getDebugString(std::initializer_list<LabelValuePair*> labelValuePairs);
    /// getDebugString of a list of pairs, which go back to their pool too.
    static std::string getDebugString(const std::vector<LabelValuePair*>& labelValuePairs);

    /// Whether str occurs in s; the empty text always does.
    static bool contains(const std::string& s, const std::string& str);
    /// s with every occurrence of part cut out, left to right without overlaps; an empty part changes
    /// nothing.
    static std::string remove(const std::string& s, const std::string& part);
    /// The insertion placed before the character (code point) at index; past the end it appends.
    static std::string insert(const std::string& s, int index, const std::string& insertion);
    /// Sorts the list in place, A to Z compared without case and equal ones kept in order; returns it.
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
    /// Whether the text is absent or empty.
    static bool isNullOrEmpty(const std::optional<std::string>& str);
    /// Lower case, every run of characters other than a-z and 0-9 made one "_".
    static std::string toUnderscoreCase(const std::string& str);
    /// "The Lord of the Rings": minor words stay in lower case except first; Roman numerals in
    /// upper case.
    static std::string toTitleCase(const std::string& str);
    /// Every a-z at the start or after white space made upper case.
    static std::string capitalizeFirstLetters(const std::string& s);
    /// Whether the whole text is a Roman numeral in either case ("XIV", "mmx"); the empty text is not.
    static bool isRomanNumeral(const std::string& s);
    /// The host of a URL in lower case, percent escapes decoded; empty when there is none.
    static std::string getHost(const std::string& url);
    /// The last two labels of the URL's host; empty for localhost, a numeric or a bracketed address.
    static std::string getDomain(const std::string& url);

    /// A lower-case letter at the start of the text or right after white space.
    static const runtime::Regex whitespace;
    /// A whole text that is a Roman numeral, in either case.
    static const runtime::Regex roman;

    // --- comma-separated grids of numbers, as the tile map's CSV loader reads them
    /// The colour list of a two-colour map: white pixels become 0, black ones 1.
    static std::vector<int> defaultColorMap;
    /// The colour list of an inverted two-colour map: black pixels become 0, white ones 1.
    static std::vector<int> invertColorMap;
    /// The numbers as rows of width, each a line of ", "-separated numbers; a last row short of width
    /// is dropped, and a width of 0 or less gives "". With invert, 0 is written 1 and every other number 0.
    static std::string arrayToCSV(const std::vector<int>& data, int width, bool invert = false);
    /// The values as rows of width, each a line of cellText joined by ", "; a last row short of width is
    /// dropped, and a width of 0 or less gives "".
    template <class T>
    static std::string arrayToCSVHelper(const std::vector<T>& data, int width);
    /// The bitmap as a CSV grid: each pixel the position of its exact 32-bit colour in the list, the grid
    /// enlarged scale times both ways (bitmapToCSVHelper with all four channels compared).
    static std::string bitmap32ToCSV(const kit::display::BitmapData& bitmap, int scale,
                                     const std::vector<int>& colorArray);
    /// bitmap32ToCSV at scale 1.
    static std::string bitmap32ToCSV(const kit::display::BitmapData& bitmap,
                                     const std::vector<int>& colorArray) {
        return bitmap32ToCSV(bitmap, 1, colorArray);
    }
    /// Each pixel becomes the position of its colour in the list (0, with an error report, for a
    /// colour the list lacks); the grid is enlarged by scale both ways.
    static std::string bitmapToCSVHelper(const kit::display::BitmapData& bitmap, int scale,
                                         const std::vector<int>& colorArray, bool rgbOnly);
    /// Rows of the bitmap's pixels looked up in the colour map; an unexpected colour is added to the
    /// map with the default value and reported once.
    static std::vector<std::vector<int>> bitmapToArray2d(const kit::display::BitmapData& bitmap,
                                                         std::unordered_map<int, int>& colorMap, bool rgbOnly,
                                                         int defaultValue);
    /// Each colour (its RGB part with rgbOnly) to its position in the list; a duplicate keeps the first
    /// position and is reported to the log.
    static std::unordered_map<int, int> generateColorMapFromArray(const std::vector<int>& colorArray,
                                                                  bool rgbOnly);

    /// The cell text of a grid: numbers in the run time's number form, other values by their text.
    static std::string cellText(int value) { return runtime::Std::intText(value); }
    /// A real in the run time's shortest number form (2.5, 1e+21).
    static std::string cellText(double value) { return runtime::Std::floatText(value); }
    /// A dynamic value by its own text.
    static std::string cellText(const runtime::Dynamic& value) { return value.toString(); }
    /// A text as it is.
    static std::string cellText(const std::string& value) { return value; }
};

template <class T>
std::string QvStringUtil::arrayToCSVHelper(const std::vector<T>& data, int width) {
    std::string csv;
    if (width <= 0) return csv;
    std::size_t w = static_cast<std::size_t>(width);
    std::size_t rows = data.size() / w;
    for (std::size_t r = 0; r < rows; ++r) {
        if (r > 0) csv += "\n";
        for (std::size_t c = 0; c < w; ++c) {
            if (c > 0) csv += ", ";
            csv += cellText(data[r * w + c]);
        }
    }
    return csv;
}

}  // namespace quorvane::util
