/*
 * Checks what a signal promises about its listeners: the order they run in, what counts as the
 * same listener, and what happens when the list changes, a listener throws or the owner goes away
 * in the middle of a dispatch. The listeners log names or count hits, and a further dispatch often
 * shows which registrations survived the first. Some tests also read processingListeners and
 * handlers directly, to see that the signal has settled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quorvane/util/QvTypedSignal.h"
#include "runtime/Error.h"

namespace {

using quorvane::util::QvSignal0;
using quorvane::util::QvSignal2;
using Listener = runtime::Callback<void()>;

// Compared character for character below, so a change of wording in the signal needs the same
// change here.
const char* const kMixError =
    "You cannot addOnce() then add() the same listener without removing the relationship first.";

// Makes listeners that append their name to calls. They capture this, so the recorder must stay in
// place and outlive the dispatches that run them.
struct Recorder {
    std::vector<std::string> calls;
    Listener make(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST(QvSignal, ListenersRunInOrderAndOnlyOnce) {
    auto signal = std::make_shared<QvSignal0>();
    Recorder r;
    auto a = r.make("a"), b = r.make("b"), c = r.make("c");
    signal->add(a);
    signal->add(b);
    // The second add of a neither doubles it nor moves it back: the run is a, b, c.
    signal->add(a);
    signal->add(c);
    signal->dispatch();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b", "c"}));
    signal->remove(b);
    r.calls.clear();
    signal->dispatch();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "c"}));
}

TEST(QvSignal, MixingAddAndAddOnceThrowsAndKeepsTheFirstRegistration) {
    auto signal = std::make_shared<QvSignal0>();
    Recorder r;
    auto f = r.make("f"), g = r.make("g");
    signal->add(f);
    // Caught by hand because the message is checked as well as the type.
    try {
        signal->addOnce(f);
        FAIL() << "addOnce after add must throw";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), kMixError);
    }
    // The reverse order is refused too, and g stays one-shot: the first dispatch logs f and g, the
    // second only f.
    signal->addOnce(g);
    EXPECT_THROW(signal->add(g), runtime::Error);
    signal->dispatch();
    signal->dispatch();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"f", "g", "f"}));
}

TEST(QvSignal, BoundMethodsAreOneListener) {
    struct Owner {
        int hits = 0;
        void onSignal() { ++hits; }
    } owner;
    auto signal = std::make_shared<QvSignal0>();
    // Each bind makes a new Listener. They match by object and method, so the second add is a
    // duplicate and the later remove finds the first.
    signal->add(Listener::bind(&owner, &Owner::onSignal));
    signal->add(Listener::bind(&owner, &Owner::onSignal));
    EXPECT_TRUE(signal->has(Listener::bind(&owner, &Owner::onSignal)));
    signal->dispatch();
    signal->remove(Listener::bind(&owner, &Owner::onSignal));
    signal->dispatch();
    EXPECT_EQ(owner.hits, 1);
    EXPECT_FALSE(signal->has(Listener::bind(&owner, &Owner::onSignal)));
    EXPECT_FALSE(signal->has(nullptr));
    signal->remove(nullptr);
}

// Changes made during a dispatch: an added listener runs in the same dispatch, a removed one still
// runs when its turn comes and is gone afterwards; one-shot listeners leave after the dispatch.
TEST(QvSignal, ChangesDuringDispatch) {
    auto signal = std::make_shared<QvSignal0>();
    std::vector<std::string> calls;
    // Declared before any is assigned, because the closures refer to one another and read the
    // variables only when they run.
    Listener a, b, c, d, once;
    bool hasOnceInside = false;
    d = [&] { calls.push_back("d"); };
    c = [&] { calls.push_back("c"); };
    once = [&] { calls.push_back("once"); };
    b = [&] {
        calls.push_back("b");
        // The one-shot listener has already run by now, yet it counts as registered until the
        // dispatch ends.
        hasOnceInside = signal->has(once);
    };
    a = [&] {
        // c is still ahead in the list when it is removed, so it gets its turn, and d joins at the
        // end.
        calls.push_back("a");
        signal->remove(c);
        signal->remove(a);
        signal->add(d);
    };
    signal->add(a);
    signal->addOnce(once);
    signal->add(b);
    signal->add(c);
    signal->dispatch();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "once", "b", "c", "d"}));
    EXPECT_TRUE(hasOnceInside);
    EXPECT_FALSE(signal->has(once));
    EXPECT_FALSE(signal->has(a));
    calls.clear();
    signal->dispatch();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d"}));
}

TEST(QvSignal, RemoveThenAddDuringDispatchStillRemoves) {
    auto signal = std::make_shared<QvSignal0>();
    int bHits = 0;
    Listener b = [&] { ++bHits; };
    // The pending removal wins over the add that follows it.
    Listener a = [&] {
        signal->remove(b);
        signal->add(b);
    };
    signal->add(a);
    signal->add(b);
    signal->dispatch();
    EXPECT_EQ(bHits, 1);
    EXPECT_FALSE(signal->has(b));
}

// A nested dispatch must not apply the removals early: the outer dispatch would then pass over
// the listeners behind the removed ones, and one-shot listeners would run twice.
TEST(QvSignal, NestedDispatchSkipsNoListener) {
    auto signal = std::make_shared<QvSignal0>();
    std::vector<std::string> calls;
    bool nested = false;
    Listener once = [&] { calls.push_back("once"); };
    Listener inner = [&] {
        calls.push_back("inner");
        // Set before the inner dispatch, so only one is started and the recursion ends.
        if (!nested) {
            nested = true;
            signal->dispatch();
        }
    };
    Listener last = [&] { calls.push_back("last"); };
    signal->addOnce(once);
    signal->add(inner);
    signal->add(last);
    signal->dispatch();
    // The nested run passes over once, which has already run, and logs inner and last; then the
    // outer run resumes and logs last again.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "inner", "inner", "last", "last"}));
    EXPECT_FALSE(signal->has(once));
    EXPECT_FALSE(signal->processingListeners);
}

TEST(QvSignal, ThrowingListenerLeavesTheSignalInOrder) {
    auto signal = std::make_shared<QvSignal0>();
    int onceHits = 0, throwHits = 0, afterHits = 0;
    Listener once = [&] { ++onceHits; };
    Listener thrower = [&] {
        ++throwHits;
        throw runtime::Error("boom");
    };
    Listener after = [&] { ++afterHits; };
    signal->addOnce(once);
    signal->addOnce(thrower);
    signal->add(after);
    // The error reaches the caller and cuts this run short before after, so only the second
    // dispatch calls it.
    EXPECT_THROW(signal->dispatch(), runtime::Error);
    EXPECT_FALSE(signal->processingListeners);
    EXPECT_FALSE(signal->has(once));
    EXPECT_FALSE(signal->has(thrower));
    signal->dispatch();
    EXPECT_EQ(onceHits, 1);
    EXPECT_EQ(throwHits, 1);
    EXPECT_EQ(afterHits, 1);
    // Removals outside a dispatch are immediate again.
    signal->remove(after);
    EXPECT_TRUE(signal->handlers.empty());
}

TEST(QvSignal, RemoveAllOrDestroyFromAListenerEndsTheDispatch) {
    for (bool destroy : {false, true}) {
        auto signal = std::make_shared<QvSignal0>();
        int laterHits = 0;
        Listener first = [&, destroy] { destroy ? signal->destroy() : signal->removeAll(); };
        signal->add(first);
        signal->add([&] { ++laterHits; });
        signal->dispatch();
        signal->dispatch();
        EXPECT_EQ(laterHits, 0);
        EXPECT_TRUE(signal->handlers.empty());
    }
}

TEST(QvSignal, AListenerMayDropTheLastOwnerOfItsSignal) {
    auto signal = std::make_shared<QvSignal0>();
    int hits = 0;
    // Captured by reference, so reset clears the test's own pointer; a copy in the closure would
    // keep the signal alive through its own listener.
    signal->add([&] { signal.reset(); });
    signal->add([&] { ++hits; });
    std::shared_ptr<QvSignal0> held = signal;
    held.reset();
    signal->dispatch();
    EXPECT_EQ(signal, nullptr);
    // The running dispatch still reaches the second listener after the last owner is gone.
    EXPECT_EQ(hits, 1);
}

TEST(QvSignal, PassesValuesInOrder) {
    auto signal = std::make_shared<QvSignal2<int, int>>();
    std::vector<int> seen;
    // The second listener logs tenfold values, so the result shows both argument order and
    // listener order.
    signal->add([&](int a, int b) { seen.insert(seen.end(), {a, b}); });
    signal->add([&](int a, int b) { seen.insert(seen.end(), {a * 10, b * 10}); });
    signal->dispatch(3, 4);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 30, 40}));
}

TEST(QvSignal, TypedSignalPicksTheKindByArity) {
    static_assert(std::is_same_v<quorvane::util::QvTypedSignal<void()>, QvSignal0>);
    static_assert(std::is_same_v<quorvane::util::QvTypedSignal<void(int, double)>, QvSignal2<int, double>>);
    auto signal = quorvane::util::makeSignal<void(std::string)>();
    std::string got;
    signal->addOnce([&](std::string s) { got += s; });
    signal->dispatch("x");
    signal->dispatch("y");
    EXPECT_EQ(got, "x");
}

}  // namespace
