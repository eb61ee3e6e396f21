#pragma once

#include <string>
#include <utility>
#include <variant>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

namespace quorvane::system::debug::watch {

/// What a watch entry watches.
class WatchEntryData {
public:
    /// A field or property read and written by name; a class value stands for its static fields.
    struct FIELD {
        runtime::Dynamic object;
        std::string field;
    };
    /// A fixed text.
    struct QUICK {
        std::string value;
    };
    /// An expression; no interpreter is present, so its value is a fixed message. `second` has no
    /// reader.
    struct EXPRESSION {
        std::string expression;
        std::string second;
    };
    /// The result of calling the function.
    struct FUNCTION {
        runtime::Callback<runtime::Dynamic()> function;
    };

    WatchEntryData(FIELD v) : value(std::move(v)) {}
    WatchEntryData(QUICK v) : value(std::move(v)) {}
    WatchEntryData(EXPRESSION v) : value(std::move(v)) {}
    WatchEntryData(FUNCTION v) : value(std::move(v)) {}

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }
    int index() const { return static_cast<int>(value.index()); }

    std::variant<FIELD, QUICK, EXPRESSION, FUNCTION> value;
};

}  // namespace quorvane::system::debug::watch
