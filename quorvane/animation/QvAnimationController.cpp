/*
 * Keeps a sprite's named animations, at most one of them current, and turns their positions into
 * frames on the sprite. update passes scaled time to the current animation or, without one, passes
 * the sprite's angle to the prerotated animation. Changes of the shown frame go through
 * set_frameIndex, which sets the sprite's frame, records the index and then tells the listeners.
 * Choosing a frame by name or at random drops the current animation, which would otherwise replace
 * that frame as it plays on. Animations point back to the controller by a plain pointer, which
 * must be cleared before the controller goes.
 */
#include "quorvane/animation/QvAnimationController.h"

#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvPrerotatedAnimation.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal3.h"
#include "runtime/Std.h"

namespace quorvane::animation {

namespace {
std::string text(const std::optional<std::string>& name) { return name ? *name : "null"; }
std::string quotedAnimName(const std::optional<std::string>& name) { return "\"" + text(name) + "\""; }
}  // namespace

QvAnimationController::QvAnimationController(QvSprite* sprite) : _sprite(sprite) {}

QvAnimationController::~QvAnimationController() {
    // Animations handed out may outlive the controller: they must not reach back into it.
    if (_animations)
        for (auto& entry : *_animations)
            if (entry.second && entry.second->parent == this) entry.second->parent = nullptr;
    // The current animation may have come through set_curAnim without being in the registry, so it
    // is handled by itself. The parent check leaves alone an animation that belongs to another
    // controller.
    if (_curAnim && _curAnim->parent == this) _curAnim->parent = nullptr;
    if (_prerotated && _prerotated->parent == this) _prerotated->parent = nullptr;
}

// A misspelt name or an animation without frames is a game maker's mistake.
void QvAnimationController::warn(const std::string& message) const { QvG::log->warnAlways(message); }

void QvAnimationController::applyFieldWrites() {
    util::fieldWrites::apply(*this, _stored, fieldRows());
    // Looked up after the controller's own writes are applied, so it is the animation those writes
    // leave current.
    if (_curAnim) _curAnim->applyFieldWrites();
}

void QvAnimationController::update(double elapsed) {
    applyFieldWrites();
    if (_curAnim) {
        // The animation multiplies by its own timeScale as well: 0.1 s with a controller scale of
        // 2, an engine scale of 1 and an animation scale of 0.5 advances it by 0.1 s.
        _curAnim->update(elapsed * (timeScale * QvG::animationTimeScale));
    } else if (_prerotated && _sprite) {
        _prerotated->set_angle(_sprite->angle);
    }
}

QvAnimationController* QvAnimationController::copyFrom(QvAnimationController& other) {
    destroyAnimations();
    if (other._animations) {
        // Walk a snapshot: adding to this registry never touches the other's, but the other may be this.
        auto entries = other.getAnimationList();
        for (const auto& anim : entries) {
            if (!anim || !anim->name) continue;
            // add checks the indices against this sprite's frame count, so a sprite with fewer
            // frames gets shortened lists. A list that needs no shortening stays shared with the
            // other controller. loopPoint and timeScale are not carried over.
            add(*anim->name, anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY);
        }
    }
    if (other._prerotated) createPrerotated();
    if (other._curAnim && other._curAnim->name) play(other._curAnim->name);
    // Comes after play, which has just shown the animation's first position, so that the other's
    // frame is the one left on the sprite.
    set_frameIndex(other.frameIndex);
    return this;
}

void QvAnimationController::createPrerotated(QvAnimationController* controller) {
    // The animations go first because update turns to the prerotated one only when there is no
    // current animation.
    clearAnimations();
    clearPrerotated();
    QvAnimationController* c = controller ? controller : this;
    // The given controller supplies the parent and the baked angle step, while the starting angle
    // comes from this sprite. Both sprites must be set, since they are read directly.
    _prerotated = std::make_shared<QvPrerotatedAnimation>(c, c->_sprite->bakedRotationAngle);
    _prerotated->set_angle(_sprite->angle);
}

void QvAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void QvAnimationController::destroy() {
    onFrameChange.destroy();
    onFinish.destroy();
    onLoop.destroy();
    clearAnimations();
    _prerotated = util::QvDestroyUtil::destroy(_prerotated);
    // Without a sprite, get_numFrames gives 0 and set_frameIndex returns the old index, so later
    // calls have nothing to show.
    _sprite = nullptr;
    callback = nullptr;
    finishCallback = nullptr;
    _animations = nullptr;
    _prerotated = nullptr;
}

double QvAnimationController::getFrameDuration(int index) const {
    // A result of 0 means the frame has no duration of its own, and the animation then uses its
    // frameDuration.
    if (!_sprite || !_sprite->frames) return 0;
    const auto& list = _sprite->frames->frames;
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    const auto& frame = list[static_cast<std::size_t>(index)];
    return frame ? frame->duration : 0;
}

void QvAnimationController::clearPrerotated() { _prerotated = util::QvDestroyUtil::destroy(_prerotated); }

// The registry is made by the first add: most sprites never have an animation, and an empty one
// costs each of them a heap block.
void QvAnimationController::clearAnimations() {
    if (_animations) {
        // Each animation is destroyed, not just released, because others may still hold it; it
        // then has no frames and no name.
        for (auto& entry : *_animations)
            if (entry.second) entry.second->destroy();
    }
    _animations = nullptr;
    _curAnim = nullptr;
}

void QvAnimationController::add(const std::string& name, FrameList frames, double frameRate, bool looped,
                                bool flipX, bool flipY) {
    int numFrames = get_numFrames();
    if (numFrames == 0) {
        warn("Could not create animation: " + quotedAnimName(name) + ", this sprite has no frames");
        return;
    }
    // A list whose indices all fit is held as given, so the caller's later appends reach the
    // animation without passing the check below.
    FrameList list = frames ? frames : std::make_shared<std::vector<int>>();
    bool removed = false;
    // Runs from the back so that erasing does not shift entries still to be checked. With 4
    // frames, the list 0, 5, 1, 4 loses 4 and then 5, leaving 0, 1.
    for (std::size_t i = list->size(); i-- > 0;) {
        if ((*list)[i] >= numFrames) {
            // The first removal switches to a copy, which keeps the caller's list as it was.
            if (!removed) list = std::make_shared<std::vector<int>>(*list);
            removed = true;
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (list->empty()) {
        warn("Could not create animation: " + quotedAnimName(name) + ", no valid frames were given");
        return;
    }
    if (!_animations) _animations = std::make_shared<Registry>();
    _animations->set(name, std::make_shared<QvAnimation>(this, name, list, frameRate, looped, flipX, flipY));
    if (removed)
        warn("Could not add frames above " + runtime::Std::intText(numFrames - 1) +
             " to animation: " + quotedAnimName(name));
}

void QvAnimationController::remove(const std::string& name) {
    auto anim = getByName(name);
    if (!anim) return;
    // The local pointer keeps the animation alive after the registry lets go of it, for destroy
    // and for the comparison with the current one.
    _animations->remove(name);
    anim->destroy();
    if (_curAnim == anim) _curAnim = nullptr;
}

void QvAnimationController::play(const Name& name, bool force, bool reversed, int frame) {
    // No name stops and drops the current animation, then ends in the warning below, which prints
    // "null". An unknown name only warns and leaves the current animation playing.
    if (!name) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
    }
    auto next = name ? getByName(*name) : nullptr;
    if (!next) {
        warn("No animation called " + quotedAnimName(name));
        return;
    }
    bool oldFlipX = false;
    bool oldFlipY = false;
    // The old flips stay false when nothing was current or the same name is played again, so
    // replaying a flipped animation marks the sprite dirty once more.
    if (_curAnim && _curAnim->name != name) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        // Stopping marks the old animation finished, so a later play of it starts over even
        // without force.
        _curAnim->stop();
    }
    // Must come before play, because an animation shows its frames through the controller only
    // while it is the current one.
    _curAnim = next;
    _curAnim->play(force, reversed, frame);
    if (_sprite && (_curAnim->flipX != oldFlipX || _curAnim->flipY != oldFlipY)) _sprite->dirty = true;
}

// Reset and finish both announce a finish to the listeners, even when the animation had ended
// before.
void QvAnimationController::reset() {
    if (_curAnim) _curAnim->reset();
}
void QvAnimationController::finish() {
    if (_curAnim) _curAnim->finish();
}
void QvAnimationController::stop() {
    if (_curAnim) _curAnim->stop();
}
void QvAnimationController::pause() {
    if (_curAnim) _curAnim->pause();
}
void QvAnimationController::resume() {
    if (_curAnim) _curAnim->resume();
}
void QvAnimationController::reverse() {
    if (_curAnim) _curAnim->reverse();
}

std::shared_ptr<QvAnimation> QvAnimationController::getByName(const std::string& name) const {
    if (!_animations) return nullptr;
    const auto* found = _animations->find(name);
    return found ? *found : nullptr;
}

void QvAnimationController::randomFrame() {
    // Dropped first, so the next update cannot replace the random frame, and the callback reports
    // no animation name.
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    set_frameIndex(QvG::random->int_(0, get_numFrames() - 1));
}

void QvAnimationController::fireCallback() {
    // Nobody listens: skip copying the name, so frame changes allocate nothing.
    if (!callback && (!onFrameChange.made() || onFrameChange->handlers.empty())) return;
    Name name = _curAnim ? _curAnim->name : Name();
    // With a current animation the number is the position in its list: at position 2 of the list
    // 7, 8, 9 listeners get 2 along with frame index 9. Without one, both are the frame index.
    int number = _curAnim ? _curAnim->curFrame : frameIndex;
    if (callback) callback(name, number, frameIndex);
    if (onFrameChange.made()) onFrameChange->dispatch(name, number, frameIndex);
}

void QvAnimationController::fireFinishCallback(const Name& name) {
    // The single callback runs before the signal's handlers, the same order as in fireCallback.
    if (finishCallback) finishCallback(name);
    if (onFinish.made()) onFinish->dispatch(name);
}

void QvAnimationController::fireLoopCallback(const Name& name) {
    if (onLoop.made()) onLoop->dispatch(name);
}

// Returns the index in effect, which may differ from the one asked for: with 10 frames, 23 wraps
// to 3, while a negative index becomes 0. Without frames the old index stays. Setting the index
// already shown still notifies the listeners.
int QvAnimationController::set_frameIndex(int index) {
    if (!_sprite || !_sprite->frames) return frameIndex;
    int numFrames = get_numFrames();
    if (numFrames <= 0) return frameIndex;
    if (index < 0) {
        warn("frameIndex must be a positive number, got " + runtime::Std::intText(index) +
             ", using 0, instead");
        index = 0;
    } else if (index >= numFrames) {
        int wrapped = index % numFrames;
        warn("frameIndex must be less than " + runtime::Std::intText(numFrames) + ", got " +
             runtime::Std::intText(index) + ", wrapping to " + runtime::Std::intText(wrapped) + ", instead");
        index = wrapped;
    }
    _sprite->set_frame(_sprite->frames->frames[static_cast<std::size_t>(index)]);
    frameIndex = index;
    // Recorded along with the field so that applyFieldWrites does not take it for a direct write,
    // and before the callback so that listeners find both in step.
    _stored.frameIndex = index;
    fireCallback();
    return frameIndex;
}

QvAnimationController::Name QvAnimationController::get_frameName() const {
    if (!_sprite || !_sprite->frame) return std::nullopt;
    return _sprite->frame->name;
}

QvAnimationController::Name QvAnimationController::set_frameName(const Name& frameName) {
    if (!frameName || !_sprite || !_sprite->frames) return frameName;
    auto frame = _sprite->frames->getByName(*frameName);
    // An unknown name leaves the current animation playing; the name given is returned either way.
    if (!frame) return frameName;
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    set_frameIndex(getFrameIndex(frame.get()));
    return frameName;
}

QvAnimationController::Name QvAnimationController::get_name() const {
    return _curAnim ? _curAnim->name : Name();
}

// Returns the value given even when play found no such animation.
QvAnimationController::Name QvAnimationController::set_name(const Name& value) {
    play(value);
    return value;
}

// The list is a snapshot that shares the animations, so the registry may change while a caller
// walks it.
std::vector<std::shared_ptr<QvAnimation>> QvAnimationController::getAnimationList() const {
    std::vector<std::shared_ptr<QvAnimation>> list;
    if (_animations)
        for (const auto& entry : *_animations) list.push_back(entry.second);
    return list;
}

std::vector<std::string> QvAnimationController::getNameList() const {
    return _animations ? _animations->keys() : std::vector<std::string>();
}

bool QvAnimationController::exists(const std::string& name) const {
    return _animations && _animations->contains(name);
}

void QvAnimationController::rename(const std::string& oldName, const std::string& newName) {
    auto anim = getByName(oldName);
    if (!anim) {
        warn("No animation called " + quotedAnimName(oldName));
        return;
    }
    // Needed because the steps below would otherwise store the animation and then remove it under
    // the same name.
    if (oldName == newName) return;
    _animations->set(newName, anim);
    anim->name = newName;
    _animations->remove(oldName);
}

std::shared_ptr<QvAnimation> QvAnimationController::set_curAnim(
    const std::shared_ptr<QvAnimation>& animation) {
    // Assigning the animation that is already current does not restart it. Null stops the old one
    // and leaves none current.
    if (animation != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (animation) animation->play();
    }
    _curAnim = animation;
    return animation;
}

bool QvAnimationController::get_paused() const { return _curAnim && _curAnim->paused; }

bool QvAnimationController::set_paused(bool value) {
    if (_curAnim) {
        if (value)
            _curAnim->pause();
        else
            _curAnim->paused = false;
    }
    return value;
}

// No current animation counts as finished, though get_paused answers false for it.
bool QvAnimationController::get_finished() const { return !_curAnim || _curAnim->finished; }

bool QvAnimationController::set_finished(bool value) {
    // Only true has an effect: it moves the animation to its last position. Writing false does not
    // start it again.
    if (value && _curAnim) _curAnim->finish();
    return value;
}

int QvAnimationController::get_numFrames() const { return _sprite ? _sprite->get_numFrames() : 0; }

// Compares by identity, so an equal frame held elsewhere is not found. The search is linear, and
// -1 means the frame is not in the collection or there is no collection.
int QvAnimationController::getFrameIndex(const graphics::frames::QvFrame* frame) const {
    if (!_sprite || !_sprite->frames) return -1;
    const auto& list = _sprite->frames->frames;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == frame) return static_cast<int>(i);
    return -1;
}

}  // namespace quorvane::animation
