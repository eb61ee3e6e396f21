#pragma once

namespace quorvane::input {

/// The status of an input cell: a bare integer, so cells, replay records and callers store the number
/// itself. Asking for INPUT_RELEASED also holds while just released, INPUT_PRESSED while just pressed.
using QvInputStatus = int;

inline constexpr QvInputStatus INPUT_JUST_RELEASED = -1;
inline constexpr QvInputStatus INPUT_RELEASED = 0;
inline constexpr QvInputStatus INPUT_PRESSED = 1;
inline constexpr QvInputStatus INPUT_JUST_PRESSED = 2;

}  // namespace quorvane::input
