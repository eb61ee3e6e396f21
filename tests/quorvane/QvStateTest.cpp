/*
 * Steps a parent state and its substate by hand through tryUpdate and draw, then compares what
 * they logged with an exact list. Probes and substates append to the one log of the fixture, so
 * the order across objects shows. A request to open or close a substate is carried out inside a
 * tryUpdate, so tests run one first and clear the log to isolate the step they check. The last two
 * tests use no log: they tell by object identity whether a state was handed back or newly made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvState.h"
#include "quorvane/QvSubState.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Error.h"

using namespace quorvane;
using util::typeLimit::InitialState;
using util::typeLimit::NextState;
using util::typeLimit::StateMaker;

namespace {

using Log = std::vector<std::string>;

// A member that logs its updates and draws under a name.
class StateProbe : public QvBasic {
public:
    StateProbe(std::string name, Log* log) : name(std::move(name)), log(log) {}
    void update(double) override {
        log->push_back("update " + name);
        if (onUpdate) onUpdate();
    }
    void draw() override { log->push_back("draw " + name); }
    std::string name;
    Log* log;
    std::function<void()> onUpdate;
};

class LoggedSub : public QvSubState {
public:
    LoggedSub(std::string name, Log* log) : name(std::move(name)), log(log) {
        // The parameters hide the members here, and name has already been moved from, so the
        // callbacks read both through this.
        openCallback = [this] { this->log->push_back("open " + this->name); };
        closeCallback = [this] { this->log->push_back("close " + this->name); };
    }
    void create() override { log->push_back("create " + name); }
    std::string name;
    Log* log;
};

struct StateCase : ::testing::Test {
    // These flags are shared by the whole program, so a value left by an earlier test would carry
    // over.
    void SetUp() override {
        QvG::renderTile = false;
        QvG::renderBlit = false;
    }
    // Declared before parent, so destroyed after it: members the parent still holds keep a raw
    // pointer to this log.
    Log log;
    std::shared_ptr<QvState> parent = std::make_shared<QvState>();
};

}  // namespace

TEST_F(StateCase, SubStateRequestedDuringTheParentsUpdateOpensAndUpdatesInTheSameStep) {
    auto sub = std::make_shared<LoggedSub>("S", &log);
    sub->add(std::make_shared<StateProbe>("s", &log));
    auto p = std::make_shared<StateProbe>("p", &log);
    p->onUpdate = [&] {
        if (!parent->subState) parent->openSubState(sub);
    };
    parent->add(p);
    parent->tryUpdate(0.1);
    // The request is served after the parent's own members have updated, and the new substate is
    // then updated within the same call.
    EXPECT_EQ(log, (Log{"update p", "create S", "open S", "update s"}));
    log.clear();
    parent->tryUpdate(0.1);  // persistentUpdate off: the parent stands still
    EXPECT_EQ(log, (Log{"update s"}));
}

TEST_F(StateCase, SelfClosingSubStateStepUpdatesNeitherThenTheParentAgain) {
    auto sub = std::make_shared<LoggedSub>("S", &log);
    auto s = std::make_shared<StateProbe>("s", &log);
    // Held by reference: a copy of the pointer in s, which sub holds, would make the two keep each
    // other alive.
    s->onUpdate = [&] { sub->close(); };
    sub->add(s);
    parent->add(std::make_shared<StateProbe>("p", &log));
    parent->openSubState(sub);
    // Opens S and updates s, whose callback asks for the close; that waits for the next step.
    parent->tryUpdate(0.1);
    log.clear();
    // S is still open as this step starts, so p is skipped; the close then leaves no substate to
    // update.
    parent->tryUpdate(0.1);
    EXPECT_EQ(log, (Log{"close S"}));
    log.clear();
    parent->tryUpdate(0.1);
    EXPECT_EQ(log, (Log{"update p"}));
}

TEST_F(StateCase, ReopeningAKeptSubStateRunsCloseThenOpenWithOneCreate) {
    parent->destroySubStates = false;
    auto sub = std::make_shared<LoggedSub>("S", &log);
    parent->get_subStateClosed()->add(
        runtime::Callback<void(std::shared_ptr<QvSubState>)>([&](auto) { log.push_back("closed signal"); }));
    parent->get_subStateOpened()->add(
        runtime::Callback<void(std::shared_ptr<QvSubState>)>([&](auto) { log.push_back("opened signal"); }));
    parent->openSubState(sub);
    parent->tryUpdate(0);
    // Drops the first opening's "create S", so a second one would show up in the list below.
    log.clear();
    parent->openSubState(sub);
    parent->tryUpdate(0);
    EXPECT_EQ(log, (Log{"close S", "closed signal", "open S", "opened signal"}));
}

TEST_F(StateCase, OnlyTheSecondOfTwoRequestsOpens) {
    auto first = std::make_shared<LoggedSub>("A", &log);
    auto second = std::make_shared<LoggedSub>("B", &log);
    parent->openSubState(first);
    parent->openSubState(second);
    parent->closeSubState();  // asks for a change only; the request stays
    parent->tryUpdate(0);
    // The later request replaces the earlier one before any step runs, so A is not even created.
    EXPECT_EQ(log, (Log{"create B", "open B"}));
    EXPECT_EQ(parent->subState, second);
}

TEST_F(StateCase, DrawOrderFollowsPersistentDraw) {
    auto sub = std::make_shared<LoggedSub>("S", &log);
    sub->add(std::make_shared<StateProbe>("s", &log));
    parent->add(std::make_shared<StateProbe>("p", &log));
    parent->openSubState(sub);
    parent->tryUpdate(0);
    log.clear();
    parent->draw();
    // The parent draws first, which puts the substate on top.
    EXPECT_EQ(log, (Log{"draw p", "draw s"}));
    log.clear();
    parent->persistentDraw = false;
    parent->draw();
    EXPECT_EQ(log, (Log{"draw s"}));
}

TEST_F(StateCase, DestroyedStateDestroysItsKeptSubStateAndItsMakerThrows) {
    parent->destroySubStates = false;
    auto sub = std::make_shared<LoggedSub>("S", &log);
    parent->openSubState(sub);
    parent->tryUpdate(0);
    parent->destroy();
    EXPECT_EQ(parent->subState, nullptr);
    // The test's own pointer keeps the object readable after the parent has let go of it.
    EXPECT_FALSE(sub->exists);
    try {
        parent->_constructor();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Attempting to resetState while the current state is destroyed");
    }
}

TEST(QvStateMakersTest, ReadyStatesComeBackAsTheSameObjectAndResetAsNewOnes) {
    auto ready = std::make_shared<QvSubState>(0x11223344);
    NextState next = NextState::fromState(ready);
    EXPECT_EQ(NextState::createInstance(next), ready);
    EXPECT_EQ(NextState::createInstance(next), ready);
    StateMaker again = NextState::getConstructor(next).toMaker();
    auto made = again();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, ready);
    EXPECT_NE(std::dynamic_pointer_cast<QvSubState>(made), nullptr);
    // Made with no arguments: the colour given to the ready one is not carried over.
    EXPECT_EQ(made->get_bgColor(), 0);
}

TEST(QvStateMakersTest, ClassesMakeNewStatesAndEmptyMakersThrow) {
    NextState fromClass = InitialState::toNextState(InitialState::fromType(&QvState::staticClass()));
    auto a = NextState::createInstance(fromClass);
    auto b = NextState::createInstance(fromClass);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    // A class that makes no state gives null.
    EXPECT_EQ(NextState::createInstance(NextState(&QvBasic::staticClass())), nullptr);
    int calls = 0;
    StateMaker maker([&] {
        ++calls;
        return std::make_shared<QvState>();
    });
    NextState fromMaker = NextState::fromMaker(maker);
    NextState::createInstance(NextState::getConstructor(fromMaker));
    // One call in all: getConstructor passes the maker on without running it.
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(NextState::createInstance(NextState()), runtime::Error);
}
