#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/state/DaySummaryState.h"
#include "game/state/DialogueState.h"
#include "game/state/GameStateStack.h"
#include "game/state/PauseState.h"
#include "game/state/StoreState.h"
#include "runtime/Class.h"

namespace {

using namespace game::state;

// Counts its updates; its class name is its parent's, yet it must not match it.
class CountingStore : public StoreState {
    QV_OBJECT
    using StoreState::StoreState;
    void update(double elapsed) override { seconds += elapsed; }
    double seconds = 0;
};

}  // namespace

const runtime::Class& CountingStore::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<CountingStore>("test.CountingStore").parent<StoreState>().done();
    return c;
}

namespace {

std::string names(const GameStateStack& stack) {
    std::string out;
    for (const auto& s : stack.states) out += (out.empty() ? "" : " ") + s->getClass().name();
    return out;
}

TEST(GameStateStack, PushPopAndRemovalByClass) {
    game::World* world = nullptr;  // none of these modes reaches its world
    GameStateStack stack;
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.current(), nullptr);
    stack.update(1);  // empty: nothing

    auto counting = std::make_shared<CountingStore>(world);
    stack.push(std::make_shared<PauseState>(world));
    stack.push(std::make_shared<StoreState>(world));
    stack.push(counting);
    stack.push(std::make_shared<StoreState>(world));
    stack.popOfType(DialogueState::staticClass());  // not on the stack: nothing
    EXPECT_EQ(names(stack),
              "game.state.PauseState game.state.StoreState test.CountingStore game.state.StoreState");
    stack.popOfType(StoreState::staticClass());  // the upper one only; the subclass never matches
    EXPECT_EQ(names(stack), "game.state.PauseState game.state.StoreState test.CountingStore");
    stack.popOfType(StoreState::staticClass());
    EXPECT_EQ(names(stack), "game.state.PauseState test.CountingStore");
    stack.update(0.25);  // the top mode alone
    EXPECT_EQ(counting->seconds, 0.25);
    stack.push(std::make_shared<DaySummaryState>(world));
    stack.update(0.25);
    EXPECT_EQ(counting->seconds, 0.25);
    EXPECT_EQ(stack.pop()->getClass().name(), "game.state.DaySummaryState");
    EXPECT_EQ(stack.current(), counting);
}

}  // namespace
