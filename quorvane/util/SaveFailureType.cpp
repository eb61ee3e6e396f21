#include "quorvane/util/SaveFailureType.h"

namespace quorvane::util {

std::string SaveFailureType::toString() const {
    if (const auto* v = as<ENCODING>()) return "ENCODING(" + v->error + ")";
    return "STORAGE";
}

}  // namespace quorvane::util
