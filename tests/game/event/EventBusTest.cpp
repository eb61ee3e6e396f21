/*
 * Pins down how the bus defers and orders events: emit() only appends to a queue, and flush()
 * takes what is queued as one batch and calls the handlers subscribed to each event's name. Order
 * is by emission first and by subscription second. Most of the tests cover what handlers may do
 * during a flush, namely emit, subscribe or throw. A shared recorder turns calls into strings, so
 * that order and content are compared together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/event/EventBus.h"

namespace {

using game::event::EventBus;
using game::event::GameEvent;

TEST(GameEvent, NamesFollowTheFixedOrder) {
    const std::vector<std::pair<GameEvent, std::string>> cases = {
        {GameEvent::TaskAccepted{}, "TaskAccepted"},
        {GameEvent::TaskPickedUp{}, "TaskPickedUp"},
        {GameEvent::TaskDelivered{}, "TaskDelivered"},
        {GameEvent::TaskExpired{}, "TaskExpired"},
        {GameEvent::TaskTimerWarned{}, "TaskTimerWarned"},
        {GameEvent::DialogueStarted{}, "DialogueStarted"},
        {GameEvent::DialogueEnded{}, "DialogueEnded"},
        {GameEvent::StoreOpened{}, "StoreOpened"},
        {GameEvent::StoreClosed{}, "StoreClosed"},
        {GameEvent::CoinsChanged{-5, 3}, "CoinsChanged"},
        {GameEvent::ItemPurchased{}, "ItemPurchased"},
        {GameEvent::PauseOpened{}, "PauseOpened"},
        {GameEvent::PauseClosed{}, "PauseClosed"},
        {GameEvent::DayEnded{1}, "DayEnded"},
        {GameEvent::DaySummaryClosed{}, "DaySummaryClosed"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The index is the event's position among the alternatives, so inserting or moving one
        // shifts those behind it and fails here.
        EXPECT_EQ(cases[i].first.index(), i) << cases[i].second;
        EXPECT_EQ(cases[i].first.name(), cases[i].second);
    }
}

// Records "<handler>:<event>[:day]" for every call.
struct Recorder {
    std::vector<std::string> calls;
    // The returned handler keeps a pointer to this recorder, which therefore has to outlive every
    // flush that may call it; the tag is copied.
    EventBus::Handler handler(const std::string& tag) {
        return [this, tag](const GameEvent& e) {
            std::string call = tag + ":" + std::string(e.name());
            // Yields null for events other than DayEnded, which then get no day suffix.
            if (const auto* day = std::get_if<GameEvent::DayEnded>(&e))
                call += ":" + std::to_string(day->day);
            calls.push_back(call);
        };
    }
};

TEST(EventBus, EmitOnlyQueuesAndFlushDeliversInEmissionThenSubscriptionOrder) {
    EventBus bus;
    Recorder r;
    bus.on("DayEnded", r.handler("a"));
    bus.on("StoreOpened", r.handler("b"));
    bus.on("DayEnded", r.handler("c"));
    bus.emit(GameEvent::DayEnded{1});
    bus.emit(GameEvent::StoreOpened{});
    bus.emit(GameEvent::PauseOpened{});  // no handlers: dropped silently
    bus.emit(GameEvent::DayEnded{2});
    EXPECT_TRUE(r.calls.empty());
    bus.flush();
    // DayEnded 1 reaches both of its handlers before StoreOpened is looked at, although "b"
    // subscribed before "c".
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:DayEnded:1", "c:DayEnded:1", "b:StoreOpened",
                                                 "a:DayEnded:2", "c:DayEnded:2"}));
    EXPECT_TRUE(bus.queue.empty());
    r.calls.clear();
    bus.flush();  // an empty queue calls nothing
    EXPECT_TRUE(r.calls.empty());
}

TEST(EventBus, SameHandlerTwiceIsCalledTwice) {
    EventBus bus;
    int calls = 0;
    const EventBus::Handler h = [&](const GameEvent&) { ++calls; };
    bus.on("StoreClosed", h);
    // Subscriptions are not compared with one another, so the second one is a separate entry.
    bus.on("StoreClosed", h);
    bus.emit(GameEvent::StoreClosed{});
    bus.flush();
    EXPECT_EQ(calls, 2);
}

TEST(EventBus, AHandlersEmissionWaitsAndComesFirstNextFlush) {
    EventBus bus;
    Recorder r;
    bus.on("StoreOpened", [&](const GameEvent&) {
        r.calls.push_back("open");
        // Goes into the queue for the next flush, not into the batch under way; otherwise handlers
        // that answer each other's events could keep one flush running without end.
        bus.emit(GameEvent::DayEnded{7});
    });
    bus.on("DayEnded", r.handler("day"));
    bus.emit(GameEvent::StoreOpened{});
    bus.emit(GameEvent::DayEnded{1});
    bus.flush();
    // DayEnded 7 is not delivered in this flush although a DayEnded is still to come in the batch.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"open", "day:DayEnded:1"}));
    bus.emit(GameEvent::DayEnded{8});
    r.calls.clear();
    bus.flush();
    // 7 was queued during the previous flush and 8 after it, so 7 is delivered first.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"day:DayEnded:7", "day:DayEnded:8"}));
}

TEST(EventBus, AHandlerAddedMidFlushToTheWalkedListRunsForThatEvent) {
    EventBus bus;
    Recorder r;
    bool added = false;
    bus.on("DayEnded", [&](const GameEvent&) {
        r.calls.push_back("first");
        if (added) return;
        added = true;
        // Grows the very list being walked. The walk has to notice the new entry, and the running
        // handler must stay usable, since it goes on reading its captures after this call.
        bus.on("DayEnded", r.handler("late"));
        // Another name: seen from later events only; a new list must not upset the walk.
        for (int i = 0; i < 20; ++i) bus.on("Other" + std::to_string(i), r.handler("x"));
        // StoreOpened is already in the batch but not yet reached, so this handler still gets it:
        // handlers are looked up when an event's turn comes, not when the flush starts.
        bus.on("StoreOpened", r.handler("open"));
    });
    bus.emit(GameEvent::DayEnded{1});
    bus.emit(GameEvent::StoreOpened{});
    bus.flush();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first", "late:DayEnded:1", "open:StoreOpened"}));
}

TEST(EventBus, AnErrorLeavesFlushAndDropsTheRestOfTheBatch) {
    EventBus bus;
    Recorder r;
    bus.on("StoreOpened", [](const GameEvent&) { throw std::runtime_error("boom"); });
    bus.on("DayEnded", r.handler("day"));
    bus.emit(GameEvent::StoreOpened{});
    bus.emit(GameEvent::DayEnded{1});
    EXPECT_THROW(bus.flush(), std::runtime_error);
    // The second flush finds nothing: DayEnded had left the queue with its batch and is not put
    // back after the error.
    bus.flush();
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
