/*
 * Steps through a list of frame indices by accumulated time and reports loops and finishes to the
 * controller. Time enters through update, which moves the position with set_curFrame; that sets
 * the matching frame index and detects the end of a one-shot animation. The public frameRate and
 * curFrame fields are paired with copies in _stored, so direct writes can be told from setter
 * calls and applied at the next update. Callbacks run in the middle of a step, so the parent and
 * the finished flag are looked at again after each one.
 */
#include "quorvane/animation/QvAnimation.h"

#include <cmath>

#include "quorvane/QvG.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/math/QvRandom.h"

namespace quorvane::animation {

// The rate also goes into _stored, so the first applyFieldWrites does not take it for a direct
// write.
QvAnimation::QvAnimation(QvAnimationController* parent, std::optional<std::string> name, FrameList frames,
                         double frameRate, bool looped, bool flipX, bool flipY)
    : QvBaseAnimation(parent, std::move(name)),
      frameRate(frameRate),
      frameDuration(frameRate > 0 ? 1.0 / frameRate : 0.0),
      looped(looped),
      flipX(flipX),
      flipY(flipY),
      frames(std::move(frames)),
      _stored{frameRate} {}

double QvAnimation::set_frameRate(double rate) {
    frameRate = rate;
    _stored.frameRate = rate;
    frameDuration = rate > 0 ? 1.0 / rate : 0.0;
    return rate;
}

int QvAnimation::get_numFrames() const { return frames ? static_cast<int>(frames->size()) : 0; }

int QvAnimation::indexAt(int position) const {
    if (position >= 0 && position < get_numFrames()) return (*frames)[static_cast<std::size_t>(position)];
    return 0;
}

double QvAnimation::getCurrentFrameDuration() const {
    double own = parent ? parent->getFrameDuration(indexAt(curFrame)) : 0;
    return own > 0 ? own : frameDuration;
}

// t counts progress in the playing direction. With 4 positions played backwards, position 3 gives
// 0 and position -1 gives 4, which is past max and finishes a one-shot animation on 0. A negative
// t picks a random position instead.
int QvAnimation::set_curFrame(int position) {
    int max = get_numFrames() - 1;
    int t = reversed ? max - position : position;
    if (t < 0) {
        curFrame = QvG::random->int_(0, max);
    } else if (looped || t <= max) {
        curFrame = position;
    } else {
        finished = true;
        curFrame = reversed ? 0 : max;
    }
    _stored.curFrame = curFrame;
    set_curIndex(indexAt(curFrame));
    // finished may also have been set by stop beforehand; this is how reset and finish get their
    // announcement.
    if (finished && parent) parent->fireFinishCallback(name);
    return position;
}

void QvAnimation::play(bool force, bool reversedPlay, int frame) {
    // Already playing this way without force: only the pause is lifted, and the start frame asked
    // for is ignored.
    if (!force && !finished && reversed == reversedPlay) {
        paused = false;
        return;
    }
    reversed = reversedPlay;
    paused = false;
    _frameTimer = 0;
    finished = frameDuration == 0;
    int max = get_numFrames() - 1;
    if (frame < 0) {
        set_curFrame(QvG::random->int_(0, max));
    } else {
        int p = frame < max ? frame : max;
        // The start frame counts from the beginning of the direction: with 5 positions played
        // backwards, frame 1 starts at position 3.
        if (reversed) p = max - p;
        set_curFrame(p);
    }
    if (finished && parent) parent->fireFinishCallback(name);
}

void QvAnimation::restart() { play(true, reversed, 0); }

void QvAnimation::reverse() {
    reversed = !reversed;
    // play does not return early here, because finished is still true.
    if (finished) play(false, reversed, 0);
}

void QvAnimation::stop() {
    finished = true;
    paused = true;
}

void QvAnimation::pause() { paused = true; }

void QvAnimation::resume() { paused = false; }

void QvAnimation::reset() {
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void QvAnimation::finish() {
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void QvAnimation::applyFieldWrites() { util::fieldWrites::apply(*this, _stored, fieldRows()); }

void QvAnimation::update(double elapsed) {
    if (!parent) return;
    // Comes before any duration is read, so a rate or position written directly already counts in
    // this update.
    applyFieldWrites();
    double own = parent->getFrameDuration(indexAt(curFrame));
    double d = own > 0 ? own : frameDuration;
    if (!(own > 0) && frameDuration == 0) return;
    if (finished || paused) return;
    _frameTimer += elapsed * timeScale;
    // A frame rate set to 0 or below while playing leaves frames that take no time; a whole pass of
    // such frames in a row ends the update instead of spinning forever.
    int idleSteps = 0;
    // Time left over carries to the next update: at 10 frames a second, 0.25 s moves two positions
    // and leaves 0.05 s. A frame whose time has just run out stays until more time arrives.
    while (_frameTimer > d) {
        _frameTimer -= d;
        idleSteps = d > 0 ? 0 : idleSteps + 1;
        int numFrames = get_numFrames();
        if (reversed) {
            // With 5 positions and loopPoint 2, backwards play runs 4, 3, 2, 4, while forwards
            // play runs 0 to 4 and then goes back to 2.
            if (looped && curFrame == loopPoint) {
                set_curFrame(numFrames - 1);
                if (parent) parent->fireLoopCallback(name);
                skipWholeLoops();
            } else {
                set_curFrame(curFrame - 1);
            }
        } else {
            if (looped && curFrame == numFrames - 1) {
                set_curFrame(loopPoint);
                if (parent) parent->fireLoopCallback(name);
                skipWholeLoops();
            } else {
                set_curFrame(curFrame + 1);
            }
        }
        // A callback may have stopped or destroyed this animation during the step.
        if (finished || !parent) break;
        if (idleSteps >= (numFrames > 1 ? numFrames : 1)) break;
        d = getCurrentFrameDuration();
    }
}

void QvAnimation::skipWholeLoops() {
    if (!parent || finished || !looped) return;
    const int numFrames = get_numFrames();
    if (loopPoint < 0 || loopPoint >= numFrames) return;
    // Only from the frame a loop starts on does one loop bring the animation back where it is.
    if (curFrame != (reversed ? numFrames - 1 : loopPoint)) return;
    double loopTime = 0;
    for (int position = loopPoint; position < numFrames; ++position) {
        const double own = parent->getFrameDuration(indexAt(position));
        loopTime += own > 0 ? own : frameDuration;
    }
    if (!(loopTime > 0) || !(_frameTimer / loopTime > MAX_LOOPS_PER_UPDATE)) return;
    // One loop and the part of one are left to step, so the frame reached is the frame stepping
    // would reach; the loops in between are not announced.
    _frameTimer = std::fmod(_frameTimer, loopTime) + loopTime;
}

void QvAnimation::destroy() {
    frames = nullptr;
    name = std::nullopt;
    QvBaseAnimation::destroy();
}

std::shared_ptr<QvBaseAnimation> QvAnimation::clone(QvAnimationController* newParent) const {
    // Only the constructor's arguments carry over; timeScale, loopPoint and reversed begin at
    // their defaults.
    return std::make_shared<QvAnimation>(newParent, name, frames, frameRate, looped, flipX, flipY);
}

}  // namespace quorvane::animation
