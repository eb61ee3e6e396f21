#pragma once

#include "kit/events/EventDispatcher.h"

namespace kit::display {

/// The window behind a stage as an event source: "activate" when it gains focus, "deactivate" when
/// it loses it (sent by the platform side).
class NativeWindow : public events::EventDispatcher {
public:
    NativeWindow() = default;
};

}  // namespace kit::display
