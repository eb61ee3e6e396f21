#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "runtime/Callback.h"

namespace platform::app {

template <class Signature>
class Event;

/// A list of listeners called in priority order: higher priorities first, equal priorities in the
/// order they were added. A listener is held at most once; adding it again changes nothing.
/// Listeners may add and remove listeners while the event is being dispatched: a removed listener
/// is not called any more, a new one waits for the next dispatch.
template <class... A>
class Event<void(A...)> {
public:
    /// A listener; equal callbacks are the same listener, so keep the callback (or bind a method) to remove
    /// it.
    using Listener = runtime::Callback<void(A...)>;

    /// Adds a listener; `once` removes it just before its first call. A null or already held listener changes
    /// nothing, its priority included.
    void add(const Listener& listener, bool once = false, int priority = 0) {
        if (!listener || has(listener)) return;
        std::size_t at = entries_.size();
        while (at > 0 && entries_[at - 1].priority < priority) --at;
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                        Entry{listener, once, priority, ++serial_});
    }

    /// Whether the listener is held.
    bool has(const Listener& listener) const {
        for (const Entry& e : entries_)
            if (e.listener == listener) return true;
        return false;
    }

    /// Removes the listener; nothing happens when it is not held.
    void remove(const Listener& listener) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].listener == listener) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    /// Removes every listener, as remove does for each.
    void removeAll() { entries_.clear(); }
    /// True when no listener is held.
    bool empty() const { return entries_.empty(); }
    /// Number of listeners held.
    std::size_t size() const { return entries_.size(); }

    /// Calls the listeners with the arguments; an exception from one stops the dispatch and leaves it.
    void dispatch(A... args) {
        // Walk a snapshot and call each entry only while it is still listed, so that removals made by
        // a listener take effect at once and additions wait for the next dispatch.
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            std::size_t index = find(e.serial);
            if (index == npos) continue;
            if (e.once) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
            e.listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        bool once;
        int priority;
        unsigned long serial;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t find(unsigned long serial) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].serial == serial) return i;
        return npos;
    }

    std::vector<Entry> entries_;
    unsigned long serial_ = 0;
};

}  // namespace platform::app
