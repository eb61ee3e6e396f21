#pragma once

#include "kit/errors/Error.h"

namespace kit::errors {

/// An index or range outside what the object holds.
class RangeError : public Error {
public:
    /// Takes a message and an optional error number, as kit::errors::Error.
    using Error::Error;
};

}  // namespace kit::errors
