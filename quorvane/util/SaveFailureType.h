#pragma once

#include <string>
#include <variant>

namespace quorvane::util {

/// Why a save slot's data could not be written.
class SaveFailureType {
public:
    /// The file could not be written (no room, no folder, no permission).
    struct STORAGE {};
    /// The data has no save text; `error` is the writer's message.
    struct ENCODING {
        /// The writer's message.
        std::string error;
    };

    /// One constructor per reason, so a reason converts to the type where one is expected.
    ///@{
    SaveFailureType(STORAGE v);
    SaveFailureType(ENCODING v);
    ///@}

    /// The reason when it is of type T (STORAGE or ENCODING), else null.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    /// Which reason it is: 0 STORAGE, 1 ENCODING.
    int index() const { return static_cast<int>(value.index()); }
    /// The constructor's name with its arguments in parentheses: "ENCODING(message)".
    std::string toString() const;

    /// The reason and its details.
    std::variant<STORAGE, ENCODING> value;
};

}  // namespace quorvane::util
