/*
 * Checks a single task on its own, without a manager: its state changes, its countdown, and how it
 * chooses a reward and closing lines. State moves from Idle to Accepted, optionally PickedUp, then
 * Delivered, and expire() leads from PickedUp back to Accepted. Destination data takes effect
 * through activeTo, which deliverAt() sets, so the tests accept and deliver a task before they ask
 * for its results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/dialogue/DialogueLine.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/task/Task.h"

namespace {

using game::location::Location;
using game::task::Task;
using game::task::TaskState;
using game::task::TaskType;

// Only the id is set, because rewards and lines are looked up by the destination's id.
std::shared_ptr<Location> placeNamed(const std::string& id) {
    auto p = std::make_shared<Location>();
    p->id = id;
    return p;
}

// Each row gives a starting state, an operation and the state expected after it. A call made in
// the wrong state must be a complete no-op, so the side fields are checked along with the state.
TEST(Task, TransitionsOutsideTheirStateChangeNothing) {
    const auto there = placeNamed("there");
    struct Row {
        TaskState from;
        const char* op;
        TaskState to;
    };
    const Row rows[] = {
        {TaskState::Idle, "accept", TaskState::Accepted},
        {TaskState::Accepted, "accept", TaskState::Accepted},
        {TaskState::PickedUp, "accept", TaskState::PickedUp},
        {TaskState::Delivered, "accept", TaskState::Delivered},
        {TaskState::Idle, "pickUp", TaskState::Idle},
        {TaskState::Accepted, "pickUp", TaskState::PickedUp},
        {TaskState::Idle, "deliverAt", TaskState::Idle},
        {TaskState::Accepted, "deliverAt", TaskState::Delivered},
        {TaskState::PickedUp, "deliverAt", TaskState::Delivered},
        {TaskState::Delivered, "deliverAt", TaskState::Delivered},
        {TaskState::Accepted, "expire", TaskState::Accepted},
        {TaskState::PickedUp, "expire", TaskState::Accepted},
    };
    for (const Row& row : rows) {
        // The state is written directly, to reach any starting point without other transitions.
        // The values 3, true and 9 differ from what a reset would leave, so an unwanted reset
        // shows up.
        Task task;
        task.state = row.from;
        task.timeElapsed = 3;
        task.warnPlayed = true;
        task.escortX = 9;
        const std::string op = row.op;
        if (op == "accept") task.accept();
        if (op == "pickUp") task.pickUp();
        if (op == "deliverAt") task.deliverAt(there);
        if (op == "expire") task.expire();
        const std::string name = op + " from " + std::string(toString(row.from));
        EXPECT_EQ(task.state, row.to) << name;
        // Judged by the states, so expire on an Accepted task counts as no change and must keep
        // the 3 elapsed seconds.
        const bool changed = row.from != row.to;
        // pickUp and expire start a fresh countdown; deliverAt keeps it.
        const bool fresh = changed && (op == "pickUp" || op == "expire");
        EXPECT_EQ(task.timeElapsed, fresh ? 0 : 3) << name;
        EXPECT_EQ(task.warnPlayed, !fresh) << name;
        // The destination is recorded only by a delivery that took effect; a second deliverAt on a
        // delivered task leaves it as it was, null in this row.
        EXPECT_EQ(task.activeTo, changed && op == "deliverAt" ? there : nullptr) << name;
        // None of the transitions touches the follower's position, so whoever picks up an escort
        // has to set it separately.
        EXPECT_EQ(task.escortX, 9) << name;
    }
}

// update() only counts time and leaves the state alone: after 30 of 30 seconds the task reports
// expired but stays PickedUp until expire() is called. That is why four more seconds can still
// pass, with the remaining time held at 0.
TEST(Task, CountdownRunsOnlyWhilePickedUpAndNeverGoesNegative) {
    Task task;
    task.timeLimit = 30;
    task.update(5);  // Idle: no time passes
    EXPECT_EQ(task.timeElapsed, 0);
    task.accept();
    task.pickUp();
    task.update(25);
    EXPECT_EQ(task.timeRemaining(), 5);
    EXPECT_FALSE(task.isExpired());
    task.update(5);
    EXPECT_TRUE(task.isExpired());  // equality counts
    EXPECT_EQ(task.timeRemaining(), 0);
    task.update(4);
    EXPECT_EQ(task.timeRemaining(), 0);
    task.expire();
    task.pickUp();
    EXPECT_EQ(task.timeRemaining(), 30);

    task.update(18);
    // Delivery freezes the clock at 30 - 18 = 12, and the later update(3) no longer counts.
    task.deliverAt(placeNamed("to"));  // delivered with 12 left keeps reporting 12
    task.update(3);
    EXPECT_EQ(task.timeRemaining(), 12);
    EXPECT_FALSE(task.isExpired());

    Task untimed;
    untimed.accept();
    untimed.pickUp();
    untimed.update(100);
    EXPECT_EQ(untimed.timeElapsed, 0);
    // Without a limit the remaining time is infinite, so comparisons with a warning threshold fail
    // by themselves. isinf() also accepts minus infinity, hence the check of the sign.
    EXPECT_TRUE(std::isinf(untimed.timeRemaining()) && untimed.timeRemaining() > 0);
    EXPECT_FALSE(untimed.isExpired());
}

// The order is the entry for the destination reached, then the task's own reward, then the item's
// value, then 0. A rule applies when its value is present, not when it is nonzero, so an explicit
// 0 ends the search.
TEST(Task, ResolveRewardTakesTheFirstRuleThatApplies) {
    auto item = std::make_shared<game::item::Item>();
    item->value = 8;
    const auto park = placeNamed("park");
    struct Row {
        const char* name;
        bool withItem;
        std::optional<double> reward;
        std::optional<int> byTo;
        bool delivered;
        int expected;
    };
    const Row rows[] = {
        {"entry 0 at the destination", true, 10, 0, true, 0},  // no fallback past a 0 entry
        {"entry ignored before delivery", true, 10, 3, false, 10},
        {"reward 0 over the item's value", true, 0, std::nullopt, true, 0},
        {"fraction cut toward zero", false, 7.9, std::nullopt, true, 7},
        {"item value", true, std::nullopt, std::nullopt, true, 8},
        {"none", false, std::nullopt, std::nullopt, true, 0},
    };
    for (const Row& row : rows) {
        Task task;
        if (row.withItem) task.item = item;
        task.reward = row.reward;
        if (row.byTo) task.rewardsByTo.set("park", *row.byTo);
        // Needed before the delivery, since deliverAt() does nothing on an Idle task and activeTo
        // would stay null.
        task.accept();
        if (row.delivered) task.deliverAt(park);
        EXPECT_EQ(task.resolveReward(), row.expected) << row.name;
    }
}

// The first task is delivered at the beach, which has no lines of its own, and gets the general
// ones. The second is delivered at the park and gets the park's. Lines are shared pointers, so
// equality here means the very same line object.
TEST(Task, CompleteLinesFallBackToTheGeneralLines) {
    Task task;
    auto general = std::make_shared<game::dialogue::DialogueLine>("a", "general");
    auto atPark = std::make_shared<game::dialogue::DialogueLine>("b", "park");
    task.completeLinesByTo.set("park", {atPark});
    EXPECT_TRUE(task.resolveCompleteLines().empty());  // no destination yet, no general lines
    task.completeLines = {general};
    task.accept();
    task.deliverAt(placeNamed("beach"));
    ASSERT_EQ(task.resolveCompleteLines().size(), 1u);
    EXPECT_EQ(task.resolveCompleteLines()[0], general);
    Task atFountain;
    atFountain.completeLinesByTo.set("park", {atPark});
    atFountain.accept();
    atFountain.deliverAt(placeNamed("park"));
    EXPECT_EQ(atFountain.resolveCompleteLines(), Task::Lines{atPark});
}

// The answer depends on the type alone and is true even for a delivered task. A caller counting
// what is being carried must check the state as well.
TEST(Task, ConsumesCarryByKindWhateverTheState) {
    for (TaskType type : {TaskType::Delivery, TaskType::Find, TaskType::Photo, TaskType::Escort}) {
        Task task;
        task.type = type;
        task.state = TaskState::Delivered;
        EXPECT_EQ(task.consumesCarry(), type == TaskType::Delivery || type == TaskType::Escort)
            << toString(type);
    }
}

}  // namespace
