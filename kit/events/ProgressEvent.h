#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// Loading progress in bytes.
class ProgressEvent : public Event {
public:
    explicit ProgressEvent(std::string type, bool bubbles = false, bool cancelable = false,
                           double bytesLoaded = 0, double bytesTotal = 0)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    double bytesLoaded;
    double bytesTotal;

    static inline const std::string PROGRESS{"progress"};
};

}  // namespace kit::events
