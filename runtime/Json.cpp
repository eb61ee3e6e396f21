#include "runtime/Json.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Error.h"

namespace runtime::Json {

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t kMaxDepth = 512;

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

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = ex.what();
        return false;
    }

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
    Builder builder;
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
