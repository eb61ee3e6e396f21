/*
 * Derives day, phase and clock text from one running count of real seconds. The getters store
 * nothing and recompute from time, so they agree with one another. Only lastDay is remembered, for
 * checkDayEnded to compare with.
 */
#include "game/time/TimeController.h"

#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace game::time {

void TimeController::setTime(double seconds) {
    time = seconds;
    lastDay = getDay();
}

// Days count from 1: 299 seconds is day 1 and 300 is day 2.
int TimeController::getDay() const { return runtime::toInt(time / REAL_SECONDS_PER_DAY) + 1; }

bool TimeController::checkDayEnded() {
    const int day = getDay();
    if (day <= lastDay) return false;
    // Catches up in one step, so a jump from day 1 to day 4 reports a single day end.
    lastDay = day;
    return true;
}

// At 375 seconds one whole day is taken off, leaving 75 / 300 = 0.25, which getTimeOfDay calls
// Afternoon.
double TimeController::getPhase() const {
    const double wholeDays = static_cast<double>(runtime::toInt(time / REAL_SECONDS_PER_DAY));
    return (time - REAL_SECONDS_PER_DAY * wholeDays) / REAL_SECONDS_PER_DAY;
}

TimeOfDay TimeController::getTimeOfDay() const {
    const double phase = getPhase();
    if (phase < 0.25) return TimeOfDay::Morning;
    if (phase < 0.5) return TimeOfDay::Afternoon;
    if (phase < 0.75) return TimeOfDay::Evening;
    return TimeOfDay::Night;
}

std::string TimeController::getTimeString() const {
    // Minutes run on over all days and the hour is wrapped later. At 7 seconds, 33 minutes plus
    // 360 is 393, cut to 390: "6:30 AM".
    const int gameMinutes = runtime::toInt(time * GAME_MINUTES_PER_REAL_SECOND);
    const int shown =
        runtime::wrapAdd(gameMinutes, MORNING_START_MINUTE) / DISPLAY_MINUTE_STEP * DISPLAY_MINUTE_STEP;
    const int hour = shown / MINUTES_PER_HOUR % GAME_HOURS_PER_DAY;
    const int minute = shown % MINUTES_PER_HOUR;
    const bool pm = hour > 11;
    int figure = hour;
    if (pm && hour != 12) figure = hour - 12;
    if (!pm && hour == 0) figure = 12;
    std::string text = runtime::Std::intText(figure) + ":";
    if (minute < 10) text += "0";
    text += runtime::Std::intText(minute);
    text += pm ? " PM" : " AM";
    return text;
}

}  // namespace game::time
