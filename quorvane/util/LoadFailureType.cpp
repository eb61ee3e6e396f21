/*
 * Keeps one of four load failure reasons in a variant behind a shared pointer to const, so copying
 * a failure copies a pointer and not its texts. The constructors wrap the reason they are given,
 * and as(), index() and toString() all read that one value.
 */
#include "quorvane/util/LoadFailureType.h"

#include <utility>
#include <variant>

namespace quorvane::util {

struct LoadFailureType::Value {
    // The order of the alternatives is what index() returns, so reordering them changes the
    // numbers callers see.
    std::variant<INVALID_NAME, INVALID_PATH, IO, PARSING> reason;
};

LoadFailureType::LoadFailureType(INVALID_NAME v)
    : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
LoadFailureType::LoadFailureType(INVALID_PATH v)
    : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
LoadFailureType::LoadFailureType(IO v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
LoadFailureType::LoadFailureType(PARSING v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}

template <class T>
const T* LoadFailureType::as() const {
    return std::get_if<T>(&value_->reason);
}
// A reason added to the variant needs its own instantiation here, or calls of as() for it from
// other source files fail to link.
template const LoadFailureType::INVALID_NAME* LoadFailureType::as<LoadFailureType::INVALID_NAME>() const;
template const LoadFailureType::INVALID_PATH* LoadFailureType::as<LoadFailureType::INVALID_PATH>() const;
template const LoadFailureType::IO* LoadFailureType::as<LoadFailureType::IO>() const;
template const LoadFailureType::PARSING* LoadFailureType::as<LoadFailureType::PARSING>() const;

int LoadFailureType::index() const { return static_cast<int>(value_->reason.index()); }

std::string LoadFailureType::toString() const {
    if (const auto* v = as<INVALID_NAME>())
        return "INVALID_NAME(" + v->name + "," + (v->message ? *v->message : std::string("null")) + ")";
    if (const auto* v = as<INVALID_PATH>()) return "INVALID_PATH(" + v->path + "," + v->message + ")";
    if (const auto* v = as<IO>()) return "IO(" + v->error + ")";
    const auto& v = std::get<PARSING>(value_->reason);
    return "PARSING(" + v.rawText + "," + v.error + ")";
}

}  // namespace quorvane::util
