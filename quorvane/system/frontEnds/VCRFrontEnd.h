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

    /// While true the game object skips its frames (no step, no draw) unless a step is asked for or a state
    /// switch is pending; written through pause and resume.
    bool paused = false;
    /// Set to let one frame run while paused; the game object clears it as it runs that frame.
    bool stepRequested = false;
};

}  // namespace quorvane::system::frontEnds
