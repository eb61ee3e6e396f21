#pragma once

#include <string>

#include "runtime/Error.h"

namespace runtime {

/// What keeps the program from starting that the user puts right outside it (no display to open a
/// window on): not a fault of the program, so the entry prints the message alone on standard error
/// and ends with the status.
class StartError : public Error {
public:
    /// `status` is the exit status the program ends with.
    explicit StartError(const std::string& message, int status = 1) : Error(message), status(status) {}
    int status;  ///< the exit status the entry answers
};

}  // namespace runtime
