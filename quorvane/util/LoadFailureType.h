#pragma once

#include <optional>
#include <string>
#include <variant>

namespace quorvane::util {

/// Why a save slot could not be opened.
class LoadFailureType {
public:
    struct INVALID_NAME {
        std::string name;
        std::optional<std::string> message;
    };
    struct INVALID_PATH {
        std::string path;
        std::string message;
    };
    /// The file exists but could not be read; `error` is the reason.
    struct IO {
        std::string error;
    };
    /// The file's text is no save text; `error` is the reader's message.
    struct PARSING {
        std::string rawText;
        std::string error;
    };

    LoadFailureType(INVALID_NAME v) : value(std::move(v)) {}
    LoadFailureType(INVALID_PATH v) : value(std::move(v)) {}
    LoadFailureType(IO v) : value(std::move(v)) {}
    LoadFailureType(PARSING v) : value(std::move(v)) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    int index() const { return static_cast<int>(value.index()); }
    std::string toString() const;

    std::variant<INVALID_NAME, INVALID_PATH, IO, PARSING> value;
};

}  // namespace quorvane::util
