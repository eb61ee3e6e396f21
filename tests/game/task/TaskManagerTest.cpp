/*
 * Drives a task manager through whole errands on a small model and checks which tasks are on
 * offer, when they advance and which events they queue. The fixture's build() must come first,
 * since it fills the model and loads the tasks that task(i) returns in table order. Tests call
 * accept() on the task directly, then move the errand on by passing player positions or elapsed
 * seconds to the manager. Those calls leave event names in the bus queue, and drain() empties it,
 * so a check covers what happened since the last drain.
 */
#include "TaskWorld.h"

namespace {

using game::task::TaskManager;
using game::task::TaskState;
using Names = std::vector<std::string>;

class TaskRules : public game::testbed::TaskWorld {};

// The limit is inclusive and measured in a straight line, not per axis: 11.3 both ways is about
// 15.98 px and near, while 11.32 both ways is about 16.01 and not. The base point (5, 5) shows
// that the difference between the points counts, not their coordinates.
TEST(TaskManagerNear, SixteenPixelsIsStillNear) {
    const std::tuple<double, double, bool> rows[] = {
        {16, 0, true}, {16.01, 0, false}, {0, -16, true}, {11.3, 11.3, true}, {11.32, 11.32, false}};
    for (const auto& [dx, dy, near] : rows)
        EXPECT_EQ(TaskManager::isNear(5, 5, 5 + dx, 5 + dy), near) << dx << "," << dy;
}

TEST_F(TaskRules, AGiverOffersOneErrandAtATime) {
    build(R"([
        {"id": "a", "type": "find", "giverLocationId": "home", "toIds": ["park"]},
        {"id": "b", "type": "find", "giverLocationId": "home", "toIds": ["beach"]}
    ])");
    // The giver's position is the character's, not the place's.
    actors->actors.find("ann")->get()->x = 5;
    // Ann now stands at (5, -10), so the player at (5, 6) is exactly 16 px away and still reaches
    // her.
    actors->actors.find("ann")->get()->y = -10;
    EXPECT_EQ(manager->getIdleTaskNearGiver(5, 6), task(0));
    EXPECT_EQ(manager->getIdleTaskNearGiver(-12, 0), nullptr);  // 17 px from ann, 12 from the place
    task(0)->accept();
    EXPECT_FALSE(manager->canActivate(*task(1)));
    // The player stands right on ann and still gets nothing: "a" is no longer idle, and "b" has to
    // wait while its giver has an errand under way.
    EXPECT_EQ(manager->getIdleTaskNearGiver(5, -10), nullptr);
    // A find task has no pick-up step, so coming near the park takes it straight from Accepted to
    // Delivered and frees the giver for "b".
    manager->updateProximity(200, 0);
    EXPECT_EQ(task(0)->state, TaskState::Delivered);
    EXPECT_TRUE(manager->canActivate(*task(1)));
}

TEST_F(TaskRules, CarryCountsOnlyDeliveriesAndEscortsInProgress) {
    build(R"([
        {"id": "d1", "giverLocationId": "home", "itemId": "bread", "fromId": "shop", "toIds": ["park"]},
        {"id": "e1", "type": "escort", "giverLocationId": "shop", "fromId": "shop", "toIds": ["park"]},
        {"id": "f1", "type": "find", "giverLocationId": "park", "toIds": ["beach"]}
    ])");
    EXPECT_EQ(manager->maxCarried(), 1);
    // An accepted find task takes no carry slot, so the single slot is still free afterwards.
    task(2)->accept();
    EXPECT_FALSE(manager->isCarryFull());
    // The slot is taken on acceptance, before the bread is fetched from the shop.
    task(0)->accept();
    EXPECT_EQ(manager->countCarried(), 1);
    EXPECT_TRUE(manager->isCarryFull());
    store->restore(0, {"half"});  // 0.5 adds nothing
    EXPECT_TRUE(manager->isCarryFull());
    // The bonuses are summed before the fraction is dropped: 1 + 1 + 0.5 gives 2.5, and so 2
    // slots.
    store->restore(0, {"bag", "half"});
    EXPECT_EQ(manager->maxCarried(), 2);
    EXPECT_FALSE(manager->isCarryFull());
    task(1)->accept();
    EXPECT_TRUE(manager->isCarryFull());
}

// A precursor must be delivered, not just accepted, and an id that matches no task keeps its
// dependant locked. A blocker works the other way round: it withdraws the other task from the
// moment it is accepted.
TEST_F(TaskRules, PrecursorsAndBlockers) {
    build(R"([
        {"id": "first", "type": "find", "giverLocationId": "home", "toIds": ["park"]},
        {"id": "next", "type": "find", "giverLocationId": "shop", "precursorId": "first", "toIds": ["park"]},
        {"id": "never", "type": "find", "giverLocationId": "shop", "precursorId": "nope", "toIds": ["park"]},
        {"id": "left", "type": "find", "giverLocationId": "beach", "blockedByTasks": ["right"], "toIds": ["park"]},
        {"id": "right", "type": "find", "giverLocationId": "pier", "blockedByTasks": ["left"], "toIds": ["park"]}
    ])");
    EXPECT_FALSE(manager->canActivate(*task(1)));
    EXPECT_FALSE(manager->canActivate(*task(2)));
    task(0)->accept();
    EXPECT_FALSE(manager->canActivate(*task(1)));
    // A null destination is enough here, because the precursor rule looks at the state and not at
    // where the task ended.
    task(0)->deliverAt(nullptr);
    EXPECT_TRUE(manager->canActivate(*task(1)));
    // "left" and "right" block each other, yet both can be on offer while neither has been taken.
    // An idle blocker blocks nothing.
    EXPECT_TRUE(manager->canActivate(*task(3)));
    task(4)->accept();
    EXPECT_FALSE(manager->canActivate(*task(3)));
    task(4)->deliverAt(nullptr);
    EXPECT_FALSE(manager->canActivate(*task(3)));  // stays withdrawn
}

// A day lasts 300 seconds and its evening starts at 150, so 150 is the first evening and 450 the
// second. The hours in availableAt limit when a task is offered; after that they hold back photos
// but not deliveries.
TEST_F(TaskRules, EveningTasksAdvanceNextMorningButPhotosOnlyInTheEvening) {
    build(R"([
        {"id": "d", "giverLocationId": "home", "itemId": "bread", "fromId": "shop", "toIds": ["park"],
         "availableAt": ["Evening"]},
        {"id": "p", "type": "photo", "giverLocationId": "shop", "toIds": ["beach"], "availableAt": ["Evening"]}
    ])");
    EXPECT_FALSE(manager->canActivate(*task(0)));
    clock->setTime(150);
    EXPECT_TRUE(manager->canActivate(*task(0)));
    task(0)->accept();
    task(1)->accept();
    clock->setTime(300);  // next morning
    // The shop and the park need separate calls, one to pick up and one to deliver. Both succeed
    // in the morning although the task is an evening one.
    manager->updateProximity(100, 0);
    manager->updateProximity(200, 0);
    EXPECT_EQ(task(0)->state, TaskState::Delivered);
    EXPECT_EQ(drain(), (Names{"TaskPickedUp", "TaskDelivered"}));
    // The player is right at the beach, so the time of day is what rules the photo out. The
    // refused snap must leave no event behind either.
    EXPECT_EQ(manager->findPhotoTask(300, 0), nullptr);
    EXPECT_FALSE(manager->tryPhotoSnap(300, 0));
    EXPECT_TRUE(drain().empty());
    clock->setTime(450);
    EXPECT_FALSE(manager->tryPhotoSnap(250, 0));  // away from the target
    // 316 is exactly 16 px from the beach at 300, the farthest point from which the snap still
    // counts.
    EXPECT_TRUE(manager->tryPhotoSnap(316, 0));
    EXPECT_EQ(task(1)->activeTo->id, "beach");
    EXPECT_EQ(drain(), Names{"TaskDelivered"});
}

// One call moves a task by at most one step, even where its source and a destination are both in
// reach. Among several destinations in reach the order of toIds decides, not the distance.
TEST_F(TaskRules, PickUpAndDeliveryNeverInOneCallAndTheFirstDestinationWins) {
    build(R"([
        {"id": "d", "giverLocationId": "home", "itemId": "bread", "fromId": "beach", "toIds": ["pier", "beach"]},
        {"id": "f", "type": "find", "giverLocationId": "home", "toIds": ["pier", "beach"],
         "conversation": {"complete": {"beach": {"reward": 3}, "pier": {"reward": 9}}}}
    ])");
    task(0)->accept();
    task(1)->accept();
    manager->updateProximity(308, 0);  // 8 px from both beach and pier
    EXPECT_EQ(task(0)->state, TaskState::PickedUp);
    EXPECT_EQ(task(1)->activeTo->id, "pier");
    // The reward follows the destination reached: 9 from the pier's entry rather than 3 from the
    // beach's.
    EXPECT_EQ(task(1)->resolveReward(), 9);
    EXPECT_EQ(drain(), (Names{"TaskPickedUp", "TaskDelivered"}));
    // The same position again now delivers "d", since it entered this call already picked up.
    manager->updateProximity(308, 0);
    EXPECT_EQ(task(0)->activeTo->id, "pier");
    EXPECT_EQ(manager->primaryDestination(*task(0))->id, "pier");
    EXPECT_EQ(drain(), Names{"TaskDelivered"});
}

// Player and follower must both be within 16 px of one destination. The test sets escortX by hand
// to place the follower apart from the player.
TEST_F(TaskRules, AnEscortIsDeliveredOnlyWithTheFollowerNearTheSameDestination) {
    build(R"([
        {"id": "e", "type": "escort", "giverLocationId": "home", "fromId": "shop", "toIds": ["beach", "pier"]}
    ])");
    const auto walk = task(0);
    walk->accept();
    manager->updateProximity(100, 0);
    EXPECT_EQ(walk->state, TaskState::PickedUp);
    // The follower starts out at the shop, where the pick-up took place.
    EXPECT_EQ(walk->escortX, 100);
    EXPECT_TRUE(manager->isLocationActorEscorting("shop"));
    EXPECT_EQ(drain(), Names{"TaskPickedUp"});
    walk->escortX = 280;  // 20 px behind the beach
    manager->updateProximity(300, 0);
    EXPECT_EQ(walk->state, TaskState::PickedUp);
    // The follower is near the pier, but only the first destination near the player counts.
    walk->escortX = 320;
    manager->updateProximity(308, 0);
    EXPECT_EQ(walk->state, TaskState::PickedUp);
    walk->escortX = 290;
    manager->updateProximity(300, 0);
    EXPECT_EQ(walk->state, TaskState::Delivered);
    EXPECT_EQ(walk->activeTo->id, "beach");
    // Once the walk is delivered, the shop's actor no longer counts as away on an escort.
    EXPECT_FALSE(manager->isLocationActorEscorting("shop"));
    EXPECT_EQ(drain(), Names{"TaskDelivered"});
}

// With a limit of 30 the warning comes when 10 seconds are left. The steps reach 19.5, 20, 25 and
// 30 elapsed: silence, a warning, silence, expiry. The second round proves that expiry and a new
// pick-up also reset the warning flag.
TEST_F(TaskRules, TimersWarnOnceExpireAndWarnAgainAfterTheNextPickUp) {
    build(R"([
        {"id": "t", "giverLocationId": "home", "itemId": "bread", "fromId": "shop", "toIds": ["beach"], "timeLimit": 30}
    ])");
    const auto run = task(0);
    run->accept();
    manager->updateProximity(100, 0);
    // Drops the event of the first pick-up, so that both rounds start with an empty queue.
    drain();
    for (int round = 0; round < 2; ++round) {
        manager->updateTimers(19.5);
        EXPECT_TRUE(drain().empty()) << round;
        manager->updateTimers(0.5);
        EXPECT_EQ(drain(), Names{"TaskTimerWarned"}) << round;
        manager->updateTimers(5);
        EXPECT_TRUE(drain().empty()) << round;
        manager->updateTimers(5);
        EXPECT_EQ(drain(), Names{"TaskExpired"}) << round;
        EXPECT_EQ(run->state, TaskState::Accepted);
        EXPECT_EQ(run->timeElapsed, 0);
        // Expiry put the task back to Accepted, so the player has to visit the shop again before
        // the countdown restarts.
        manager->updateProximity(100, 0);
        EXPECT_EQ(drain(), Names{"TaskPickedUp"}) << round;
    }
}

TEST_F(TaskRules, ShortLimitsWarnOrExpireInTheirFirstUpdate) {
    build(R"([
        {"id": "ten", "giverLocationId": "home", "itemId": "bread", "fromId": "shop", "toIds": ["beach"], "timeLimit": 10},
        {"id": "dt", "giverLocationId": "park", "itemId": "bread", "fromId": "shop", "toIds": ["beach"], "timeLimit": 0.01}
    ])");
    task(0)->accept();
    task(1)->accept();
    manager->updateProximity(100, 0);
    EXPECT_EQ(drain(), (Names{"TaskPickedUp", "TaskPickedUp"}));
    // One frame is about 0.0167 s. It leaves "ten" with less than 10 seconds, so it warns at once,
    // and it outlasts the 0.01 limit of "dt".
    manager->updateTimers(1.0 / 60);
    // Expired in that update, so not also warned.
    EXPECT_EQ(drain(), (Names{"TaskTimerWarned", "TaskExpired"}));
    EXPECT_TRUE(task(0)->warnPlayed);
    EXPECT_FALSE(task(1)->warnPlayed);
}

// A photo's target actor takes precedence over toIds and leads to the place where that actor is.
// An unknown actor costs a warning and falls back to the first entry of toIds; with neither, there
// is no destination and the result is null.
TEST_F(TaskRules, PhotoTargetsAndPrimaryDestinations) {
    build(R"([
        {"id": "p1", "type": "photo", "giverLocationId": "shop", "targetActorId": "ann", "toIds": ["beach"]},
        {"id": "p2", "type": "photo", "giverLocationId": "shop", "targetActorId": "ghost", "toIds": ["beach"]},
        {"id": "p3", "type": "photo", "giverLocationId": "shop"},
        {"id": "f", "type": "find", "giverLocationId": "shop", "toIds": ["park", "beach"]}
    ])");
    EXPECT_EQ(manager->photoTargetLocation(*task(0))->id, "home");
    EXPECT_TRUE(traces.take().empty());
    EXPECT_EQ(manager->primaryDestination(*task(1))->id, "beach");
    EXPECT_EQ(traces.take(), Names{"Warning: Actor with ID 'ghost' not found."});
    EXPECT_EQ(manager->primaryDestination(*task(2)), nullptr);
    EXPECT_EQ(manager->primaryDestination(*task(3))->id, "park");
    task(2)->accept();
    EXPECT_EQ(manager->findPhotoTask(0, 0), nullptr);  // no target place: can never finish
}

// Restoring sets states without queueing events. The saved id "ghost" matches no task and is
// passed over, and "u", which has no saved state, stays Idle.
TEST_F(TaskRules, ARestoredTaskIsPickedUpAgainWithAFreshCountdown) {
    build(R"([
        {"id": "t", "giverLocationId": "home", "itemId": "bread", "fromId": "shop", "toIds": ["beach"], "timeLimit": 30},
        {"id": "u", "type": "find", "giverLocationId": "park", "toIds": ["beach"]}
    ])");
    runtime::OrderedMap<std::string, TaskState> states;
    states.set("t", TaskState::Accepted);
    states.set("ghost", TaskState::Delivered);
    manager->restoreStates(states);
    EXPECT_EQ(task(0)->state, TaskState::Accepted);
    EXPECT_EQ(task(1)->state, TaskState::Idle);
    EXPECT_TRUE(drain().empty());
    manager->updateProximity(100, 0);
    EXPECT_EQ(drain(), Names{"TaskPickedUp"});
    EXPECT_EQ(task(0)->timeRemaining(), 30);
}

}  // namespace
