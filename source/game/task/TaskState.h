/*
 * Defines the stages of a task, in rising order from Idle to Delivered, with a printable name for
 * each; a value outside the enum yields an empty string.
 */
#pragma once

#include <string_view>

namespace game::task {

// A task's progress; Delivered is final.
enum class TaskState { Idle = 0, Accepted = 1, PickedUp = 2, Delivered = 3 };

constexpr std::string_view toString(TaskState state) {
    switch (state) {
        case TaskState::Idle:
            return "Idle";
        case TaskState::Accepted:
            return "Accepted";
        case TaskState::PickedUp:
            return "PickedUp";
        case TaskState::Delivered:
            return "Delivered";
    }
    return "";
}

}  // namespace game::task
