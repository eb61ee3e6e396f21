#pragma once

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane::util {

template <class F>
class IQvSignal;

/// A signal that calls its listeners with arguments of the types A...: what a class offers to let
/// others listen, without exposing how the list is kept (QvBaseSignal keeps it).
template <class... A>
class IQvSignal<void(A...)> : public IQvDestroyable {
public:
    /// A listener; callbacks compare by identity, so the one added can be removed by value.
    using Listener = runtime::Callback<void(A...)>;

    /// Registers the listener to run on every dispatch; a second add of the same listener does nothing.
    virtual void add(const Listener& listener) = 0;
    /// Registers the listener to run on the next dispatch only, then leave.
    virtual void addOnce(const Listener& listener) = 0;
    /// Unregisters the listener; one not registered is ignored.
    virtual void remove(const Listener& listener) = 0;
    /// Unregisters every listener.
    virtual void removeAll() = 0;
    /// Whether the listener is registered (a null listener never is).
    virtual bool has(const Listener& listener) const = 0;
    /// Calls every registered listener with the arguments, in the order they were added.
    virtual void dispatch(A... args) = 0;
};

}  // namespace quorvane::util
