#pragma once

namespace kit::events {

/// Where an event is on its way: down through the ancestors, at the target, back up.
enum class EventPhase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

}  // namespace kit::events
