#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/event/GameEvent.h"
#include "runtime/Callback.h"
#include "runtime/OrderedMap.h"

namespace game::event {

// The play world's deferred event queue. emit only queues; flush, once per update, hands every
// queued event to the handlers subscribed under its name, in emission order and, per event, in
// subscription order. What a handler emits waits for the next flush. Nothing is unsubscribed.
class EventBus {
public:
    using Handler = runtime::Callback<void(const GameEvent&)>;
    // Shared lists, so a handler may subscribe under a new name while a list is being walked.
    using HandlerList = std::vector<Handler>;

    runtime::OrderedMap<std::string, std::shared_ptr<HandlerList>> listeners;
    std::vector<GameEvent> queue;

    EventBus() = default;

    // The same handler subscribed twice is called twice.
    void on(const std::string& name, Handler handler);
    void emit(GameEvent event);
    // An error from a handler leaves flush; the rest of that batch is dropped.
    void flush();
};

}  // namespace game::event
