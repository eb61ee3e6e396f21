#include "quorvane/util/QvSaveStatus.h"

namespace quorvane::util {

QvSaveStatus::QvSaveStatus() : value(EMPTY{}) {}
QvSaveStatus::QvSaveStatus(EMPTY v) : value(v) {}
// Out of line: inlined into callers, the moves of the alternatives draw false warnings from GCC.
QvSaveStatus::QvSaveStatus(BOUND v) : value(std::move(v)) {}
QvSaveStatus::QvSaveStatus(SAVE_ERROR v) : value(std::move(v)) {}
QvSaveStatus::QvSaveStatus(LOAD_ERROR v) : value(std::move(v)) {}
QvSaveStatus::QvSaveStatus(ERROR v) : value(std::move(v)) {}

std::string QvSaveStatus::toString() const {
    if (const auto* v = as<BOUND>())
        return "BOUND(" + v->name + "," + (v->path ? *v->path : std::string("null")) + ")";
    if (const auto* v = as<SAVE_ERROR>()) return "SAVE_ERROR(" + v->type.toString() + ")";
    if (const auto* v = as<LOAD_ERROR>()) return "LOAD_ERROR(" + v->type.toString() + ")";
    if (const auto* v = as<ERROR>()) return "ERROR(" + v->message + ")";
    return "EMPTY";
}

}  // namespace quorvane::util
