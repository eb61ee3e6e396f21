#pragma once

#include "kit/errors/Error.h"

namespace kit::errors {

/// An argument the operation cannot take (a null child, a child added to itself).
class ArgumentError : public Error {
public:
    /// Takes a message and an optional error number, as kit::errors::Error.
    using Error::Error;
};

}  // namespace kit::errors
