#pragma once

namespace quorvane::graphics::frames {

/// The kinds of frame: an ordinary one, and one with no pixels that draws nothing (1 is never used).
struct QvFrameType {
    static constexpr int PLAIN_FRAME = 0;  ///< Has pixels and is drawn.
    static constexpr int EMPTY_FRAME = 2;  ///< A size without pixels: kept in place, drawn as nothing.
};

}  // namespace quorvane::graphics::frames
