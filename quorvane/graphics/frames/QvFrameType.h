#pragma once

namespace quorvane::graphics::frames {

/// The kinds of frame: an ordinary one, and one with no pixels that draws nothing (1 is never used).
struct QvFrameType {
    static constexpr int PLAIN_FRAME = 0;
    static constexpr int EMPTY_FRAME = 2;
};

}  // namespace quorvane::graphics::frames
