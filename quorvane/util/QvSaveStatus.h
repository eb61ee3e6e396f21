#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/util/LoadFailureType.h"
#include "quorvane/util/SaveFailureType.h"

namespace quorvane::util {

/// The state of a save slot: only BOUND lets its data be read and written.
class QvSaveStatus {
public:
    /// Not bound to a slot: before bind, after close or destroy, or after a bind that threw.
    struct EMPTY {};
    /// Bound to a slot and usable.
    struct BOUND {
        /// The slot's name, invalid characters already replaced.
        std::string name;
        /// The slot's local path as bound (invalid characters replaced); none when bind was given none.
        std::optional<std::string> path;
    };
    /// The last flush could not write; the next flush tries again.
    struct SAVE_ERROR {
        /// Why the write failed.
        SaveFailureType type;
    };
    /// bind could not open the slot (a damaged file is not this: it binds, with empty or recovered data).
    struct LOAD_ERROR {
        /// Why the slot could not be opened.
        LoadFailureType type;
    };
    /// Never made by the slot itself.
    struct ERROR {
        /// What went wrong.
        std::string message;
    };

    /// EMPTY by default, and one constructor per state, so a state converts to the status where one is
    /// expected.
    ///@{
    QvSaveStatus();
    QvSaveStatus(EMPTY v);
    QvSaveStatus(BOUND v);
    QvSaveStatus(SAVE_ERROR v);
    QvSaveStatus(LOAD_ERROR v);
    QvSaveStatus(ERROR v);
    ///@}

    /// The state when it is of type T (one of the five structs), else null. Made for the five in the
    /// source file, so that a file including the status does not compile the variant that holds the state.
    template <class T>
    const T* as() const;
    /// Whether the state is of type T.
    template <class T>
    bool is() const {
        return as<T>() != nullptr;
    }
    /// Which state it is: 0 EMPTY, 1 BOUND, 2 SAVE_ERROR, 3 LOAD_ERROR, 4 ERROR.
    int index() const;
    /// "EMPTY", "BOUND(name,null)", "SAVE_ERROR(STORAGE)", "LOAD_ERROR(IO(message))", ...
    std::string toString() const;

private:
    struct Value;
    /// The state and its details, never changed once made: copies share it.
    std::shared_ptr<const Value> value_;
};

}  // namespace quorvane::util
