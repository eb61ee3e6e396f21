#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// Loading progress in bytes.
class ProgressEvent : public Event {
public:
    /// A progress event of that type with the amounts loaded so far.
    explicit ProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                           double bytesLoaded = 0, double bytesTotal = 0)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    /// Loaded so far; the preloader counts libraries, not bytes.
    double bytesLoaded;
    /// The whole to load, in the same unit.
    double bytesTotal;

    /// Sent by the preloader to its display as loading goes on.
    static inline const std::string PROGRESS{"progress"};
};

}  // namespace kit::events
