#include "game/event/EventBus.h"

#include <utility>

namespace game::event {

void EventBus::on(const std::string& name, Handler handler) {
    std::shared_ptr<HandlerList>* list = listeners.find(name);
    if (!list) {
        listeners.set(name, std::make_shared<HandlerList>());
        list = listeners.find(name);
    }
    (*list)->push_back(std::move(handler));
}

void EventBus::emit(GameEvent event) { queue.push_back(std::move(event)); }

void EventBus::flush() {
    std::vector<GameEvent> batch;
    batch.swap(queue);
    for (const GameEvent& event : batch) {
        const std::shared_ptr<HandlerList>* found = listeners.find(event.name());
        if (!found) continue;
        // Held, so the list outlives a handler that makes the map grow.
        const std::shared_ptr<HandlerList> list = *found;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A copy: a handler subscribing under this name may move the list's storage.
            const Handler handler = (*list)[i];
            handler(event);
        }
    }
}

}  // namespace game::event
