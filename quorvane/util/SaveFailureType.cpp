/*
 * Holds the reason for a failed save as one immutable variant behind a shared pointer, which the
 * accessors read.
 */
#include "quorvane/util/SaveFailureType.h"

#include <utility>
#include <variant>

namespace quorvane::util {

// The order of the alternatives is what index() returns, so reordering them changes those numbers.
struct SaveFailureType::Value {
    std::variant<STORAGE, ENCODING> reason;
};

SaveFailureType::SaveFailureType(STORAGE v) : value_(std::make_shared<const Value>(Value{v})) {}
SaveFailureType::SaveFailureType(ENCODING v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}

template <class T>
const T* SaveFailureType::as() const {
    return std::get_if<T>(&value_->reason);
}
// The body of as() is visible only here, so each reason needs its own instantiation for other
// sources to link.
template const SaveFailureType::STORAGE* SaveFailureType::as<SaveFailureType::STORAGE>() const;
template const SaveFailureType::ENCODING* SaveFailureType::as<SaveFailureType::ENCODING>() const;

int SaveFailureType::index() const { return static_cast<int>(value_->reason.index()); }

std::string SaveFailureType::toString() const {
    if (const auto* v = as<ENCODING>()) return "ENCODING(" + v->error + ")";
    return "STORAGE";
}

}  // namespace quorvane::util
