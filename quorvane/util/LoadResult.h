#pragma once

#include <memory>
#include <variant>

#include "quorvane/util/LoadFailureType.h"

namespace quorvane::util {

class QvSharedObject;

/// What opening a save slot's store gave.
class LoadResult {
public:
    struct SUCCESS {
        std::shared_ptr<QvSharedObject> store;
    };
    /// `store` is set only for a damaged file: the slot's store, open with empty data.
    struct FAILURE {
        LoadFailureType type;
        std::shared_ptr<QvSharedObject> store;
    };

    LoadResult(SUCCESS v) : value(std::move(v)) {}
    LoadResult(FAILURE v) : value(std::move(v)) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    int index() const { return static_cast<int>(value.index()); }

    std::variant<SUCCESS, FAILURE> value;
};

}  // namespace quorvane::util
