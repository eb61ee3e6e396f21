#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

/// The error every layer throws for misuse and bad data; its message is the text users see.
class Error : public std::runtime_error {
public:
    /// The message is what users see, as given; what() answers the same text.
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    /// The message, as given.
    std::string message() const { return what(); }
};

}  // namespace runtime
