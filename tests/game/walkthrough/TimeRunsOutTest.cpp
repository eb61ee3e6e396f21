#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HudWatch.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/Notice.h"

namespace game::testbed {

namespace {

// "Story Time" taken and carried, then left to run out beside the library: the countdown reads by
// the arrow all along, and when the time is up a notice says so, holds, floats up and goes.
TEST_F(Walkthrough, ATaskThatRunsOutOfTimeSaysSo) {
    writeSave(record(0, {{"intro", "Delivered"}}, 80));
    HudWatch watch(driver);
    ASSERT_TRUE(continueGame());
    ASSERT_TRUE(walkTo(driver, "library"));
    ASSERT_TRUE(interact(nullptr));
    ASSERT_TRUE(driver.runUntil([this] { return taskState("school_books") == TaskState::PickedUp; }, 1))
        << driver.describe();
    const std::string notice = "Time's up: Story Time";
    auto shown = [&] {
        for (const std::string& text : driver.textsOnScreen())
            if (text == notice) return true;
        return false;
    };
    // Off toward the clinic, where no pick-up place is near, to let the time run out.
    ASSERT_TRUE(walkTo(driver, "clinic"));
    EXPECT_FALSE(shown());
    std::shared_ptr<task::Task> task;
    for (const auto& t : driver.world()->taskManager->tasks)
        if (t->id == "school_books") task = t;
    ASSERT_NE(task, nullptr);
    driver.stride = 30;
    ASSERT_TRUE(driver.runUntil([&] { return task->timeRemaining() <= 3; }, 46)) << driver.describe();
    driver.stride = 4;
    ASSERT_TRUE(driver.runUntil(shown, 4)) << driver.describe();
    EXPECT_EQ(task->state, TaskState::Accepted);
    const int expiredAt = driver.steps();
    ASSERT_TRUE(driver.runUntil([&] { return !shown(); }, 3)) << driver.describe();
    const double lasted = (driver.steps() - expiredAt) / 60.0;
    EXPECT_GE(lasted, ui::Notice::HOLD + ui::Notice::FLOAT_DURATION - 0.1);
    EXPECT_LE(lasted, ui::Notice::HOLD + ui::Notice::FLOAT_DURATION + 0.2);
    EXPECT_GT(watch.seen[notice], 5) << "the notice was not judged standing";
    EXPECT_GT(watch.seen["0:40"], 0) << "no countdown by the arrow";
    EXPECT_GT(watch.seen["0:05"], 0) << "no red countdown";
}

}  // namespace

}  // namespace game::testbed
