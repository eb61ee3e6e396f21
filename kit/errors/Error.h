#pragma once

#include <string>

#include "runtime/Error.h"

namespace kit::errors {

/// The display kit's error; its message is what users see. The id is 0 unless a caller gives one.
class Error : public runtime::Error {
public:
    /// The message users see and an error number of the caller's (0: none).
    explicit Error(const std::string& message, int id = 0) : runtime::Error(message), errorID(id) {}
    /// The error number given, 0 when none; the kit itself gives none.
    int errorID;
};

}  // namespace kit::errors
