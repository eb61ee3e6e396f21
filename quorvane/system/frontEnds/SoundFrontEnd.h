#pragma once

namespace quorvane::system::frontEnds {

// Least declaration of what the game object calls of the sound service; its own work replaces it.
class SoundFrontEnd {
public:
    virtual ~SoundFrontEnd() = default;
    virtual void update(double /*elapsed*/) {}
    // Without force, persistent sounds and music are kept.
    virtual void destroy(bool /*forceDestroy*/ = false) {}
    virtual void onFocus() {}
    virtual void onFocusLost() {}
};

}  // namespace quorvane::system::frontEnds
