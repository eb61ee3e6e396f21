#include "quorvane/util/LoadFailureType.h"

namespace quorvane::util {

LoadFailureType::LoadFailureType(INVALID_NAME v) : value(std::move(v)) {}
LoadFailureType::LoadFailureType(INVALID_PATH v) : value(std::move(v)) {}
LoadFailureType::LoadFailureType(IO v) : value(std::move(v)) {}
LoadFailureType::LoadFailureType(PARSING v) : value(std::move(v)) {}

std::string LoadFailureType::toString() const {
    if (const auto* v = as<INVALID_NAME>())
        return "INVALID_NAME(" + v->name + "," + (v->message ? *v->message : std::string("null")) + ")";
    if (const auto* v = as<INVALID_PATH>()) return "INVALID_PATH(" + v->path + "," + v->message + ")";
    if (const auto* v = as<IO>()) return "IO(" + v->error + ")";
    const auto& v = std::get<PARSING>(value);
    return "PARSING(" + v.rawText + "," + v.error + ")";
}

}  // namespace quorvane::util
