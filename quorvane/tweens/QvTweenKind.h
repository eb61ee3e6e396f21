#pragma once

namespace quorvane::tweens {

/// The values of a tween's type: one end-of-run kind, optionally with the REVERSED flag.
struct QvTweenKind {
    /// Stops at the end and stays with its manager, to be started again.
    static constexpr int KEEP_AFTER_END = 1;
    /// Starts again from the beginning at each end.
    static constexpr int REPEAT = 2;
    /// Runs back and forth for ever.
    static constexpr int ALTERNATE = 4;
    /// Runs once and leaves its manager (the default).
    static constexpr int REMOVE_AFTER_END = 8;
    /// Runs from the end to the start; added to one of the others.
    static constexpr int REVERSED = 16;
};

}  // namespace quorvane::tweens
