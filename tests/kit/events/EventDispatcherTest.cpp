/*
 * Exercises event dispatch along a chain of parent links, without any real display objects. Node
 * supplies the chain through __eventParent, and Log turns each listener call into a line of tag,
 * current object and phase number, so that a whole dispatch can be compared with a list. The tests
 * cover phase order, priorities, stopping, changes made while dispatching, cancelling, and the
 * identity of bound methods. Nodes and the Log must outlive the dispatches that use them, since
 * both are reached by raw pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/events/EventDispatcher.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"

using kit::events::Event;
using kit::events::EventDispatcher;
using kit::events::EventPhase;
using kit::events::Listener;

namespace {

// A dispatcher with a parent link, standing in for a display object.
struct Node : EventDispatcher {
    explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
    EventDispatcher* __eventParent() const override { return parent; }
    std::string name;
    Node* parent;
};

// The cast to Node is valid only while record's listeners are added to Nodes. A line such as
// "bubble@mid:3" holds the tag, the node's name and the phase: 1 capture, 2 target, 3 bubble.
struct Log {
    std::vector<std::string> lines;
    Listener record(const std::string& tag) {
        return [this, tag](Event& e) {
            auto* current = static_cast<Node*>(e.get_currentTarget());
            lines.push_back(tag + "@" + current->name + ":" +
                            std::to_string(static_cast<int>(e.get_eventPhase())));
        };
    }
};

TEST(EventDispatcher, CaptureTargetBubbleOrder) {
    Node root("root"), mid("mid", &root), leaf("leaf", &mid);
    Log log;
    // Both kinds of listener go on every node, so the missing "capture@leaf" in the expected lists
    // shows that capture listeners are skipped at the target itself.
    for (Node* n : {&root, &mid, &leaf}) {
        n->addEventListener("ping", log.record("capture"), true);
        n->addEventListener("ping", log.record("bubble"));
    }
    Event bubbling("ping", true);
    leaf.dispatchEvent(bubbling);
    std::vector<std::string> expected{"capture@root:1", "capture@mid:1", "bubble@leaf:2", "bubble@mid:3",
                                      "bubble@root:3"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(bubbling.get_target(), &leaf);

    log.lines.clear();
    // Without bubbling the capture phase still runs from the root down; only the way back up is
    // dropped.
    Event flat("ping");
    leaf.dispatchEvent(flat);
    expected = {"capture@root:1", "capture@mid:1", "bubble@leaf:2"};
    EXPECT_EQ(log.lines, expected);
}

TEST(EventDispatcher, PriorityThenInsertionOrderAndNoDuplicates) {
    Node n("n");
    Log log;
    // Kept in a variable because the duplicate check and the removal both need the same listener;
    // its second add at priority 10 must not move it from last place.
    Listener low = log.record("low");
    n.addEventListener("x", low, false, -1);
    n.addEventListener("x", log.record("first0"));
    n.addEventListener("x", log.record("high"), false, 5);
    n.addEventListener("x", log.record("second0"));
    n.addEventListener("x", low, false, 10);  // already there: ignored
    Event e("x");
    n.dispatchEvent(e);
    std::vector<std::string> expected{"high@n:2", "first0@n:2", "second0@n:2", "low@n:2"};
    EXPECT_EQ(log.lines, expected);
    n.removeEventListener("x", low);
    EXPECT_TRUE(n.hasEventListener("x"));
    EXPECT_FALSE(n.hasEventListener("y"));
}

TEST(EventDispatcher, StopPropagationFinishesTheCurrentObject) {
    Node root("root"), leaf("leaf", &root);
    Log log;
    // The sibling on the same node still runs after this, while the root's listener does not.
    leaf.addEventListener("x", [](Event& e) { e.stopPropagation(); });
    leaf.addEventListener("x", log.record("sibling"));
    root.addEventListener("x", log.record("parent"));
    Event e("x", true);
    leaf.dispatchEvent(e);
    EXPECT_EQ(log.lines, std::vector<std::string>{"sibling@leaf:2"});

    log.lines.clear();
    Node other("other", &root);
    // The immediate form also silences later listeners of the same node, so not even the sibling
    // is logged.
    other.addEventListener("x", [](Event& e) { e.stopImmediatePropagation(); });
    other.addEventListener("x", log.record("sibling"));
    Event f("x", true);
    other.dispatchEvent(f);
    EXPECT_TRUE(log.lines.empty());
}

TEST(EventDispatcher, ListenersChangedDuringDispatch) {
    Node n("n");
    Log log;
    Listener late = log.record("late");
    Listener victim = log.record("victim");
    // Runs in both dispatches: the second time, late is already added and victim already gone, so
    // neither call changes anything and late is logged just once.
    n.addEventListener("x", [&](Event&) {
        n.addEventListener("x", late);
        n.removeEventListener("x", victim);
    });
    n.addEventListener("x", victim);
    Event e("x");
    n.dispatchEvent(e);
    EXPECT_TRUE(log.lines.empty());  // the added one waits, the removed one is not called
    Event again("x");
    n.dispatchEvent(again);
    EXPECT_EQ(log.lines, std::vector<std::string>{"late@n:2"});
}

TEST(EventDispatcher, PreventDefaultOnlyForCancelable) {
    Node n("n");
    n.addEventListener("x", [](Event& e) { e.preventDefault(); });
    Event plain("x");
    // dispatchEvent returns false only when the default was prevented, which a plain event does
    // not allow.
    EXPECT_TRUE(n.dispatchEvent(plain));
    Event cancelable("x", false, true);
    EXPECT_FALSE(n.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
}

struct KeyListener {
    int lastCode = 0;
    void onKey(Event& e) { lastCode = e.as<kit::events::KeyboardEvent>().keyCode; }
};

TEST(EventDispatcher, BoundMethodsHaveIdentityAndEventsTheirClass) {
    Node n("n");
    KeyListener k;
    n.addEventListener("keyDown", Listener::bind(&k, &KeyListener::onKey));
    kit::events::KeyboardEvent key("keyDown", true, false, 65, 65);
    n.dispatchEvent(key);
    EXPECT_EQ(k.lastCode, 65);
    // A second bind of the same object and method must compare equal to the first, or this would
    // remove nothing.
    n.removeEventListener("keyDown", Listener::bind(&k, &KeyListener::onKey));
    EXPECT_FALSE(n.hasEventListener("keyDown"));

    n.addEventListener("mouseUp", Listener::bind(&k, &KeyListener::onKey));
    kit::events::MouseEvent up("mouseUp");
    // The mouse event reaches a handler that asks for a KeyboardEvent; as throws, and the error
    // passes out through dispatchEvent.
    EXPECT_THROW(n.dispatchEvent(up), kit::errors::Error);
}

}  // namespace
