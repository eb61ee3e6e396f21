#pragma once

#include <string_view>

namespace game::task {

// The four kinds of task; Delivery and Escort take a carry slot.
enum class TaskType { Delivery = 0, Find = 1, Photo = 2, Escort = 3 };

constexpr std::string_view toString(TaskType type) {
    switch (type) {
        case TaskType::Delivery:
            return "Delivery";
        case TaskType::Find:
            return "Find";
        case TaskType::Photo:
            return "Photo";
        case TaskType::Escort:
            return "Escort";
    }
    return "";
}

}  // namespace game::task
