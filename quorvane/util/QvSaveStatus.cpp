/*
 * Holds one of five states in a variant behind a shared pointer to const, so copying a status
 * copies only the pointer. The constructors fill that pointer, and as, index and toString read
 * through it without a null test.
 */
#include "quorvane/util/QvSaveStatus.h"

#include <utility>
#include <variant>

namespace quorvane::util {

// The order of the alternatives is what index returns, so moving one changes the numbers callers
// see.
struct QvSaveStatus::Value {
    std::variant<EMPTY, BOUND, SAVE_ERROR, LOAD_ERROR, ERROR> state;
};

QvSaveStatus::QvSaveStatus() : QvSaveStatus(EMPTY{}) {}
QvSaveStatus::QvSaveStatus(EMPTY v) : value_(std::make_shared<const Value>(Value{v})) {}
// Out of line: inlined into callers, the moves of the alternatives draw false warnings from GCC.
QvSaveStatus::QvSaveStatus(BOUND v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
QvSaveStatus::QvSaveStatus(SAVE_ERROR v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
QvSaveStatus::QvSaveStatus(LOAD_ERROR v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}
QvSaveStatus::QvSaveStatus(ERROR v) : value_(std::make_shared<const Value>(Value{std::move(v)})) {}

template <class T>
const T* QvSaveStatus::as() const {
    return std::get_if<T>(&value_->state);
}
// The template's body is visible only in this source file, so other files link against these five
// instantiations; a further state needs its own line here.
template const QvSaveStatus::EMPTY* QvSaveStatus::as<QvSaveStatus::EMPTY>() const;
template const QvSaveStatus::BOUND* QvSaveStatus::as<QvSaveStatus::BOUND>() const;
template const QvSaveStatus::SAVE_ERROR* QvSaveStatus::as<QvSaveStatus::SAVE_ERROR>() const;
template const QvSaveStatus::LOAD_ERROR* QvSaveStatus::as<QvSaveStatus::LOAD_ERROR>() const;
template const QvSaveStatus::ERROR* QvSaveStatus::as<QvSaveStatus::ERROR>() const;

int QvSaveStatus::index() const { return static_cast<int>(value_->state.index()); }

// A slot named a without a path gives BOUND(a,null). EMPTY is what remains when no other state
// matches.
std::string QvSaveStatus::toString() const {
    if (const auto* v = as<BOUND>())
        return "BOUND(" + v->name + "," + (v->path ? *v->path : std::string("null")) + ")";
    if (const auto* v = as<SAVE_ERROR>()) return "SAVE_ERROR(" + v->type.toString() + ")";
    if (const auto* v = as<LOAD_ERROR>()) return "LOAD_ERROR(" + v->type.toString() + ")";
    if (const auto* v = as<ERROR>()) return "ERROR(" + v->message + ")";
    return "EMPTY";
}

}  // namespace quorvane::util
