#pragma once

namespace game::time {

// What the player achieved on the current day, for the end-of-day summary.
class DayStats {
public:
    int tasksCompleted = 0;
    int coinsEarned = 0;

    DayStats() = default;

    void reset() {
        tasksCompleted = 0;
        coinsEarned = 0;
    }
};

}  // namespace game::time
