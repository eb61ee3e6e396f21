/*
 * Runs the clock and life cycle shared by the tweens: a delay, a timed run that yields scale, then
 * an end, a repeat or a hand-over to a chained tween. start() resets the clock, update() advances
 * it and turns time into scale, and finish() acts on the type once update() has set finished.
 * executions decides which delay applies, startDelay before the first completed run and loopDelay
 * after it. A tween holds its manager weakly, so the manager may go first. The static functions at
 * the end pass their work to the global manager.
 */
#include "quorvane/tweens/QvTween.h"

#include <cmath>
#include <utility>

#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/tweens/misc/AngleTween.h"
#include "quorvane/tweens/misc/ColorTween.h"
#include "quorvane/tweens/misc/FlickerTween.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "quorvane/tweens/misc/ShakeTween.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/tweens/motion/Motion.h"
#include "quorvane/tweens/motion/PathMotions.h"
#include "runtime/Error.h"

// The one instance of the ease callback that QvTweenOptionSet.h declares.
template class runtime::Callback<double(double)>;

namespace quorvane::tweens {

// Must be set before the static factories or wait() are used, since global() throws without it.
// The constructor does not throw; it leaves the tween without a manager.
std::shared_ptr<QvTweenManager> QvTween::globalManager;

namespace {
// The larger of 0 and d, with NaN kept as NaN.
double atLeastZero(double d) { return d < 0 ? 0 : d; }

QvTweenManager& global() {
    if (!QvTween::globalManager) throw runtime::Error("There is no global tween manager.");
    return *QvTween::globalManager;
}

// Runs a copy, so a callback that destroys its tween does not free the function while it runs.
void raise(const QvTweenCallback& callback, QvTween& tween) {
    if (!callback) return;
    QvTweenCallback copy = callback;
    copy(tween);
}
}  // namespace

QvTween::QvTween(QvTweenOptionSet* options, const std::shared_ptr<QvTweenManager>& manager) {
    QvTweenOptionSet fallback;
    // The fallback must outlive the reads below, as options may point to it afterwards.
    options = resolveTweenOptions(options, fallback);
    set_type(*options->type);
    onStart = options->onStart;
    onUpdate = options->onUpdate;
    onComplete = options->onComplete;
    ease = options->ease;
    framerate = options->framerate.value_or(0);
    setDelays(options->startDelay, options->loopDelay);
    this->manager = manager ? manager : globalManager;
}

QvTweenOptionSet* QvTween::resolveTweenOptions(QvTweenOptionSet* options, QvTweenOptionSet& fallback) {
    if (!options) {
        fallback = QvTweenOptionSet{};
        options = &fallback;
    }
    // Writes the default into the caller's own option set, so a set reused for another tween
    // carries this type along.
    if (!options->type) options->type = QvTweenKind::REMOVE_AFTER_END;
    return options;
}

QvTween& QvTween::setDelays(std::optional<double> startDelay, std::optional<double> loopDelay) {
    set_startDelay(startDelay.value_or(0));
    set_loopDelay(loopDelay);
    return *this;
}

bool QvTween::set_active(bool value) {
    active = value;
    // A plain write to the active field skips this; only the setter picks up a restart that
    // restart() had put off.
    if (_waitingForRestart && value) start();
    return value;
}

// Keeps type and backward in step. 0 counts as REMOVE_AFTER_END, and REVERSED alone gains
// KEEP_AFTER_END, because finish() strips the REVERSED bit and needs a kind left over.
int QvTween::set_type(int value) {
    if (value == 0) {
        type = QvTweenKind::REMOVE_AFTER_END;
        backward = false;
    } else if (value == QvTweenKind::REVERSED) {
        type = QvTweenKind::KEEP_AFTER_END | QvTweenKind::REVERSED;
        backward = true;
    } else {
        type = value;
        backward = (value & QvTweenKind::REVERSED) != 0;
    }
    return type;
}

double QvTween::set_startDelay(double value) {
    // A negative delay counts as its size: -2 becomes 2.
    double v = std::fabs(value);
    // Once a run has completed, the delay in use is the loop delay, so a new startDelay must not
    // disturb it.
    if (executions == 0) _delayToUse = v;
    startDelay = v;
    return v;
}

double QvTween::set_loopDelay(std::optional<double> value) {
    double v = std::fabs(value.value_or(0));
    if (executions > 0) {
        _secondsSinceStart =
            atLeastZero(_secondsSinceStart - _delayToUse) / duration * duration + atLeastZero(v - loopDelay);
        _delayToUse = v;
    }
    loopDelay = v;
    return v;
}

// Time spent in the run itself: 0 while the delay lasts, and past duration when the last step
// overshot.
double QvTween::get_time() const { return atLeastZero(_secondsSinceStart - _delayToUse); }

double QvTween::get_percent() const { return get_time() / duration; }

// Moves the clock only; scale follows at the next update(). With a duration of 4 and a delay of 1,
// 0.5 sets the clock to 3. The value is not clamped.
double QvTween::set_percent(double value) {
    _secondsSinceStart = value * duration + _delayToUse;
    return value;
}

// Drops the callbacks and links but does not take the tween out of its manager's list; with the
// manager reset, a later leaveManager() does nothing.
void QvTween::destroy() {
    manager.reset();
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    _chainedTweens.reset();
    _nextTweenInChain.reset();
}

QvTween& QvTween::start() {
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    // executions is not reset here, so starting a completed tween again waits loopDelay, not
    // startDelay.
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    if (duration == 0) {
        active = false;
        return *this;
    }
    active = true;
    // Lets onStart fire again, once for each run of a repeating tween.
    _running = false;
    finished = false;
    return *this;
}

void QvTween::update(double elapsed) {
    double before = _secondsSinceStart;
    _secondsSinceStart = before + elapsed;
    double delay = executions > 0 ? loopDelay : startDelay;
    // During the delay scale keeps its former value and no callback is raised.
    if (delay > _secondsSinceStart) return;

    double after = _secondsSinceStart;
    if (framerate > 0) {
        // Rounds both times to the nearest frame: at 10 frames a second, 0.26 becomes 0.3. Only
        // scale and onUpdate see the rounded times; the start and the end are judged by the real
        // clock.
        before = std::floor(before * framerate + 0.5) / framerate;
        after = std::floor(_secondsSinceStart * framerate + 0.5) / framerate;
    }
    // Rounding can put the time before the delay's end, hence the floor at 0.
    scale = atLeastZero(after - delay) / duration;
    if (ease) scale = ease(scale);
    // Mirrors after easing, so a backward run is 1 - ease(p): with quadIn at 0.25 the scale is
    // 0.9375.
    if (backward) scale = 1 - scale;

    // Tested before the end, so a run that begins and ends within one step still raises onStart.
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        raise(onStart, *this);
    }
    if (_secondsSinceStart >= delay + duration) {
        finished = true;
        // Sets the exact end value, whatever the ease gives at 1. This last step raises no
        // onUpdate.
        scale = backward ? 0 : 1;
        return;
    }
    // With a framerate, steps that stay on the same rounded frame raise nothing: 0.26 and 0.33
    // both round to 0.3 at 10 frames a second.
    if (after > before) raise(onUpdate, *this);
}

void QvTween::finish() {
    // Counted before onComplete, so the callback sees this run included. The type is read after
    // the callback, which may therefore still change it.
    ++executions;
    raise(onComplete, *this);
    int kind = type & ~QvTweenKind::REVERSED;
    if (kind == QvTweenKind::KEEP_AFTER_END || kind == QvTweenKind::REMOVE_AFTER_END) {
        onEnd();
        // Drops the overshoot, so get_percent() reads 1 when the run used startDelay.
        _secondsSinceStart = duration + startDelay;
        if (kind == QvTweenKind::REMOVE_AFTER_END) leaveManager();
    } else if (kind == QvTweenKind::REPEAT || kind == QvTweenKind::ALTERNATE) {
        // Takes whole runs off the time. With a duration of 2 and a delay of 0.5, a clock at 2.6
        // leaves 0.1 into the run, a scale of 0.05 before easing.
        _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
        scale = atLeastZero(_secondsSinceStart - _delayToUse) / duration;
        if (ease && scale > 0 && scale < 1) scale = ease(scale);
        if (kind == QvTweenKind::ALTERNATE) {
            backward = !backward;
            if (backward) scale = 1 - scale;
        }
        // If onComplete cancelled the tween it is inactive by now, and restart() only notes the
        // request instead of running it again.
        restart();
    }
}

void QvTween::onEnd() {
    setVarsOnEnd();
    processTweenChain();
}

// The base tween has no target, so it matches no object.
bool QvTween::isTweenOf(const runtime::Dynamic&, const std::optional<std::string>&) { return false; }

void QvTween::restart() {
    if (active) {
        start();
    } else {
        _waitingForRestart = true;
    }
}

void QvTween::setVarsOnEnd() {
    active = false;
    _running = false;
    finished = true;
}

void QvTween::leaveManager() {
    auto owner = manager.lock();
    if (!owner) return;
    // The removal may drop the list's reference; keep this tween alive until it returns.
    if (auto self = weak_from_this().lock()) owner->remove(self);
}

// Ends the tween without onComplete, yet still starts the next chained tween through onEnd();
// cancelChain() is the way to stop the followers too. The local reference keeps the tween alive
// until both calls are done.
void QvTween::cancel() {
    auto keep = weak_from_this().lock();
    onEnd();
    leaveManager();
}

void QvTween::cancelChain() {
    auto keep = weak_from_this().lock();
    // Follows the tweens already handed over, each cancelling its own successor first.
    if (auto next = _nextTweenInChain) next->cancelChain();
    // Must come before onEnd(), which would otherwise start the next waiting tween.
    _chainedTweens.reset();
    onEnd();
    leaveManager();
}

QvTween& QvTween::addChainedTween(const Ptr& tween) {
    if (!tween) return *this;
    // Parks the tween: doNextTween() starts only inactive ones, and off its manager's list it is
    // not run before its turn.
    tween->active = false;
    tween->_running = false;
    tween->finished = true;
    if (auto owner = tween->manager.lock()) owner->remove(tween, false);
    if (!_chainedTweens) _chainedTweens = std::make_shared<Chain>();
    _chainedTweens->push_back(tween);
    return *this;
}

// The pause is a tween from 0 to 0 whose duration is the delay. It comes from the global manager
// even if this tween has another.
QvTween& QvTween::wait(double delay) { return addChainedTween(global().num(0, 0, delay)); }

void QvTween::setChain(const std::shared_ptr<Chain>& tweens) {
    if (!tweens) return;
    if (!_chainedTweens) {
        // Shares the caller's list rather than copying it, so processTweenChain() later removes
        // entries from that same list.
        _chainedTweens = tweens;
    } else {
        Chain added = *tweens;  // a copy, in case both are the same list
        _chainedTweens->insert(_chainedTweens->end(), added.begin(), added.end());
    }
}

// Starts the first waiting tween and passes it the rest. With B and C chained to A, the end of A
// starts B holding C, and the end of B starts C. The reset at the end drops only this tween's hold
// on the list.
void QvTween::processTweenChain() {
    if (!_chainedTweens || _chainedTweens->empty()) return;
    Ptr next = _chainedTweens->front();
    _chainedTweens->erase(_chainedTweens->begin());
    _nextTweenInChain = next;
    doNextTween(next);
    _chainedTweens.reset();
}

void QvTween::doNextTween(const Ptr& next) {
    // A tween already running is neither restarted nor added a second time.
    if (!next->active) {
        next->start();
        if (auto owner = manager.lock()) owner->add(next);
    }
    if (_chainedTweens) {
        if (!next->_chainedTweens) {
            next->_chainedTweens = _chainedTweens;
        } else if (next->_chainedTweens != _chainedTweens) {
            // The next tween's own followers go first, then the rest of this chain. The check
            // above matters because a vector must not insert a range of itself.
            next->_chainedTweens->insert(next->_chainedTweens->end(), _chainedTweens->begin(),
                                         _chainedTweens->end());
        }
    }
}

// Like the functions after it, throws when no global manager is set.
std::shared_ptr<misc::NumTween> QvTween::num(double fromValue, double toValue, double duration,
                                             QvTweenOptionSet* options,
                                             runtime::Callback<void(double)> tweenFunction) {
    return global().num(fromValue, toValue, duration, options, std::move(tweenFunction));
}

std::shared_ptr<misc::VarTween> QvTween::tween(const runtime::Dynamic& object, const runtime::Dynamic& values,
                                               double duration, QvTweenOptionSet* options) {
    return global().tween(object, values, duration, options);
}

std::shared_ptr<misc::AngleTween> QvTween::angle(const std::shared_ptr<QvSprite>& sprite, double fromAngle,
                                                 double toAngle, double duration, QvTweenOptionSet* options) {
    return global().angle(sprite, fromAngle, toAngle, duration, options);
}

std::shared_ptr<misc::ColorTween> QvTween::color(const std::shared_ptr<QvSprite>& sprite, double duration,
                                                 int fromColor, int toColor, QvTweenOptionSet* options) {
    return global().color(sprite, duration, fromColor, toColor, options);
}

std::shared_ptr<misc::FlickerTween> QvTween::flicker(const std::shared_ptr<QvBasic>& object, double duration,
                                                     double period, QvTweenOptionSet* options) {
    return global().flicker(object, duration, period, options);
}

std::shared_ptr<misc::ShakeTween> QvTween::shake(const std::shared_ptr<QvSprite>& sprite, double intensity,
                                                 double duration, int axes, QvTweenOptionSet* options) {
    return global().shake(sprite, intensity, duration, axes, options);
}

std::shared_ptr<motion::LinearMotion> QvTween::linearMotion(const std::shared_ptr<QvObject>& object,
                                                            double fromX, double fromY, double toX,
                                                            double toY, double durationOrSpeed,
                                                            bool useDuration, QvTweenOptionSet* options) {
    return global().linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration, options);
}

std::shared_ptr<motion::QuadMotion> QvTween::quadMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                        double fromY, double controlX, double controlY,
                                                        double toX, double toY, double durationOrSpeed,
                                                        bool useDuration, QvTweenOptionSet* options) {
    return global().quadMotion(object, fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed,
                               useDuration, options);
}

// Takes a plain duration, without the useDuration flag of the other motion and path functions
// here.
std::shared_ptr<motion::CubicMotion> QvTween::cubicMotion(const std::shared_ptr<QvObject>& object,
                                                          double fromX, double fromY, double aX, double aY,
                                                          double bX, double bY, double toX, double toY,
                                                          double duration, QvTweenOptionSet* options) {
    return global().cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration, options);
}

std::shared_ptr<motion::CircularMotion> QvTween::circularMotion(const std::shared_ptr<QvObject>& object,
                                                                double centerX, double centerY, double radius,
                                                                double angle, bool clockwise,
                                                                double durationOrSpeed, bool useDuration,
                                                                QvTweenOptionSet* options) {
    return global().circularMotion(object, centerX, centerY, radius, angle, clockwise, durationOrSpeed,
                                   useDuration, options);
}

std::shared_ptr<motion::LinearPath> QvTween::linearPath(const std::shared_ptr<QvObject>& object,
                                                        const std::vector<math::QvBasePoint*>* points,
                                                        double durationOrSpeed, bool useDuration,
                                                        QvTweenOptionSet* options) {
    return global().linearPath(object, points, durationOrSpeed, useDuration, options);
}

std::shared_ptr<motion::QuadPath> QvTween::quadPath(const std::shared_ptr<QvObject>& object,
                                                    const std::vector<math::QvBasePoint*>* points,
                                                    double durationOrSpeed, bool useDuration,
                                                    QvTweenOptionSet* options) {
    return global().quadPath(object, points, durationOrSpeed, useDuration, options);
}

// Asks the global manager alone, whichever manager a given tween was made with.
bool QvTween::isFlickering(QvBasic* object) { return global().isFlickering(object); }

void QvTween::stopFlickering(QvBasic* object) { global().stopFlickering(object); }

void QvTween::cancelTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    global().cancelTweensOf(object, fieldPaths);
}

void QvTween::completeTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    global().completeTweensOf(object, fieldPaths);
}

}  // namespace quorvane::tweens
