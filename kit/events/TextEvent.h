#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// Text typed by the user (UTF-8).
class TextEvent : public Event {
public:
    explicit TextEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "")
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    std::string text;

    static inline const std::string TEXT_INPUT{"textInput"};
};

}  // namespace kit::events
