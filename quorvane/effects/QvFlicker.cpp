/*
 * Blinks an object by toggling its visibility at each tick of a timer. flicker takes an instance
 * from a pool, starts it and records it in a map that holds one flicker per object;
 * flickerProgress then runs on every tick. The last tick, a call to stop or the loss of the object
 * ends it, and each of these removes the map entry and puts the instance back in the pool, so a
 * caller should not keep the pointer beyond that.
 */
#include "quorvane/effects/QvFlicker.h"

#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/util/QvTimer.h"
#include "runtime/Numbers.h"

namespace quorvane::effects {

util::QvPool<QvFlicker>& QvFlicker::_pool() {
    // Never torn down, so spares and running flickers stay reachable to the end of the process.
    static auto* const pool = new util::QvPool<QvFlicker>(
        util::PoolFactory<QvFlicker>::fromFunction([] { return new QvFlicker(); }));
    return *pool;
}

// Keys are weak, so a flicker does not keep its object alive, and owner_less gives them an order
// that still holds once the object is gone.
std::map<std::weak_ptr<QvObject>, QvFlicker*, std::owner_less<>>& QvFlicker::_boundObjects() {
    static auto* const bound = new std::map<std::weak_ptr<QvObject>, QvFlicker*, std::owner_less<>>();
    return *bound;
}

QvFlicker* QvFlicker::flicker(const ObjectPtr& object, double duration, double interval, bool endVisibility,
                              bool forceRestart, Callback completionCallback, Callback progressCallback) {
    auto& bound = _boundObjects();
    if (const auto it = bound.find(object); it != bound.end()) {
        // The running flicker is returned unchanged; the new times and callbacks are dropped.
        if (!forceRestart) return it->second;
        stopFlickering(object);
    }
    // start divides by the interval, so zero or less is replaced by the current frame's elapsed
    // time.
    if (interval <= 0) interval = QvG::elapsed;
    QvFlicker* flicker = _pool().get();
    flicker->start(object, duration, interval, endVisibility, std::move(completionCallback),
                   std::move(progressCallback));
    bound[object] = flicker;
    return flicker;
}

bool QvFlicker::isFlickering(const ObjectPtr& object) { return _boundObjects().contains(object); }

void QvFlicker::stopFlickering(const ObjectPtr& object) {
    auto& bound = _boundObjects();
    if (const auto it = bound.find(object); it != bound.end()) it->second->stop();
}

void QvFlicker::start(const ObjectPtr& object, double duration, double interval, bool endVisibility,
                      Callback completionCallback, Callback progressCallback) {
    this->duration = duration;
    this->interval = interval;
    this->object = object;
    this->completionCallback = std::move(completionCallback);
    this->endVisibility = endVisibility;
    this->progressCallback = std::move(progressCallback);
    timer = util::QvTimer::make()->start(interval,
                                         util::QvTimer::Callback::bind(this, &QvFlicker::flickerProgress),
                                         runtime::toInt(duration / interval));
}

// Leaves the object visible whatever endVisibility says, and does not run the completion callback.
void QvFlicker::stop() {
    if (timer) timer->cancel();
    if (const auto target = object.lock()) target->set_visible(true);
    release();
}

void QvFlicker::release() {
    auto& bound = _boundObjects();
    // Unbinds while object still holds the key, which destroy resets, and only if the entry is
    // this flicker's own.
    if (const auto it = bound.find(object); it != bound.end() && it->second == this) bound.erase(it);
    _pool().put(this);
}

void QvFlicker::pause() {
    if (timer) timer->active = false;
}

void QvFlicker::resume() {
    if (timer) timer->active = true;
}

void QvFlicker::destroy() {
    object.reset();
    timer.reset();
    completionCallback = nullptr;
    progressCallback = nullptr;
}

void QvFlicker::flickerProgress(const std::shared_ptr<util::QvTimer>& calledBy) {
    // The copy keeps the timer alive and comparable even if a callback resets the timer member.
    const std::shared_ptr<util::QvTimer> caller = calledBy;
    const auto target = object.lock();
    if (!target) {
        // The object went away mid-flicker: nothing is left to show or hide.
        if (timer) timer->cancel();
        auto& bound = _boundObjects();
        for (auto it = bound.begin(); it != bound.end(); ++it) {
            if (it->second == this) {
                bound.erase(it);
                break;
            }
        }
        _pool().put(this);
        return;
    }
    target->set_visible(!target->visible);
    if (progressCallback) progressCallback(this);
    // A progress callback that stopped or restarted this flicker has already settled it.
    if (timer != caller) return;
    if (caller->loops > 0 && caller->get_elapsedLoops() == caller->loops) {
        target->set_visible(endVisibility);
        if (completionCallback) completionCallback(this);
        // The completion callback may itself have stopped or restarted this flicker, and releasing
        // it again would put it in the pool twice or end the new run.
        if (timer == caller) release();
    }
}

}  // namespace quorvane::effects
