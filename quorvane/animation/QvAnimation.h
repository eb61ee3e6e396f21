#pragma once

#include <memory>
#include <vector>

#include "quorvane/animation/QvBaseAnimation.h"

namespace quorvane::animation {

/// A list of indices into the sprite's frames played at a frame rate, once or looping back to a loop
/// point, forwards or backwards. Each frame it moves to is shown through the controller while it is
/// the controller's current animation. It never looks at the sprite itself.
class QvAnimation : public QvBaseAnimation {
public:
    using FrameList = std::shared_ptr<std::vector<int>>;

    /// Loops an update steps through frame by frame and announces; whole loops beyond that (a frame
    /// rate far above the update rate) are passed over at once, so an update always ends.
    static constexpr int MAX_LOOPS_PER_UPDATE = 64;

    /// The frame list is held, not copied: whoever else holds it sees appends.
    QvAnimation(QvAnimationController* parent, std::optional<std::string> name, FrameList frames,
                double frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

    double set_frameRate(double rate);
    double get_frameRate() const { return frameRate; }
    int get_numFrames() const;
    /// The frame's own duration when above 0, else frameDuration.
    double getCurrentFrameDuration() const;
    /// Returns the position given, not the one stored.
    int set_curFrame(int position);
    int get_curFrame() const { return curFrame; }

    /// A negative start frame picks a random one.
    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart();
    void reverse();
    void stop();
    void pause();
    void resume();
    void reset();
    void finish();

    void update(double elapsed) override;
    void destroy() override;
    /// Shares the frame list; the copy starts finished and paused on position 0.
    std::shared_ptr<QvBaseAnimation> clone(QvAnimationController* newParent) const override;

    double frameRate;
    int curFrame = 0;
    double frameDuration;
    bool finished = true;
    bool paused = true;
    bool looped;
    int loopPoint = 0;
    bool reversed = false;
    bool flipX;
    bool flipY;
    FrameList frames;
    double timeScale = 1.0;
    double _frameTimer = 0;

private:
    /// The frame index shown at a position: the list entry, or 0 outside the list.
    int indexAt(int position) const;
    /// Called right after a loop wrapped: drops the whole loops past MAX_LOOPS_PER_UPDATE from the timer.
    void skipWholeLoops();
};

}  // namespace quorvane::animation
