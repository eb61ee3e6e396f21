#pragma once

#include <string>

#include "game/time/TimeOfDay.h"

namespace game::time {

// The game's clock: real seconds played, and everything derived from them (day number, part of the
// day, time of day, the clock text, the day end). A day is 300 real seconds shown as 24 game hours
// from 6:00 AM. Only the exploring mode advances it.
class TimeController {
public:
    static constexpr double REAL_SECONDS_PER_DAY = 300.0;
    static constexpr double GAME_MINUTES_PER_REAL_SECOND = 4.8;
    static constexpr int MORNING_START_MINUTE = 360;
    static constexpr int DISPLAY_MINUTE_STEP = 10;
    static constexpr int MINUTES_PER_HOUR = 60;
    static constexpr int GAME_HOURS_PER_DAY = 24;

    // Real seconds played since the first morning, over all days.
    double time = 0;
    // The day last reported by checkDayEnded (or derived by setTime).
    int lastDay = 1;

    TimeController() = default;

    void update(double dt) { time += dt; }
    // Also moves lastDay to the time's day, so a restored time reports no day end by itself.
    void setTime(double seconds);
    int getDay() const;
    // True once each time the day number passes lastDay, however many days were jumped.
    bool checkDayEnded();
    // The part of the current day elapsed, in [0, 1).
    double getPhase() const;
    // A phase on a quarter boundary belongs to the later quarter.
    TimeOfDay getTimeOfDay() const;
    // "6:00 AM": down to the last 10-minute mark, never rounded up.
    std::string getTimeString() const;
};

}  // namespace game::time
