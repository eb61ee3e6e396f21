/*
 * Keeps listeners in one list per event type, sorted by priority, and runs them synchronously:
 * dispatchEvent fixes the ancestor path, then deliver walks a copy of each object's list. Live
 * lists and copies share their entries, so the removed flag set by removal or destruction reaches
 * a dispatch already under way. The table of lists is created with the first listener, and a type
 * leaves it with its last.
 */
#include "kit/events/EventDispatcher.h"

#include <algorithm>

namespace kit::events {

EventDispatcher::~EventDispatcher() {
    // A dispatch in progress holds copies of the entries: mark them so they are not called.
    if (!lists_) return;
    for (auto& [type, list] : *lists_)
        for (auto& e : list) e->removed = true;
}

const EventDispatcher::EntryList* EventDispatcher::find(const std::string& type) const {
    if (!lists_) return nullptr;
    for (const auto& [t, list] : *lists_)
        if (t == type) return &list;
    return nullptr;
}

void EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture,
                                       int priority, bool useWeakReference) {
    (void)useWeakReference;
    if (!listener) return;
    if (!lists_) lists_ = std::make_unique<std::vector<std::pair<std::string, EntryList>>>();
    EntryList* list = nullptr;
    for (auto& [t, l] : *lists_)
        if (t == type) list = &l;
    if (!list) list = &lists_->emplace_back(type, EntryList{}).second;
    // A duplicate keeps its first place: adding it again with another priority changes nothing.
    for (const auto& e : *list)
        if (e->useCapture == useCapture && e->listener == listener) return;
    // Inserting before the first strictly lower priority keeps ties in order of adding: a new 5
    // put into 10, 5, 0 lands before the 0.
    auto pos =
        std::find_if(list->begin(), list->end(), [&](const auto& e) { return e->priority < priority; });
    list->insert(pos, std::make_shared<Entry>(Entry{std::move(listener), useCapture, priority}));
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener,
                                          bool useCapture) {
    if (!lists_) return;
    for (auto it = lists_->begin(); it != lists_->end(); ++it) {
        if (it->first != type) continue;
        auto& list = it->second;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if ((*e)->useCapture == useCapture && (*e)->listener == listener) {
                (*e)->removed = true;
                list.erase(e);
                break;
            }
        }
        // Erasing invalidates the iterator, so the loop must end here.
        if (list.empty()) lists_->erase(it);
        return;
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const EntryList* list = find(type);
    return list && !list->empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->__eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::deliver(Event& event, bool capturePhase) {
    const EntryList* list = find(event.type_);
    if (!list) return;
    // Listeners may add or remove others while this runs, which changes the live list; the copy
    // keeps the iteration and the entries valid.
    EntryList snapshot = *list;
    event.currentTarget_ = this;
    for (const auto& e : snapshot) {
        if (e->removed || e->useCapture != capturePhase) continue;
        e->listener(event);
        if (event.stoppedImmediately_) return;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // The path is collected before any listener runs, so reparenting during the dispatch does not
    // alter it; the lifelines last until the function returns.
    std::vector<EventDispatcher*> ancestors;
    std::vector<std::shared_ptr<const void>> keep{__lifeline()};
    for (EventDispatcher* p = __eventParent(); p; p = p->__eventParent()) {
        ancestors.push_back(p);
        keep.push_back(p->__lifeline());
    }

    event.target_ = this;
    event.stopped_ = event.stoppedImmediately_ = false;
    event.__beginDispatch(*this);

    event.phase_ = EventPhase::CAPTURING_PHASE;
    // Ancestors were collected parent first, so the reverse walk starts at the root.
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it)
        (*it)->deliver(event, true);

    if (!event.stopped_) {
        event.phase_ = EventPhase::AT_TARGET;
        // Capture listeners registered on the target itself are not run.
        deliver(event, false);
    }

    if (event.bubbles_) {
        event.phase_ = EventPhase::BUBBLING_PHASE;
        for (auto it = ancestors.begin(); it != ancestors.end() && !event.stopped_; ++it)
            (*it)->deliver(event, false);
    }

    event.phase_ = EventPhase::NONE;
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

}  // namespace kit::events
