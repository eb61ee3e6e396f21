/*
 * Turns settings given as text into typed fields of WindowAttributes and its context. setFromText
 * looks the key up in the table built by setters(), and the entry found parses the text, checks it
 * and only then writes the field, so refused text leaves the old value standing. Problems travel
 * back as optional strings, where an empty optional means success. keys() is filled from the same
 * table, so the names listed and the names accepted stay the same.
 */
#include "platform/ui/WindowAttributes.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace platform::ui {

namespace {

using Error = std::optional<std::string>;

// Only these exact spellings count: "True", "yes" or an empty text give no value, which the caller
// must tell apart from a parsed false.
std::optional<bool> parseBool(std::string_view s) {
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

// A whole decimal number, or hexadecimal after "0x", with nothing else around it.
std::optional<long long> parseInteger(std::string_view s, bool allowHex) {
    // The sign is taken off by hand because from_chars accepts no plus, and so that it can stand
    // before a hexadecimal prefix: "-0x10" is read as "10" in base 16 and answers -16.
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays decimal, so reading stops
    // at the x and the text is refused below.
    if (allowHex && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    // One sign at most: the number reader would take a second one itself.
    if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The error code catches missing digits and values too large for long long; the end pointer
    // catches leftovers, as in "12px", where reading stops after 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // The value read has no sign of its own, so it is 0 or more and negating it cannot overflow.
    return negative ? -v : v;
}

std::optional<double> parseNumber(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan". A NaN must stop here, since it compares false with
    // both limits and would slip through a caller's range test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

Error setBool(bool& field, std::string_view text) {
    auto v = parseBool(text);
    if (!v) return "needs true or false";
    field = *v;
    return std::nullopt;
}

// Both bounds are inclusive and must themselves fit an int, because the cast below relies on the
// range check.
Error setInt(int& field, std::string_view text, long long lo, long long hi) {
    auto v = parseInteger(text, false);
    if (!v || *v < lo || *v > hi)
        return "needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    field = static_cast<int>(*v);
    return std::nullopt;
}

// An empty field means centred, so "null" is a different setting from "0", which is a real
// coordinate. Negative positions are accepted.
Error setPosition(std::optional<int>& field, std::string_view text) {
    if (text == "null") {
        field.reset();
        return std::nullopt;
    }
    constexpr long long limit = 1000000;
    auto v = parseInteger(text, false);
    if (!v || *v < -limit || *v > limit)
        return "needs null or a whole number from " + std::to_string(-limit) + " to " + std::to_string(limit);
    field = static_cast<int>(*v);
    return std::nullopt;
}

struct Setter {
    std::string key;
    std::function<Error(WindowAttributes&, std::string_view)> set;
};

// The table is built once, at the first call, and shared from then on. Lookup takes the first
// entry with a matching key, so the window's settings must stay ahead of the context's. A new
// setting needs just an entry here to be both accepted and listed.
const std::vector<Setter>& setters() {
    using W = WindowAttributes;
    static const std::vector<Setter> table = {
        {"allowHighDPI", [](W& a, std::string_view t) { return setBool(a.allowHighDPI, t); }},
        {"alwaysOnTop", [](W& a, std::string_view t) { return setBool(a.alwaysOnTop, t); }},
        {"borderless", [](W& a, std::string_view t) { return setBool(a.borderless, t); }},
        {"frameRate",
         [](W& a, std::string_view t) -> Error {
             auto v = parseNumber(t);
             // Rates outside the limits are refused, not cut: "1000" is taken, "1001" leaves the
             // old rate.
             if (!v || *v < W::MIN_FRAME_RATE || *v > W::MAX_FRAME_RATE)
                 return "needs a number of frames a second from 0.01 to " +
                        std::to_string(static_cast<int>(W::MAX_FRAME_RATE));
             a.frameRate = *v;
             return std::nullopt;
         }},
        {"fullscreen", [](W& a, std::string_view t) { return setBool(a.fullscreen, t); }},
        {"height", [](W& a, std::string_view t) { return setInt(a.height, t, 1, W::MAX_SIZE); }},
        {"hidden", [](W& a, std::string_view t) { return setBool(a.hidden, t); }},
        {"maximized", [](W& a, std::string_view t) { return setBool(a.maximized, t); }},
        {"minimized", [](W& a, std::string_view t) { return setBool(a.minimized, t); }},
        {"resizable", [](W& a, std::string_view t) { return setBool(a.resizable, t); }},
        {"title",
         [](W& a, std::string_view t) -> Error {
             a.title = std::string(t);
             return std::nullopt;
         }},
        {"width", [](W& a, std::string_view t) { return setInt(a.width, t, 1, W::MAX_SIZE); }},
        {"x", [](W& a, std::string_view t) { return setPosition(a.x, t); }},
        {"y", [](W& a, std::string_view t) { return setPosition(a.y, t); }},
        // Context settings.
        {"antialiasing", [](W& a, std::string_view t) { return setInt(a.context.antialiasing, t, 0, 16); }},
        {"background",
         [](W& a, std::string_view t) -> Error {
             if (t == "null") {
                 a.context.background.reset();
                 return std::nullopt;
             }
             // Hexadecimal is allowed for this setting alone: "0xFF8000" and "16744448" store the
             // same colour. "0" clears to black, while "null" turns clearing off.
             auto v = parseInteger(t, true);
             if (!v || *v < 0 || *v > 0xFFFFFF) return "needs null or a colour from 0 to 0xFFFFFF";
             a.context.background = static_cast<int>(*v);
             return std::nullopt;
         }},
        {"colorDepth",
         [](W& a, std::string_view t) -> Error {
             auto v = parseInteger(t, false);
             if (!v || (*v != 16 && *v != 24 && *v != 32)) return "needs 16, 24 or 32";
             a.context.colorDepth = static_cast<int>(*v);
             return std::nullopt;
         }},
        {"depth", [](W& a, std::string_view t) { return setBool(a.context.depth, t); }},
        {"hardware", [](W& a, std::string_view t) { return setBool(a.context.hardware, t); }},
        {"stencil", [](W& a, std::string_view t) { return setBool(a.context.stencil, t); }},
        {"type",
         [](W& a, std::string_view t) -> Error {
             // Any other word would only be refused when the window opens, far from where it was
             // given and as an uncaught error.
             if (t == "null")
                 a.context.type.reset();
             else if (t == "opengl")
                 a.context.type = std::string(t);
             else
                 return "needs opengl (the only context a window opens here) or null";
             return std::nullopt;
         }},
        {"vsync", [](W& a, std::string_view t) { return setBool(a.context.vsync, t); }},
    };
    return table;
}

}  // namespace

std::optional<std::string> WindowAttributes::setFromText(std::string_view key, std::string_view value) {
    for (const Setter& s : setters()) {
        if (s.key != key) continue;
        // The setter's message has no subject, so the key is put before it: "width" with the text
        // "0" answers "width" needs a whole number from 1 to 8192, with the key in quotes.
        if (auto problem = s.set(*this, value)) return "\"" + s.key + "\" " + *problem;
        return std::nullopt;
    }
    return "there is no window setting \"" + std::string(key) + "\"";
}

const std::vector<std::string>& WindowAttributes::keys() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Setter& s : setters()) out.push_back(s.key);
        return out;
    }();
    return names;
}

}  // namespace platform::ui
