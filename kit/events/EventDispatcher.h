#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/events/Event.h"
#include "runtime/Callback.h"

namespace kit::events {

/// Listeners are Callbacks, so one listener is registered once per type and phase, and removing it
/// needs an equal Callback (the same bound method of the same object, the same free function, or a
/// copy of the same lambda).
using Listener = runtime::Callback<void(Event&)>;

/// Synchronous event delivery. dispatchEvent runs the capture phase on the target's ancestors (root
/// first), then the target's own listeners, then — for bubbling events — the ancestors again from
/// the parent up. On each object listeners run by priority, highest first, then in the order they
/// were added. The listeners of each object are taken when delivery reaches it: one added during
/// delivery waits for the next event, one removed during delivery is not called any more.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    /// useWeakReference is accepted for the callers that pass it: a listener never owns the object it
    /// is bound to, so every listener already behaves as a weak one.
    void addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    /// Removes the listener of that type and phase; nothing happens when it is not there. A listener removed
    /// during a dispatch is not called any more.
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    /// Whether this object itself has a listener of the type (either phase).
    bool hasEventListener(const std::string& type) const;
    /// True when this object or one of its ancestors listens to the type.
    bool willTrigger(const std::string& type) const;

    /// Answers false when a listener prevented the default action of a cancelable event.
    virtual bool dispatchEvent(Event& event);

    /// The next object up the propagation path (a display object's parent); null at the root.
    virtual EventDispatcher* __eventParent() const { return nullptr; }

protected:
    /// Keeps the object alive while an event travels through it, when it is owned by a shared_ptr.
    virtual std::shared_ptr<const void> __lifeline() const { return nullptr; }

private:
    struct Entry {
        Listener listener;
        bool useCapture;
        int priority;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    const EntryList* find(const std::string& type) const;
    /// Runs this object's listeners of one phase (capture listeners, or the others).
    void deliver(Event& event, bool capturePhase);

    /// Most dispatchers (display objects above all) never get a listener: one pointer until then.
    std::unique_ptr<std::vector<std::pair<std::string, EntryList>>> lists_;
};

}  // namespace kit::events
