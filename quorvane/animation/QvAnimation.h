#pragma once

#include <memory>
#include <vector>

#include "quorvane/animation/QvBaseAnimation.h"
#include "quorvane/util/QvFieldWrites.h"

namespace quorvane::animation {

/// A list of indices into the sprite's frames played at a frame rate, once or looping back to a loop
/// point, forwards or backwards. Each frame it moves to is shown through the controller while it is
/// the controller's current animation. It never looks at the sprite itself.
class QvAnimation : public QvBaseAnimation {
public:
    /// The frame index of each position, shared: an append through the controller reaches every holder.
    using FrameList = std::shared_ptr<std::vector<int>>;

    /// Loops an update steps through frame by frame and announces; whole loops beyond that (a frame
    /// rate far above the update rate) are passed over at once, so an update always ends.
    static constexpr int MAX_LOOPS_PER_UPDATE = 64;

    /// The frame list is held, not copied: whoever else holds it sees appends.
    QvAnimation(QvAnimationController* parent, std::optional<std::string> name, FrameList frames,
                double frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

    /// Frames a second; frameDuration becomes its inverse, or 0 for a rate of 0 or less, which holds the
    /// animation on every frame without a duration of its own.
    double set_frameRate(double rate);
    /// Frames a second, as set.
    double get_frameRate() const { return frameRate; }
    /// The number of positions in the frame list; 0 without one.
    int get_numFrames() const;
    /// The frame's own duration when above 0, else frameDuration.
    double getCurrentFrameDuration() const;
    /// Returns the position given, not the one stored.
    int set_curFrame(int position);
    /// The position shown in the frame list (not the frame index).
    int get_curFrame() const { return curFrame; }

    /// A negative start frame picks a random one.
    void play(bool force = false, bool reversed = false, int frame = 0);
    /// Plays again from the first position of its direction, even while playing.
    void restart();
    /// Turns the direction; a finished animation then plays again from the start of the new direction.
    void reverse();
    /// Stops where it is: finished and paused.
    void stop();
    /// Holds the animation on its frame; resume goes on from there.
    void pause();
    /// Lets a paused animation go on; a finished one stays finished.
    void resume();
    /// Stops at the first position of its direction and announces the finish.
    void reset();
    /// Stops at the last position of its direction and announces the finish.
    void finish();

    /// Advances by elapsed × timeScale seconds, position by position, going back to loopPoint and
    /// announcing each loop, or finishing; a paused or finished animation stays.
    void update(double elapsed) override;
    /// Puts a frameRate or curFrame written directly through its setter, as if it had been called
    /// with the written value; update calls it first.
    void applyFieldWrites();
    /// Whether applyFieldWrites would find nothing written.
    bool untouched() const;
    /// Drops the frame list and the name and forgets the controller.
    void destroy() override;
    /// Shares the frame list; the copy starts finished and paused on position 0.
    std::shared_ptr<QvBaseAnimation> clone(QvAnimationController* newParent) const override;

    /// Frames a second; a rate written here is put through set_frameRate (which keeps frameDuration
    /// in step) at the next update.
    double frameRate;
    /// The position shown; a position written here is put through set_curFrame (which shows the
    /// frame) at the next update or draw of the sprite.
    int curFrame = 0;
    /// Seconds a frame without a duration of its own is shown: 1 / frameRate, or 0.
    double frameDuration;
    /// Whether it has ended or was stopped; true until played.
    bool finished = true;
    /// Whether it is held; true until played.
    bool paused = true;
    /// Goes back to loopPoint after the last position instead of finishing.
    bool looped;
    /// The position a looped animation goes back to; played backwards, the position after which it
    /// wraps to the last.
    int loopPoint = 0;
    /// Plays from the last position to the first.
    bool reversed = false;
    /// The sprite shows the frames mirrored left to right while this is the current animation.
    bool flipX;
    /// The sprite shows the frames upside down while this is the current animation.
    bool flipY;
    /// The frame index of each position; null after destroy.
    FrameList frames;
    /// Multiplies the time the animation advances by, on top of the controller's and the engine's.
    double timeScale = 1.0;
    double _frameTimer = 0;
    /// frameRate and curFrame as their setters left them: see applyFieldWrites.
    struct Stored {
        double frameRate = 0;  ///< as set_frameRate stored it
        int curFrame = 0;      ///< as set_curFrame stored it
    };
    Stored _stored;
    /// The fields applyFieldWrites gives their setters' effect.
    static constexpr auto fieldRows() {
        using R = util::fieldWrites::Rows<QvAnimation, Stored>;
        return std::tuple{
            R::row("frameRate", &QvAnimation::frameRate, &Stored::frameRate, &QvAnimation::set_frameRate),
            R::row("curFrame", &QvAnimation::curFrame, &Stored::curFrame, &QvAnimation::set_curFrame),
        };
    }

private:
    /// The frame index shown at a position: the list entry, or 0 outside the list.
    int indexAt(int position) const;
    /// Called right after a loop wrapped: drops the whole loops past MAX_LOOPS_PER_UPDATE from the timer.
    void skipWholeLoops();
};

// After the class: its rows' type is known only there.
inline bool QvAnimation::untouched() const {
    return util::fieldWrites::untouched(*this, _stored, fieldRows());
}

}  // namespace quorvane::animation
