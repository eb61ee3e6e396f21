#pragma once

#include <memory>
#include <variant>

#include "quorvane/util/LoadFailureType.h"

namespace quorvane::util {

class QvSharedObject;

/// What opening a save slot's store gave.
class LoadResult {
public:
    /// The slot is open.
    struct SUCCESS {
        /// The slot's store, its data read from the file (empty when there is none).
        std::shared_ptr<QvSharedObject> store;
    };
    /// The slot could not be opened: why, and for a damaged file the slot's store, open with empty
    /// data (`store` is null otherwise, and for a damaged file that was only read).
    struct FAILURE {
        /// Why the slot could not be opened.
        LoadFailureType type;
        /// The store of a damaged file set aside (so the slot starts empty), else null.
        std::shared_ptr<QvSharedObject> store;
    };

    /// One constructor per outcome, so an outcome converts to the result where one is expected.
    ///@{
    LoadResult(SUCCESS v) : value(std::move(v)) {}
    LoadResult(FAILURE v) : value(std::move(v)) {}
    ///@}

    /// The outcome when it is of type T (SUCCESS or FAILURE), else null.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    /// Which outcome it is: 0 SUCCESS, 1 FAILURE.
    int index() const { return static_cast<int>(value.index()); }

    /// The outcome and its details.
    std::variant<SUCCESS, FAILURE> value;
};

}  // namespace quorvane::util
