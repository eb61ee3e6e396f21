#include "runtime/Json.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Utf8.h"

namespace runtime::Json {

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kMaxDepth = 512;

// "line L, column C" of the character the parser stopped at, `position` characters into the text.
std::string place(std::string_view text, std::size_t position) {
    position = std::min(position, text.size() + 1);
    const std::string_view before = text.substr(0, position == 0 ? 0 : position - 1);
    const std::size_t lines = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? position : position - lastBreak - 1;
    return "line " + std::to_string(lines + 1) + ", column " + std::to_string(column);
}

// The token that ends `position` characters into the text: a word or number whole, else the one
// character.
std::string tokenAt(std::string_view text, std::size_t position) {
    if (position == 0 || position > text.size()) return "";
    const auto inWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '+';
    };
    std::size_t start = position - 1;
    if (inWord(text[start]))
        while (start > 0 && inWord(text[start - 1])) --start;
    return std::string(text.substr(start, position - start));
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// What the parser expected, in our words: its tokens are quoted as the text would hold them.
std::string expected(std::string what) {
    const std::pair<const char*, const char*> words[] = {
        {"'[', '{', or a literal", "a value"}, {"end of input", "the end of the text"},
        {"object key", "a key in quotes"},   {"string literal", "a text in quotes"},
        {"value", "a value"},
    };
    for (const auto& [theirs, ours] : words)
        if (what == theirs) return ours;
    std::replace(what.begin(), what.end(), '\'', '"');
    return what;
}

// The parser's account of a fault, told as ours: what was wrong and what was expected there.
std::string ourWords(const std::string& library, const std::string& token) {
    const std::pair<const char*, const char*> faults[] = {
        {"unexpected end of input", "the text ends before the JSON does"},
        {"missing closing quote", "a text in quotes is not closed"},
        {"control character", "a control character inside a text in quotes"},
        {"surrogate", "a \\u escape that is no character"},
        {"'\\u' must be followed", "a \\u escape that is no character"},
        {"forbidden character after backslash", "a backslash that starts no escape"},
        {"invalid number", "a number that does not read"},
        {"invalid literal", "a word that is not true, false or null"},
        {"invalid BOM", "a damaged byte order mark"},
    };
    std::string what;
    for (const auto& [theirs, ours] : faults)
        if (has(library, theirs)) {
            what = ours;
            break;
        }
    if (what.empty()) what = "unexpected \"" + utf8::excerpt(token) + "\"";
    const std::size_t expects = library.rfind("; expected ");
    if (expects != std::string::npos) what += "; expected " + expected(library.substr(expects + 11));
    return what;
}

// Builds the tree directly from the parser's events, without recursion.
class Builder : public nlohmann::json_sax<json> {
public:
    bool null() override { return add(Dynamic()); }
    bool boolean(bool v) override { return add(Dynamic(v)); }
    bool number_integer(number_integer_t v) override {
        if (v >= INT_MIN && v <= INT_MAX) return add(Dynamic(static_cast<int>(v)));
        return add(Dynamic(static_cast<double>(v)));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= static_cast<number_unsigned_t>(INT_MAX)) return add(Dynamic(static_cast<int>(v)));
        return add(Dynamic(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override {
        return add(Dynamic(static_cast<double>(v)));
    }
    bool string(string_t& v) override { return add(Dynamic(std::move(v))); }
    bool binary(binary_t&) override { return add(Dynamic()); }  // the text syntax has no binary values

    bool start_object(std::size_t) override { return open(Dynamic::object()); }
    bool key(string_t& k) override {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Dynamic::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = "JSON parse error at " + place(text_, position) + ": " +
                 ourWords(ex.what(), tokenAt(text_, position));
        return false;
    }

    explicit Builder(std::string_view text) : text_(text) {}

    Dynamic take() { return std::move(root_); }
    const std::optional<std::string>& error() const { return error_; }

private:
    bool add(Dynamic v) {
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (open_.back().isArray()) {
            open_.back().asArray().push_back(std::move(v));
        } else {
            open_.back().asObject().set(keys_.back(), std::move(v));
        }
        return true;
    }
    bool open(Dynamic container) {
        if (open_.size() >= kMaxDepth) {
            error_ = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        add(container);
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    std::string_view text_;
    Dynamic root_;
    std::vector<Dynamic> open_;
    std::vector<std::string> keys_;
    std::optional<std::string> error_;
};

}  // namespace

Dynamic parse(std::string_view text) {
    // The parser takes a NUL byte for the end of the text and would answer with what came before it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw Error("JSON parse error: a NUL byte at offset " + std::to_string(nul));
    Builder builder(text);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // Whatever the parser raises is a parse error of this text, never its own exception type.
        throw Error(std::string("JSON parse error: ") + e.what());
    }
    if (!ok || builder.error()) throw Error(builder.error() ? *builder.error() : "JSON parse error");
    return builder.take();
}

}  // namespace runtime::Json
