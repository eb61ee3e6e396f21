#pragma once

#include <string>

#include "runtime/Error.h"

namespace kit::errors {

// Raised by byte readers asked for more bytes than remain.
class EOFError : public runtime::Error {
public:
    explicit EOFError(const std::string& message) : runtime::Error(message) {}
};

}  // namespace kit::errors
