#pragma once

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane::util {

template <class F>
class IQvSignal;

template <class... A>
class IQvSignal<void(A...)> : public IQvDestroyable {
public:
    using Listener = runtime::Callback<void(A...)>;

    virtual void add(const Listener& listener) = 0;
    virtual void addOnce(const Listener& listener) = 0;
    virtual void remove(const Listener& listener) = 0;
    virtual void removeAll() = 0;
    virtual bool has(const Listener& listener) const = 0;
    virtual void dispatch(A... args) = 0;
};

}  // namespace quorvane::util
