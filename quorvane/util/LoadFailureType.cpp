#include "quorvane/util/LoadFailureType.h"

namespace quorvane::util {

std::string LoadFailureType::toString() const {
    if (const auto* v = as<INVALID_NAME>())
        return "INVALID_NAME(" + v->name + "," + (v->message ? *v->message : std::string("null")) + ")";
    if (const auto* v = as<INVALID_PATH>()) return "INVALID_PATH(" + v->path + "," + v->message + ")";
    if (const auto* v = as<IO>()) return "IO(" + v->error + ")";
    const auto& v = std::get<PARSING>(value);
    return "PARSING(" + v.rawText + "," + v.error + ")";
}

}  // namespace quorvane::util
