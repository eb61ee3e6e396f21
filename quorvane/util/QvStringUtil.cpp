/*
 * Turns numbers, times, names and pixels into text, and parses or reshapes text handed in. The
 * money and time formatters share one path: scale to hundredths, snap away binary error, truncate,
 * then split into whole part and remainder. The class and enumeration name methods all end in
 * formatPackage, and getDomain builds on getHost. A bitmap passes through a colour map, a grid of
 * list positions and an enlargement before it is joined as CSV. Case changes touch ASCII letters
 * only, and getDebugString also takes its pairs away from the caller by returning them to their
 * pool.
 */
#include "quorvane/util/QvStringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/display/BitmapData.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvArrayUtil.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Numbers.h"
#include "runtime/Object.h"
#include "runtime/Utf8.h"

namespace quorvane::util {

namespace {

// Expects a value of 0 or more: 5 becomes "05" and 42 stays "42". Nothing is cut, so a value above
// 99 keeps all its digits.
std::string twoDigits(int value) {
    std::string text = runtime::Std::intText(value);
    if (value < 10) text.insert(0, 1, '0');
    return text;
}

// A product like 0.29 * 100 lands a hair below the whole number it stands for
// (28.999999999999996). Such a value is taken as that whole number before it is truncated, so
// truncation drops real fractions but not the binary representation's error. The error of a
// two-decimal amount times 100 stays within two units in the last place of the product; a wider
// margin would round real fractions up (1234.56999999999 is not 1234.57).
double snapToWhole(double scaled) {
    double whole = std::round(scaled);
    // The gap between the whole number and the next double above it, which grows with the number.
    // Near 29 it is about 3.6e-15, so the margin is about 7.1e-15 and 28.999999999999996 becomes
    // 29, while 28.99 stays as it is.
    double ulp = std::nextafter(std::fabs(whole), INFINITY) - std::fabs(whole);
    return std::fabs(scaled - whole) <= 2 * ulp ? whole : scaled;
}

// Works byte by byte and leaves everything outside A to Z alone, so multi-byte UTF-8 characters
// survive and the locale has no effect.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Bytes of
// multi-byte UTF-8 characters fall outside the range whether char is signed or not.
bool isTrailingSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

// The result is 0 to 15, or -1 for a character that is no hexadecimal digit; percentDecode tests
// for that before it calculates with the value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; an escape without two hexadecimal digits stays as it is.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two more characters must exist after the percent sign, so a cut-off "%4" at the end is
        // copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. Decoding is a single pass: "%2541"
            // becomes "%41" and is not decoded again.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Must stay in lower case, because toTitleCase looks up words it has already lowered.
const char* const minorWords[] = {"a",  "an", "the", "at",  "by", "for", "in", "of",
                                  "on", "to", "up",  "and", "as", "but", "or", "nor"};

}  // namespace

// The look-behind keeps the white space out of the match, so capitalizeFirstLetters can replace
// the match with its upper-case letter and leave the spacing intact.
const runtime::Regex QvStringUtil::whitespace("(?<=\r|\\s|^)([a-z])", "g");
// Every part after the look-ahead may be empty, so the look-ahead is what rejects the empty text.
// The parts read thousands, hundreds, tens and units in that order: "XIV" is X and then IV.
// Repeats are not limited, so "IIII" matches too.
const runtime::Regex QvStringUtil::roman("^(?=[MDCLXVI])M*(C[MD]|D?C*)(X[CL]|L?X*)(I[XV]|V?I*)$", "i");

// The top byte is alpha. When all four channels are compared, as bitmap32ToCSV does, only fully
// opaque white and black match these entries.
std::vector<int> QvStringUtil::defaultColorMap{static_cast<int>(0xFFFFFFFFu), static_cast<int>(0xFF000000u)};
std::vector<int> QvStringUtil::invertColorMap{static_cast<int>(0xFF000000u), static_cast<int>(0xFFFFFFFFu)};

std::string QvStringUtil::formatTicks(int startTicks, int endTicks) {
    // Both ticks are widened before the subtraction because the difference of two ints can
    // overflow an int. 1500 and 4000 give 2500, written "2.5s".
    double difference = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
    return runtime::Std::floatText(difference / 1000) + "s";
}

std::string QvStringUtil::formatTime(double seconds, bool showMS) {
    // A negative time reads as its length with a sign in front: -65 is "-1:05".
    if (seconds < 0) return formatTime(-seconds, showMS).insert(0, 1, '-');
    double whole = std::trunc(seconds);
    int hundredths = 0;
    if (showMS) {
        // Whole seconds come from the same count as the hundredths, so a time that the artefact
        // rule lifts to the next second carries into it instead of showing 100 hundredths.
        double allHundredths = std::trunc(snapToWhole(seconds * 100));
        // For 125.7 seconds the count is 12570, which gives 125 whole seconds and 70 hundredths,
        // and finally "2:05.70".
        whole = std::floor(allHundredths / 100);
        hundredths = runtime::toInt(allHundredths - whole * 100);
        // Beyond 2^53 hundredths a double holds no fraction of a second at all.
        if (hundredths < 0 || hundredths > 99) hundredths = 0;
    }
    std::string text = runtime::Std::intText(runtime::toInt(whole / 60));
    text += ':';
    text += twoDigits(runtime::toInt(whole) % 60);
    if (showMS) {
        text += '.';
        text += twoDigits(hundredths);
    }
    return text;
}

std::string QvStringUtil::formatArray(const runtime::Array* anyArray) {
    std::string text;
    if (!anyArray) return text;
    for (std::size_t i = 0; i < anyArray->size(); ++i) {
        if (i > 0) text += ", ";
        text += (*anyArray)[i].toString();
    }
    return text;
}

std::string QvStringUtil::formatStringMap(const runtime::StringMap& anyMap) {
    std::string text;
    for (const std::string& key : anyMap.keys()) {
        if (!text.empty()) text += ", ";
        text += key;
    }
    return text;
}

std::string QvStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    // NaN and the infinities are shown as zero. An infinite amount would also keep the grouping
    // loop below running forever, since dividing it by 1000 leaves it infinite.
    if (!std::isfinite(amount)) amount = 0;
    double value = std::fabs(amount);
    constexpr double two52 = 4503599627370496.0;
    double whole;
    double cents;
    // Below this limit the product still has room for a fraction, so units and cents are both
    // split from one truncated count. 1234.567 gives 123456 hundredths, then 1234 and 56.
    if (value * 100 < two52) {
        double allCents = std::trunc(snapToWhole(value * 100));
        whole = std::floor(allCents / 100);
        cents = allCents - whole * 100;
    } else {
        // From 2^52 upwards a double has no fractional part, so the value is already whole.
        whole = value >= two52 ? value : std::trunc(value);
        cents = std::trunc(value * 100) - whole * 100;
        // At this size rounding can push the difference outside 0 to 99, and for huge amounts both
        // products overflow to infinity and leave NaN. The negated test catches NaN as well, which
        // a plain comparison with the bounds would miss.
        if (!(cents >= 0 && cents < 100)) cents = 0;
    }

    const char* groupSeparator = englishStyle ? "," : ".";
    const char* decimalSeparator = englishStyle ? "." : ",";
    std::string text;
    // Takes three digits at a time from the right and puts them in front of the text: 1234567
    // yields 567, 234 and 1, joined as "1,234,567".
    while (whole > 0) {
        double group = std::fmod(whole, 1000);
        whole = std::trunc(whole / 1000);
        std::string part = runtime::Std::floatText(group);
        // Only a group with more digits to its left is padded: 1005 becomes "1,005" rather than
        // "1,5", and the leading group gets no zeros.
        if (whole > 0) {
            if (group < 100) part.insert(0, 1, '0');
            if (group < 10) part.insert(0, 1, '0');
        }
        text = text.empty() ? part : part + groupSeparator + text;
    }
    // The loop does not run for an amount below one unit, so the zero is supplied here.
    if (text.empty()) text = "0";
    if (showDecimal) text += decimalSeparator + twoDigits(static_cast<int>(cents));
    // The sign comes from the original amount because the digits were built from its absolute
    // value.
    if (amount < 0) text.insert(0, 1, '-');
    return text;
}

std::string QvStringUtil::formatBytes(double bytes, int precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
    // Stops at the last unit, so larger amounts stay in PB with a number of 1024 or more. 1536 is
    // divided once and becomes "1.5kB"; a negative count is never divided and stays in Bytes.
    while (bytes >= 1024 && unit + 1 < std::size(units)) {
        bytes /= 1024;
        ++unit;
    }
    return runtime::Std::floatText(runtime::Std::roundDecimal(bytes, precision)) + units[unit];
}

std::string QvStringUtil::filterDigits(const std::string& input) {
    std::string digits;
    for (char c : input) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

std::string QvStringUtil::htmlFormat(const std::string& text, int size,
                                     const std::optional<std::string>& color, bool bold, bool italic,
                                     bool underlined) {
    // Each style is added in front of the prefix and behind the suffix, which keeps the tags
    // properly nested. With all three styles the order from outside in is u, i, b, font.
    std::string prefix =
        "<font size='" + runtime::Std::intText(size) + "' color='#" + color.value_or("FFFFFF") + "'>";
    std::string suffix = "</font>";
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + text + suffix;
}

std::string QvStringUtil::getClassName(const runtime::Object& object, bool simple) {
    return getClassName(object.getClass(), simple);
}

std::string QvStringUtil::getClassName(const runtime::Class& cl, bool simple) {
    // formatPackage gives none only when it receives none, so this dereference relies on the class
    // having a name.
    return *formatPackage(cl.name(), simple);
}

std::optional<std::string> QvStringUtil::getClassName(const runtime::Dynamic& objectOrClass, bool simple) {
    switch (objectOrClass.kind()) {
        case runtime::Dynamic::Kind::Instance:
            return getClassName(*objectOrClass.asInstance(), simple);
        case runtime::Dynamic::Kind::Class:
            return getClassName(objectOrClass.asClass(), simple);
        case runtime::Dynamic::Kind::Enum:
            return getEnumName(objectOrClass.asEnum(), simple);
        // An enumeration value reports the name of its enumeration, not its own. One without a
        // type gives an empty text here, unlike the default case, which gives none.
        case runtime::Dynamic::Kind::EnumValue:
            return getEnumName(objectOrClass.asEnumValue(), simple);
        default:
            return std::nullopt;
    }
}

std::string QvStringUtil::getEnumName(const runtime::EnumValue& value, bool simple) {
    return value.type ? getEnumName(*value.type, simple) : std::string();
}

std::string QvStringUtil::getEnumName(const runtime::Enum& type, bool simple) {
    return *formatPackage(type.name(), simple);
}

std::optional<std::string> QvStringUtil::formatPackage(const std::optional<std::string>& name, bool simple) {
    if (!name) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < name->size(); ++i) {
        // The extra step past the second colon keeps it from being copied: "a::b::C" becomes
        // "a.b.C".
        if (name->compare(i, 2, "::") == 0) {
            text += '.';
            ++i;
        } else {
            text += (*name)[i];
        }
    }
    // The cut comes after the conversion, so names written with "::" and names written with "."
    // are shortened the same way: "a::b::C" gives "C".
    if (simple) {
        std::size_t dot = text.rfind('.');
        if (dot != std::string::npos) text = text.substr(dot + 1);
    }
    return text;
}

namespace {
// Shared by toIntArray and toFloatArray, which differ only in how a piece is parsed. Empty pieces
// count: "1,,3" has three entries, and a trailing comma adds a last one.
template <class T, class Parse>
std::optional<std::vector<T>> splitNumbers(const std::optional<std::string>& data, Parse parse) {
    if (!data || data->empty()) return std::nullopt;
    std::vector<T> numbers;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = data->find(',', start);
        // The view points into the caller's text, so parse must not keep it beyond the call.
        std::string_view piece(data->data() + start,
                               (comma == std::string::npos ? data->size() : comma) - start);
        numbers.push_back(parse(piece));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers;
}
}  // namespace

std::optional<std::vector<int>> QvStringUtil::toIntArray(const std::optional<std::string>& data) {
    // A piece without a number becomes 0 and keeps its place, so "1,x,3" gives 1, 0, 3 and later
    // positions do not shift.
    return splitNumbers<int>(
        data, [](std::string_view piece) { return runtime::Std::parseInt(piece).value_or(0); });
}

std::optional<std::vector<double>> QvStringUtil::toFloatArray(const std::optional<std::string>& data) {
    return splitNumbers<double>(data, [](std::string_view piece) { return runtime::Std::parseFloat(piece); });
}

std::string QvStringUtil::getDebugString(std::initializer_list<LabelValuePair*> labelValuePairs) {
    // Copies the pointers, not the pairs, so the same objects go back to the pool.
    return getDebugString(std::vector<LabelValuePair*>(labelValuePairs));
}

// Callers must not use a pair after this call, and the list may not contain null pointers, since
// each one is dereferenced.
std::string QvStringUtil::getDebugString(const std::vector<LabelValuePair*>& labelValuePairs) {
    std::string output = "(";
    for (LabelValuePair* pair : labelValuePairs) {
        output += pair->label;
        output += ": ";
        const runtime::Dynamic& value = pair->value;
        if (value.isNumber()) {
            output += runtime::Std::debugText(value.asFloat(), utilDebugPrecision());
        } else {
            output += value.toString();
        }
        output += " | ";
        // Comes last in the loop body because value still refers to data inside the pair.
        LabelValuePair::_pool.put(pair);
    }
    // Drops the final " | " and then any white space the last value ended with, without touching
    // the opening bracket. One pair x with the text 1 goes from "(x: 1 | " to "(x: 1)"; an empty
    // list gives "()".
    if (!labelValuePairs.empty()) {
        output.resize(output.size() - 3);
        while (output.size() > 1 && isTrailingSpace(output.back())) output.pop_back();
    }
    return output + ")";
}

bool QvStringUtil::contains(const std::string& s, const std::string& str) {
    return s.find(str) != std::string::npos;
}

std::string QvStringUtil::remove(const std::string& s, const std::string& part) {
    // Without this exit the search below would find the empty text at the same position again and
    // again and never finish.
    if (part.empty()) return s;
    std::string result;
    std::size_t start = 0;
    // The search goes on behind each cut in the original text, so an occurrence formed by joining
    // the remains is kept: cutting "ab" from "aabb" leaves "ab".
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, start)) {
        result.append(s, start, at - start);
        start = at + part.size();
    }
    result.append(s, start, std::string::npos);
    return result;
}

std::string QvStringUtil::insert(const std::string& s, int index, const std::string& insertion) {
    // Converts the character index to a byte offset so that a multi-byte character is not split. A
    // negative index counts as 0.
    std::size_t at = runtime::utf8::byteOffset(s, index > 0 ? static_cast<std::size_t>(index) : 0);
    return s.substr(0, at) + insertion + s.substr(at);
}

std::vector<std::string>& QvStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    // Compares lowered copies and leaves the stored texts unchanged. Characters outside ASCII are
    // ordered by their UTF-8 bytes.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return lowerAscii(a) < lowerAscii(b);
    });
    return list;
}

bool QvStringUtil::isNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

std::string QvStringUtil::toUnderscoreCase(const std::string& str) {
    static const runtime::Regex notWord("[^a-z0-9]+", "g");
    // Lowering must come first, because the pattern would treat capitals as separators. "Hello,
    // World!" becomes "hello_world_".
    return notWord.replace(lowerAscii(str), "_");
}

std::string QvStringUtil::toTitleCase(const std::string& str) {
    std::string lower = lowerAscii(str);
    std::string result;
    std::size_t start = 0;
    // Counts words, not characters, and ends at the word with no space after it. Two spaces in a
    // row enclose an empty word, so the original spacing is reproduced.
    for (std::size_t i = 0;; ++i) {
        std::size_t space = lower.find(' ', start);
        std::string word =
            lower.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // The numeral test comes first so that the whole word is raised: "henry viii" becomes
        // "Henry VIII", not "Henry Viii".
        if (roman.test(word)) {
            word = upperAscii(word);
        } else if (i == 0 ||
                   std::find(std::begin(minorWords), std::end(minorWords), word) == std::end(minorWords)) {
            if (!word.empty()) word[0] = upperAscii(word.substr(0, 1))[0];
        }
        if (i > 0) result += ' ';
        result += word;
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return result;
}

std::string QvStringUtil::capitalizeFirstLetters(const std::string& s) {
    return whitespace.replace(s, [](const runtime::Regex::Match& m) { return upperAscii(m.str(1)); });
}

bool QvStringUtil::isRomanNumeral(const std::string& s) { return roman.test(s); }

std::string QvStringUtil::getHost(const std::string& url) {
    // Optional scheme, optional user part up to "@", the host as group 1, then an optional port:
    // "MyHost:80/x" gives "myhost". An unbracketed host needs at least three characters.
    static const runtime::Regex host(
        "^(?:[a-z][a-z0-9+\\-.]*://"
        ")?(?:[a-z0-9\\-._~%!$&'()*+,;=]+@)?([a-z0-9\\-._~%]{3,}|\\[[a-f0-9:.]+\\])?"
        "(?::[0-9]+)?",
        "i");
    std::optional<runtime::Regex::Match> match;
    try {
        match = host.search(url);
    } catch (const runtime::RegexLimitError&) {
        return "";  // a link too long to read has no host
    }
    // Every part of the pattern is optional, so a match alone does not prove that a host was
    // found; group 1 has to have taken part.
    if (!match || !match->matched(1)) return "";
    // Decoding comes before lowering because an escape can stand for a capital: "%41bc" becomes
    // "Abc" and then "abc".
    return lowerAscii(percentDecode(match->str(1)));
}

std::string QvStringUtil::getDomain(const std::string& url) {
    // Has to be tested before the domain pattern, which a dotted numeric host would also fit,
    // giving its last two numbers as a domain.
    static const runtime::Regex local("^(localhost|[0-9.]+|\\[[a-f0-9:.]+\\])$", "i");
    static const runtime::Regex domain("^(?:[a-z0-9\\-]+\\.)*([a-z0-9\\-]+\\.[a-z0-9\\-]+)$", "i");
    std::string host = getHost(url);
    try {
        if (local.test(host)) return "";
        auto match = domain.search(host);
        return match ? lowerAscii(match->str(1)) : "";
    } catch (const runtime::RegexLimitError&) {
        return "";
    }
}

std::string QvStringUtil::arrayToCSV(const std::vector<int>& data, int width, bool invert) {
    if (!invert) return arrayToCSVHelper(data, width);
    // The inversion goes into a copy, so the caller's data stays unchanged. 0, 1, 5, 0 at width 2
    // gives the lines "1, 0" and "0, 1".
    std::vector<int> inverted(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) inverted[i] = data[i] == 0 ? 1 : 0;
    return arrayToCSVHelper(inverted, width);
}

std::string QvStringUtil::bitmap32ToCSV(const kit::display::BitmapData& bitmap, int scale,
                                        const std::vector<int>& colorArray) {
    return bitmapToCSVHelper(bitmap, scale, colorArray, false);
}

std::string QvStringUtil::bitmapToCSVHelper(const kit::display::BitmapData& bitmap, int scale,
                                            const std::vector<int>& colorArray, bool rgbOnly) {
    // A fresh map for each call, since bitmapToArray2d adds unexpected colours to it.
    auto colorMap = generateColorMapFromArray(colorArray, rgbOnly);
    auto grid = QvArrayUtil::scale2dHelper(bitmapToArray2d(bitmap, colorMap, rgbOnly, 0), scale, scale);
    std::string csv;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (r > 0) csv += '\n';
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (c > 0) csv += ", ";
            csv += runtime::Std::intText(grid[r][c]);
        }
    }
    return csv;
}

std::vector<std::vector<int>> QvStringUtil::bitmapToArray2d(const kit::display::BitmapData& bitmap,
                                                            std::unordered_map<int, int>& colorMap,
                                                            bool rgbOnly, int defaultValue) {
    std::vector<std::uint32_t> pixels = bitmap.getVector(bitmap.get_rect());
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    std::size_t width = static_cast<std::size_t>(std::max(bitmap.get_width(), 0));
    std::size_t height = static_cast<std::size_t>(std::max(bitmap.get_height(), 0));
    std::vector<std::vector<int>> grid;
    grid.reserve(height);
    for (std::size_t y = 0; y < height; ++y) {
        std::vector<int> row;
        row.reserve(width);
        for (std::size_t x = 0; x < width; ++x) {
            std::size_t at = y * width + x;
            // A pixel missing from the vector is read as colour 0 instead of reading past its end.
            std::uint32_t pixel = at < pixels.size() ? pixels[at] : 0;
            // Must be masked exactly as generateColorMapFromArray masks its keys, or listed
            // colours would not be found.
            int key = static_cast<int>(rgbOnly ? (pixel & 0xFFFFFF) : pixel);
            auto found = colorMap.find(key);
            if (found != colorMap.end()) {
                row.push_back(found->second);
                continue;
            }
            // Storing the colour makes the next pixel of that colour take the found branch, which
            // is why it is reported only once. The caller's map keeps the addition.
            colorMap.emplace(key, defaultValue);
            row.push_back(defaultValue);
            utilLog(QvUtilHost::Level::ERROR, "Bitmap contains unexpected color 0x" +
                                                  runtime::Std::hexText(static_cast<std::uint32_t>(key), 8) +
                                                  ". Defaulting to " + runtime::Std::intText(defaultValue));
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

std::unordered_map<int, int> QvStringUtil::generateColorMapFromArray(const std::vector<int>& colorArray,
                                                                     bool rgbOnly) {
    std::unordered_map<int, int> colorMap;
    for (std::size_t i = 0; i < colorArray.size(); ++i) {
        int color = colorArray[i];
        int key = rgbOnly ? (color & 0xFFFFFF) : color;
        // emplace leaves an existing entry alone, so the first position wins. A duplicate still
        // uses up its position: in a list of white, white, black, black maps to 2.
        if (colorMap.emplace(key, static_cast<int>(i)).second) continue;
        std::string colorText = "0x" + runtime::Std::hexText(static_cast<std::uint32_t>(color), 8);
        // With alpha present the masked key differs from the listed colour, so the message shows
        // both, such as 0xFF00FF00 and 0x0000FF00. Otherwise the two are equal and one is enough.
        if (rgbOnly && (static_cast<std::uint32_t>(color) >> 24) != 0) {
            utilLog(QvUtilHost::Level::ERROR, "Color map contains duplicate rgb for " + colorText +
                                                  " and 0x" +
                                                  runtime::Std::hexText(static_cast<std::uint32_t>(key), 8));
        } else {
            utilLog(QvUtilHost::Level::ERROR, "Color map contains duplicates of " + colorText);
        }
    }
    return colorMap;
}

}  // namespace quorvane::util
