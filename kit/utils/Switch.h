#pragma once

#include <cstdlib>
#include <cstring>

namespace kit::utils {

/// Whether the environment leaves a switch on: unset, or set to anything but "0".
inline bool switchOn(const char* variable) {
    const char* v = std::getenv(variable);
    return !v || std::strcmp(v, "0") != 0;
}

}  // namespace kit::utils
