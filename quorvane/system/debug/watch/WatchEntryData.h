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
        /// The object (or class value) whose field is watched.
        runtime::Dynamic object;
        /// The field's or property's name.
        std::string field;
    };
    /// A fixed text.
    struct QUICK {
        /// The text shown.
        std::string value;
    };
    /// An expression; no interpreter is present, so its value is a fixed message. `second` has no
    /// reader.
    struct EXPRESSION {
        /// The expression's text, also the line's name when none is given.
        std::string expression;
        /// The display name given with the expression; read by nothing.
        std::string second;
    };
    /// The result of calling the function.
    struct FUNCTION {
        /// Called at each refresh for the value shown; an empty one makes the entry throw when made.
        runtime::Callback<runtime::Dynamic()> function;
    };

    /// Watches a field.
    WatchEntryData(FIELD v) : value(std::move(v)) {}
    /// Shows a fixed text.
    WatchEntryData(QUICK v) : value(std::move(v)) {}
    /// Watches an expression.
    WatchEntryData(EXPRESSION v) : value(std::move(v)) {}
    /// Shows what a function answers.
    WatchEntryData(FUNCTION v) : value(std::move(v)) {}

    template <class T>
    /// The data when it is of kind T (FIELD, QUICK, EXPRESSION or FUNCTION), else null.
    const T* as() const {
        return std::get_if<T>(&value);
    }
    /// The kind as an index: 0 FIELD, 1 QUICK, 2 EXPRESSION, 3 FUNCTION.
    int index() const { return static_cast<int>(value.index()); }

    /// The data of one kind.
    std::variant<FIELD, QUICK, EXPRESSION, FUNCTION> value;
};

}  // namespace quorvane::system::debug::watch
