#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorvane::util {

/// Why a save slot could not be opened.
class LoadFailureType {
public:
    /// The slot's name is empty or holds a NUL byte; `message` says which (none when empty).
    struct INVALID_NAME {
        /// The name as given.
        std::string name;
        /// What is wrong with it; none for an empty name.
        std::optional<std::string> message;
    };
    /// The local path holds a NUL byte or climbs out of its folder with "..".
    struct INVALID_PATH {
        /// The local path as given.
        std::string path;
        /// What is wrong with it.
        std::string message;
    };
    /// The file exists but could not be read; `error` is the reason.
    struct IO {
        /// The reason, with the file's path (also when another copy of the game holds the slot).
        std::string error;
    };
    /// The file's text is no save text; `error` is the reader's message.
    struct PARSING {
        /// The file's whole text, as read.
        std::string rawText;
        /// The reader's message.
        std::string error;
    };

    /// One constructor per reason, so a reason converts to the type where one is expected.
    ///@{
    LoadFailureType(INVALID_NAME v);
    LoadFailureType(INVALID_PATH v);
    LoadFailureType(IO v);
    LoadFailureType(PARSING v);
    ///@}

    /// The reason when it is of type T (one of the four structs), else null. Made for the four in the
    /// source file, so that a file including the type does not compile the variant that holds the reason.
    template <class T>
    const T* as() const;
    /// Which reason it is: 0 INVALID_NAME, 1 INVALID_PATH, 2 IO, 3 PARSING.
    int index() const;
    /// The reason's name with its fields in parentheses, "IO(error)"; an absent message reads "null".
    std::string toString() const;

private:
    struct Value;
    /// The reason and its details, never changed once made: copies share it.
    std::shared_ptr<const Value> value_;
};

}  // namespace quorvane::util
