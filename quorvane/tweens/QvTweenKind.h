#pragma once

namespace quorvane::tweens {

/// The values of a tween's type: one end-of-run kind, optionally with the REVERSED flag.
struct QvTweenKind {
    static constexpr int KEEP_AFTER_END = 1;
    static constexpr int REPEAT = 2;
    static constexpr int ALTERNATE = 4;
    static constexpr int REMOVE_AFTER_END = 8;
    static constexpr int REVERSED = 16;
};

}  // namespace quorvane::tweens
