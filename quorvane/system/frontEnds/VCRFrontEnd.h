#pragma once

namespace quorvane::system::frontEnds {

/// The replay controls: freeze the game and advance it one frame at a time. No recording or
/// playback is driven from here.
class VCRFrontEnd {
public:
    /// Shows the system cursor unless the mouse already uses it; idempotent.
    void pause();
    /// Hides the system cursor again unless the mouse uses it; idempotent.
    void resume();

    bool paused = false;
    bool stepRequested = false;
};

}  // namespace quorvane::system::frontEnds
