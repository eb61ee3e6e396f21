#pragma once

#include "kit/errors/Error.h"

namespace kit::errors {

/// An argument the operation cannot take (a null child, a child added to itself).
class ArgumentError : public Error {
public:
    using Error::Error;
};

}  // namespace kit::errors
