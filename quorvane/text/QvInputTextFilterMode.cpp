#include "quorvane/text/QvInputTextFilterMode.h"

#include "runtime/Enum.h"

namespace quorvane::text {

namespace {

// Every character that may open or close a class, or make a range, is escaped, so any string
// gives a valid class ("[" too: "[:", "[=" and "[." would start a class of their own).
std::string escapeForClass(const std::string& chars) {
    std::string out;
    out.reserve(chars.size() * 2);
    for (char c : chars) {
        if (c == '\\' || c == '-' || c == ']' || c == '[') out += '\\';
        out += c;
    }
    return out;
}

const runtime::Regex& alphabet() {
    static const runtime::Regex r("[^a-zA-Z]*", "g");
    return r;
}
const runtime::Regex& numeric() {
    static const runtime::Regex r("[^0-9]*", "g");
    return r;
}
const runtime::Regex& alphanumeric() {
    static const runtime::Regex r("[^a-zA-Z0-9]*", "g");
    return r;
}

}  // namespace

QvInputTextFilterMode QvInputTextFilterMode::shared(Kind kind) {
    return QvInputTextFilterMode(Value{kind, {}, {}, {}});
}

QvInputTextFilterMode QvInputTextFilterMode::REG(std::optional<runtime::Regex> expression) {
    return QvInputTextFilterMode(Value{Kind::REG, std::move(expression), {}, {}});
}

QvInputTextFilterMode QvInputTextFilterMode::CHARS(std::string chars) {
    std::optional<runtime::Regex> pattern;
    // An empty string keeps nothing; "[^]*" is no pattern.
    if (!chars.empty()) pattern.emplace("[^" + escapeForClass(chars) + "]*", "g");
    return QvInputTextFilterMode(Value{Kind::CHARS, {}, std::move(chars), std::move(pattern)});
}

const runtime::Enum& QvInputTextFilterMode::enumeration() {
    static const runtime::Enum& e =
        runtime::Enum::define("quorvane.text.QvInputTextFilterMode",
                              {"NONE", "ALPHABET", "NUMERIC", "ALPHANUMERIC", "REG", "CHARS"});
    return e;
}

// Registered while the program starts, so the name resolves before the first mode is used.
[[maybe_unused]] const runtime::Enum& registeredFilterMode = QvInputTextFilterMode::enumeration();

std::string QvInputTextFilterMode::toString() const {
    const std::string name = enumeration().constructors()[static_cast<std::size_t>(index())];
    switch (kind()) {
        case Kind::REG:
            return name + "(" + (regex() ? "~/" + regex()->pattern() + "/" + regex()->flags() : "null") + ")";
        case Kind::CHARS:
            return name + "(" + chars() + ")";
        default:
            return name;
    }
}

std::string QvInputTextFilterMode::filter(const std::string& text) const {
    switch (kind()) {
        case Kind::NONE:
            return text;
        case Kind::ALPHABET:
            return alphabet().replace(text, "");
        case Kind::NUMERIC:
            return numeric().replace(text, "");
        case Kind::ALPHANUMERIC:
            return alphanumeric().replace(text, "");
        case Kind::REG:
            return regex() ? regex()->replace(text, "") : text;
        case Kind::CHARS:
            return value->charsPattern ? value->charsPattern->replace(text, "") : std::string();
    }
    return text;
}

}  // namespace quorvane::text
