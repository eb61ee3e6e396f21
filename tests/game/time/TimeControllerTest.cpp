/*
 * Checks how a clock turns elapsed seconds into a day number, a phase, a quarter of the day and a
 * display text, and how it reports the end of a day. A day is 300 seconds long and starts at 6:00
 * AM. The report compares the current day with lastDay and consumes the difference, so asking
 * changes the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/time/DayStats.h"
#include "game/time/TimeController.h"

namespace {

using game::time::DayStats;
using game::time::TimeController;
using game::time::TimeOfDay;

// One second is 1440 / 300 = 4.8 minutes on the clock, and the text is cut down to the last full
// ten minutes. At 74.99 seconds that is 359.95 minutes past 6:00, or 11:59, shown as 11:50 AM.
TEST(TimeController, DerivedValuesAlongADay) {
    struct Row {
        double time;
        int day;
        double phase;
        TimeOfDay quarter;
        const char* text;
    };
    const Row rows[] = {
        {0, 1, 0, TimeOfDay::Morning, "6:00 AM"},
        {1, 1, 1 / 300.0, TimeOfDay::Morning, "6:00 AM"},    // 4.8 minutes give 4
        {2.1, 1, 2.1 / 300, TimeOfDay::Morning, "6:10 AM"},  // 10.08 gives 10
        {74.99, 1, 74.99 / 300, TimeOfDay::Morning, "11:50 AM"},
        {75, 1, 0.25, TimeOfDay::Afternoon, "12:00 PM"},  // a boundary belongs to the later quarter
        {150, 1, 0.5, TimeOfDay::Evening, "6:00 PM"},
        {225, 1, 0.75, TimeOfDay::Night, "12:00 AM"},
        {299, 1, 299 / 300.0, TimeOfDay::Night, "5:50 AM"},
        {300, 2, 0, TimeOfDay::Morning, "6:00 AM"},
    };
    for (const Row& row : rows) {
        TimeController clock;
        clock.update(row.time);
        EXPECT_EQ(clock.getDay(), row.day) << row.time;
        EXPECT_DOUBLE_EQ(clock.getPhase(), row.phase) << row.time;
        EXPECT_EQ(clock.getTimeOfDay(), row.quarter) << row.time;
        EXPECT_EQ(clock.getTimeString(), row.text) << row.time;
    }
    EXPECT_EQ(toString(TimeOfDay::Afternoon), "Afternoon");
}

TEST(TimeController, DayEndIsReportedOnceAtTheBoundary) {
    TimeController clock;
    clock.update(299);
    EXPECT_FALSE(clock.checkDayEnded());
    clock.update(1);
    EXPECT_TRUE(clock.checkDayEnded());
    EXPECT_EQ(clock.getDay() - 1, 1);  // what DayEnded carries
    EXPECT_FALSE(clock.checkDayEnded());
}

TEST(TimeController, AJumpOverSeveralDaysIsReportedOnce) {
    TimeController clock;
    // 650 seconds lie in day 3, so two days have ended, but there is one report and it concerns
    // day 2. Day 1 gets none.
    clock.update(650);
    EXPECT_TRUE(clock.checkDayEnded());
    EXPECT_EQ(clock.lastDay, 3);
    EXPECT_EQ(clock.getDay() - 1, 2);
    EXPECT_FALSE(clock.checkDayEnded());
}

TEST(TimeController, SetTimeReportsNoDayEndByItself) {
    TimeController clock;
    // setTime() moves lastDay along with the time. If it did not, jumping to day 2 would look like
    // a day that had just ended.
    clock.setTime(450);
    EXPECT_EQ(clock.getDay(), 2);
    EXPECT_EQ(clock.lastDay, 2);
    EXPECT_FALSE(clock.checkDayEnded());
    // Brings the clock to 599, the last whole second of day 2; one more crosses into day 3.
    clock.update(149);
    EXPECT_FALSE(clock.checkDayEnded());
    clock.update(1);
    EXPECT_TRUE(clock.checkDayEnded());
}

TEST(DayStats, ResetClearsBothCounts) {
    DayStats stats;
    stats.tasksCompleted = 2;
    stats.coinsEarned = 12;
    stats.reset();
    EXPECT_EQ(stats.tasksCompleted, 0);
    EXPECT_EQ(stats.coinsEarned, 0);
}

}  // namespace
