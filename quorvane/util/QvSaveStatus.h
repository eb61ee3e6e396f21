#pragma once

#include <optional>
#include <string>
#include <variant>

#include "quorvane/util/LoadFailureType.h"
#include "quorvane/util/SaveFailureType.h"

namespace quorvane::util {

/// The state of a save slot: only BOUND lets its data be read and written.
class QvSaveStatus {
public:
    struct EMPTY {};
    struct BOUND {
        std::string name;
        std::optional<std::string> path;
    };
    struct SAVE_ERROR {
        SaveFailureType type;
    };
    struct LOAD_ERROR {
        LoadFailureType type;
    };
    /// Never made by the slot itself.
    struct ERROR {
        std::string message;
    };

    QvSaveStatus() : value(EMPTY{}) {}
    QvSaveStatus(EMPTY v) : value(v) {}
    QvSaveStatus(BOUND v);
    QvSaveStatus(SAVE_ERROR v);
    QvSaveStatus(LOAD_ERROR v);
    QvSaveStatus(ERROR v);

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value);
    }
    int index() const { return static_cast<int>(value.index()); }
    /// "EMPTY", "BOUND(name,null)", "SAVE_ERROR(STORAGE)", "LOAD_ERROR(IO(message))", ...
    std::string toString() const;

    std::variant<EMPTY, BOUND, SAVE_ERROR, LOAD_ERROR, ERROR> value;
};

}  // namespace quorvane::util
