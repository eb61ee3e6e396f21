#include "quorvane/util/SaveFailureType.h"

namespace quorvane::util {

SaveFailureType::SaveFailureType(STORAGE v) : value(v) {}
SaveFailureType::SaveFailureType(ENCODING v) : value(std::move(v)) {}

std::string SaveFailureType::toString() const {
    if (const auto* v = as<ENCODING>()) return "ENCODING(" + v->error + ")";
    return "STORAGE";
}

}  // namespace quorvane::util
