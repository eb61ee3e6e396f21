#pragma once

#include <string_view>

namespace game::time {

// The four quarters of a day; their names are the words the task table uses.
enum class TimeOfDay { Morning = 0, Afternoon = 1, Evening = 2, Night = 3 };

constexpr std::string_view toString(TimeOfDay time) {
    switch (time) {
        case TimeOfDay::Morning:
            return "Morning";
        case TimeOfDay::Afternoon:
            return "Afternoon";
        case TimeOfDay::Evening:
            return "Evening";
        case TimeOfDay::Night:
            return "Night";
    }
    return "";
}

}  // namespace game::time
