#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "quorvane/util/IQvDestroyable.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Dynamic.h"

namespace quorvane::util {

/// A pooled label and value, the element of every debug string.
class LabelValuePair : public IQvDestroyable {
public:
    LabelValuePair() = default;

    /// The value as a debug string writes it: values the run time knows are kept as they are,
    /// other objects by their own description (or null).
    template <class T>
    static runtime::Dynamic describe(const T& value) {
        if constexpr (std::is_convertible_v<const T&, runtime::Dynamic>) {
            return runtime::Dynamic(value);
        } else if constexpr (requires { value->toString(); }) {
            return value ? runtime::Dynamic(value->toString()) : runtime::Dynamic();
        } else {
            return runtime::Dynamic(value.toString());
        }
    }

    /// A pair from the pool, meant to go straight into a list for getDebugString, which gives it
    /// back.
    template <class T>
    static LabelValuePair* weak(std::string label, const T& value) {
        return _pool.get()->create(std::move(label), describe(value));
    }

    /// Sets the label and value and returns this pair, so a pair from the pool is filled in one expression.
    LabelValuePair* create(std::string label, runtime::Dynamic value) {
        this->label = std::move(label);
        this->value = std::move(value);
        return this;
    }

    /// Back to the pool, which destroys the pair first.
    void put() { _pool.put(this); }
    /// Clears the label and value; the pool calls it when the pair comes back.
    void destroy() override {
        label.clear();
        value = runtime::Dynamic();
    }

    /// The text before the value, "x" in "x: 1".
    std::string label;
    /// The value, already described (see describe).
    runtime::Dynamic value;

    static QvPool<LabelValuePair> _pool;
};

}  // namespace quorvane::util
