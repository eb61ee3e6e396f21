#include "quorvane/util/QvStringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/LabelValuePair.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Numbers.h"
#include "runtime/Object.h"
#include "runtime/Utf8.h"

namespace quorvane::util {

namespace {

std::string twoDigits(int value) {
    std::string text = runtime::Std::intText(value);
    if (value < 10) text.insert(0, 1, '0');
    return text;
}

// A product like 0.29 * 100 lands a hair below the whole number it stands for
// (28.999999999999996). Such a value is taken as that whole number before it is truncated, so
// truncation drops real fractions but not the binary representation's error.
double snapToWhole(double scaled) {
    double whole = std::round(scaled);
    return std::fabs(scaled - whole) <= std::fabs(whole) * 1e-12 ? whole : scaled;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isTrailingSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

std::vector<int> QvStringUtil::defaultColorMap{static_cast<int>(0xFFFFFFFFu), static_cast<int>(0xFF000000u)};
std::vector<int> QvStringUtil::invertColorMap{static_cast<int>(0xFF000000u), static_cast<int>(0xFFFFFFFFu)};

std::string QvStringUtil::formatTicks(int startTicks, int endTicks) {
    double difference = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
    return runtime::Std::floatText(difference / 1000) + "s";
}

std::string QvStringUtil::formatTime(double seconds, bool showMS) {
    // A negative time reads as its length with a sign in front: -65 is "-1:05".
    if (seconds < 0) return formatTime(-seconds, showMS).insert(0, 1, '-');
    std::string text = runtime::Std::intText(runtime::toInt(seconds / 60));
    text += ':';
    int wholeSeconds = runtime::toInt(seconds);
    text += twoDigits(wholeSeconds % 60);
    if (showMS) {
        double hundredths = std::trunc(snapToWhole(seconds * 100)) - std::trunc(seconds) * 100;
        text += '.';
        text += twoDigits(runtime::toInt(hundredths));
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
    if (!std::isfinite(amount)) amount = 0;
    double value = std::fabs(amount);
    constexpr double two52 = 4503599627370496.0;
    double whole;
    double cents;
    if (value * 100 < two52) {
        double allCents = std::trunc(snapToWhole(value * 100));
        whole = std::floor(allCents / 100);
        cents = allCents - whole * 100;
    } else {
        whole = value >= two52 ? value : std::trunc(value);
        cents = std::trunc(value * 100) - whole * 100;
        if (!(cents >= 0 && cents < 100)) cents = 0;
    }

    const char* groupSeparator = englishStyle ? "," : ".";
    const char* decimalSeparator = englishStyle ? "." : ",";
    std::string text;
    while (whole > 0) {
        double group = std::fmod(whole, 1000);
        whole = std::trunc(whole / 1000);
        std::string part = runtime::Std::floatText(group);
        if (whole > 0) {
            if (group < 100) part.insert(0, 1, '0');
            if (group < 10) part.insert(0, 1, '0');
        }
        text = text.empty() ? part : part + groupSeparator + text;
    }
    if (text.empty()) text = "0";
    if (showDecimal) text += decimalSeparator + twoDigits(static_cast<int>(cents));
    if (amount < 0) text.insert(0, 1, '-');
    return text;
}

std::string QvStringUtil::formatBytes(double bytes, int precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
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
        if (name->compare(i, 2, "::") == 0) {
            text += '.';
            ++i;
        } else {
            text += (*name)[i];
        }
    }
    if (simple) {
        std::size_t dot = text.rfind('.');
        if (dot != std::string::npos) text = text.substr(dot + 1);
    }
    return text;
}

namespace {
template <class T, class Parse>
std::optional<std::vector<T>> splitNumbers(const std::optional<std::string>& data, Parse parse) {
    if (!data || data->empty()) return std::nullopt;
    std::vector<T> numbers;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = data->find(',', start);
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
    return splitNumbers<int>(
        data, [](std::string_view piece) { return runtime::Std::parseInt(piece).value_or(0); });
}

std::optional<std::vector<double>> QvStringUtil::toFloatArray(const std::optional<std::string>& data) {
    return splitNumbers<double>(data, [](std::string_view piece) { return runtime::Std::parseFloat(piece); });
}

std::string QvStringUtil::getDebugString(std::initializer_list<LabelValuePair*> labelValuePairs) {
    return getDebugString(std::vector<LabelValuePair*>(labelValuePairs));
}

std::string QvStringUtil::getDebugString(const std::vector<LabelValuePair*>& labelValuePairs) {
    std::string output = "(";
    for (LabelValuePair* pair : labelValuePairs) {
        output += pair->label;
        output += ": ";
        const runtime::Dynamic& value = pair->value;
        if (value.isNumber()) {
            output += runtime::Std::debugText(value.asFloat(), QvG::debugger->precision);
        } else {
            output += value.toString();
        }
        output += " | ";
        LabelValuePair::_pool.put(pair);
    }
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
    if (part.empty()) return s;
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, start)) {
        result.append(s, start, at - start);
        start = at + part.size();
    }
    result.append(s, start, std::string::npos);
    return result;
}

std::string QvStringUtil::insert(const std::string& s, int index, const std::string& insertion) {
    std::size_t at = runtime::utf8::byteOffset(s, index > 0 ? static_cast<std::size_t>(index) : 0);
    return s.substr(0, at) + insertion + s.substr(at);
}

std::vector<std::string>& QvStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return lowerAscii(a) < lowerAscii(b);
    });
    return list;
}

bool QvStringUtil::isNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

std::string QvStringUtil::arrayToCSV(const std::vector<int>& data, int width, bool invert) {
    if (!invert) return arrayToCSVHelper(data, width);
    std::vector<int> inverted(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) inverted[i] = data[i] == 0 ? 1 : 0;
    return arrayToCSVHelper(inverted, width);
}

std::unordered_map<int, int> QvStringUtil::generateColorMapFromArray(const std::vector<int>& colorArray,
                                                                     bool rgbOnly) {
    std::unordered_map<int, int> colorMap;
    for (std::size_t i = 0; i < colorArray.size(); ++i) {
        int color = colorArray[i];
        int key = rgbOnly ? (color & 0xFFFFFF) : color;
        if (colorMap.emplace(key, static_cast<int>(i)).second) continue;
        std::string colorText = "0x" + runtime::Std::hexText(static_cast<std::uint32_t>(color), 8);
        if (rgbOnly && (static_cast<std::uint32_t>(color) >> 24) != 0) {
            QvG::log->error("Color map contains duplicate rgb for " + colorText + " and 0x" +
                            runtime::Std::hexText(static_cast<std::uint32_t>(key), 8));
        } else {
            QvG::log->error("Color map contains duplicates of " + colorText);
        }
    }
    return colorMap;
}

}  // namespace quorvane::util
