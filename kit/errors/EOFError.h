#pragma once

#include "kit/errors/Error.h"

namespace kit::errors {

/// Raised by byte readers asked for more bytes than remain.
class EOFError : public Error {
public:
    /// Takes a message and an optional error number, as kit::errors::Error.
    using Error::Error;
};

}  // namespace kit::errors
