#pragma once

#include <memory>
#include <vector>

#include "quorvane/util/IQvSignal.h"
#include "quorvane/util/QvSignalHandler.h"
#include "runtime/Error.h"

namespace quorvane::util {

/// The ordered listener list behind every signal. Listeners run in the order they were added and
/// are registered at most once each. Changes made while a dispatch runs: an added listener runs
/// later in the same dispatch; removals and spent one-shot listeners leave the list when the
/// outermost dispatch ends, so no listener is ever passed over, a one-shot listener never runs
/// twice, and a listener that throws leaves the signal in order.
template <class... A>
class QvBaseSignal<void(A...)> : public IQvSignal<void(A...)>,
                                 public std::enable_shared_from_this<QvBaseSignal<void(A...)>> {
public:
    /// A listener; callbacks compare by identity, so the one added can be removed by value.
    using Listener = runtime::Callback<void(A...)>;
    /// One registration in the list.
    using Handler = QvSignalHandler<void(A...)>;

    QvBaseSignal() = default;
    QvBaseSignal(const QvBaseSignal&) = delete;
    QvBaseSignal& operator=(const QvBaseSignal&) = delete;

    /// Registers the listener for every dispatch; already registered the same way, it stays where it is.
    /// Throws when it is registered with addOnce; a null listener, or a destroyed signal, adds nothing.
    void add(const Listener& listener) final { registerListener(listener, false); }
    /// Registers the listener for the next dispatch only. Throws when it is registered with add.
    void addOnce(const Listener& listener) final { registerListener(listener, true); }

    /// Unregisters the listener. During a dispatch it leaves the list when the outermost dispatch ends,
    /// so that dispatch still calls it if its turn has not come. Unknown or null listeners are ignored.
    void remove(const Listener& listener) final {
        if (!listener) return;
        if (auto handler = getHandler(listener)) removeHandler(handler);
    }

    /// Destroys every registration at once, also during a dispatch (which then ends after the
    /// listener that called it).
    void removeAll() final {
        for (std::size_t i = 0; i < handlers.size(); ++i) handlers[i]->destroy();
        handlers.clear();
    }

    /// Whether the listener is registered (by add or addOnce); a null one never is.
    bool has(const Listener& listener) const final { return listener && getHandler(listener) != nullptr; }

    /// A destroyed signal has no listeners and is never dispatched again.
    void destroy() final {
        removeAll();
        pendingRemove.clear();
        _destroyed = true;
    }

    /// Whether destroy has run; such a signal takes no listeners and ignores dispatch.
    bool isDestroyed() const { return _destroyed; }

    /// Calls the listeners with the arguments in the order they were added; nothing on a destroyed or
    /// empty signal. A one-shot listener is unregistered before its call.
    void dispatch(A... args) final {
        if (_destroyed || handlers.empty()) return;
        // A listener may drop the last owner of this signal; keep it alive until the end.
        auto keepAlive = this->weak_from_this().lock();
        DispatchScope scope(*this);
        for (std::size_t i = 0; !_destroyed && i < handlers.size(); ++i) {
            Handler& handler = *handlers[i];
            std::shared_ptr<const Listener> listener = handler._listener;
            if (!listener) continue;
            if (handler.dispatchOnce) {
                if (handler._fired) continue;
                handler._fired = true;
                // Queued before the call, so a one-shot listener that throws is dropped too.
                removeHandler(handlers[i]);
            }
            (*listener)(args...);
        }
    }

    /// Registrations in the order they were made.
    std::vector<std::shared_ptr<Handler>> handlers;
    /// Handlers whose removal waits for the running dispatch to end.
    std::vector<std::shared_ptr<Handler>> pendingRemove;
    /// True while a dispatch runs its listeners (nested dispatches included).
    bool processingListeners = false;

protected:
    /// The add behind add and addOnce: the existing handler when the listener is registered the same
    /// way, null for a null listener or a destroyed signal; throws when once differs from its registration.
    std::shared_ptr<Handler> registerListener(const Listener& listener, bool once) {
        if (!listener || _destroyed) return nullptr;
        if (auto handler = getHandler(listener)) {
            if (handler->dispatchOnce == once) return handler;
            throw runtime::Error(
                "You cannot addOnce() then add() the same listener without removing the relationship "
                "first.");
        }
        auto handler = std::make_shared<Handler>(listener, once);
        handlers.push_back(handler);
        return handler;
    }

    /// The live handler of a listener, or null when it is not registered.
    std::shared_ptr<Handler> getHandler(const Listener& listener) const {
        for (const auto& handler : handlers) {
            if (handler->_listener && *handler->_listener == listener) return handler;
        }
        return nullptr;
    }

    /// Takes the handler out and destroys it; during a dispatch it is queued in pendingRemove instead.
    void removeHandler(const std::shared_ptr<Handler>& handler) {
        if (processingListeners) {
            pendingRemove.push_back(handler);
            return;
        }
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (*it == handler) {
                handlers.erase(it);
                break;
            }
        }
        handler->destroy();
    }

private:
    /// Counts nested dispatches; the outermost one applies the pending removals, also when a
    /// listener throws.
    class DispatchScope {
    public:
        explicit DispatchScope(QvBaseSignal& signal) : _signal(signal) {
            ++_signal._dispatchDepth;
            _signal.processingListeners = true;
        }
        ~DispatchScope() {
            if (--_signal._dispatchDepth > 0) return;
            _signal.processingListeners = false;
            if (_signal.pendingRemove.empty()) return;
            auto pending = std::move(_signal.pendingRemove);
            _signal.pendingRemove = {};
            for (const auto& handler : pending) _signal.removeHandler(handler);
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        QvBaseSignal& _signal;
    };

    int _dispatchDepth = 0;
    bool _destroyed = false;
};

}  // namespace quorvane::util
