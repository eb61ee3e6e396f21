#pragma once

#include <memory>

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane::util {

template <class F>
class QvBaseSignal;

template <class F>
class QvSignalHandler;

/// One registration of a listener on a signal.
template <class... A>
class QvSignalHandler<void(A...)> : public IQvDestroyable {
public:
    /// The listener type of the signal.
    using Listener = runtime::Callback<void(A...)>;

    /// A registration of the listener (a null one gives a handler that calls nothing), for one dispatch
    /// or for every one.
    QvSignalHandler(const Listener& listener, bool dispatchOnce)
        : dispatchOnce(dispatchOnce),
          _listener(listener ? std::make_shared<const Listener>(listener) : nullptr) {}

    /// The function to call; null once the handler is destroyed.
    const Listener& listener() const { return _listener ? *_listener : nullListener(); }

    /// Drops the listener. A dispatch that is calling it keeps its own reference until the call
    /// returns, so a listener may destroy its own registration.
    void destroy() override { _listener.reset(); }

    /// Registered with addOnce: called on one dispatch only.
    bool dispatchOnce;

private:
    friend class QvBaseSignal<void(A...)>;

    static const Listener& nullListener() {
        static const Listener none;
        return none;
    }

    std::shared_ptr<const Listener> _listener;
    bool _fired = false;  ///< a one-shot registration that has been called
};

}  // namespace quorvane::util
