#pragma once

#include <memory>
#include <string>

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

    /// The reason when it is of type T (STORAGE or ENCODING), else null. Made for the two in the source
    /// file, so that a file including the type does not compile the variant that holds the reason.
    template <class T>
    const T* as() const;
    /// Which reason it is: 0 STORAGE, 1 ENCODING.
    int index() const;
    /// The constructor's name with its arguments in parentheses: "ENCODING(message)".
    std::string toString() const;

private:
    struct Value;
    /// The reason and its details, never changed once made: copies share it.
    std::shared_ptr<const Value> value_;
};

}  // namespace quorvane::util
