#pragma once

#include "kit/events/Event.h"

namespace kit::events {

/// Text typed by the user (UTF-8).
class TextEvent : public Event {
public:
    /// An event of that type carrying the text.
    explicit TextEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "")
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    /// The text typed, UTF-8: one character or an input method's composition.
    std::string text;

    /// Sent by the window to the focused object (the stage when none) while text input is on: bubbling, and
    /// cancelable so that a field does not take the text.
    static inline const std::string TEXT_INPUT{"textInput"};
};

}  // namespace kit::events
