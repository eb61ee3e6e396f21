#include "quorvane/util/QvTimer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "quorvane/util/QvTimerManager.h"
#include "runtime/Numbers.h"

namespace quorvane::util {

std::shared_ptr<QvTimerManager> QvTimer::globalManager;

QvTimer::QvTimer(const std::shared_ptr<QvTimerManager>& manager)
    : manager(manager ? manager : globalManager) {}

std::shared_ptr<QvTimer> QvTimer::make(const std::shared_ptr<QvTimerManager>& manager) {
    return std::shared_ptr<QvTimer>(new QvTimer(manager));
}

std::shared_ptr<QvTimerManager> QvTimer::liveManager() const {
    auto m = manager.lock();
    return m && !m->isDestroyed() ? m : nullptr;
}

std::shared_ptr<QvTimer> QvTimer::start(double time, Callback onComplete, int loops) {
    auto self = shared_from_this();
    if (auto m = liveManager(); m && !_inManager) {
        m->add(self);
        _inManager = true;
    }
    this->loops = loops < 0 ? static_cast<int>(0u - static_cast<unsigned>(loops)) : loops;
    active = true;
    finished = false;
    this->time = std::fabs(time);
    this->onComplete = std::move(onComplete);
    _timeCounter = 0;
    _loopsCounter = 0;
    ++_generation;
    return self;
}

std::shared_ptr<QvTimer> QvTimer::reset(double newTime) {
    if (!(newTime >= 0)) newTime = time;
    return start(newTime, onComplete, loops);
}

void QvTimer::cancel() {
    active = false;
    finished = true;
    ++_generation;
    if (auto m = liveManager(); m && _inManager) {
        m->remove(shared_from_this());
        _inManager = false;
    }
}

void QvTimer::update(double elapsed) {
    _timeCounter += elapsed;
    // An endless timer of no length is left to the loop below, which counts one loop a step.
    if (active && !finished && _timeCounter >= time && (time > 0 || loops > 0)) {
        // Loops are counted one by one while few are due. Very many (a tiny time against a long
        // step, where subtracting the time may change nothing) are taken as one whole count, of at
        // most what the 32-bit counter can show; the time of loops beyond it stays for later steps.
        const double due = time > 0 ? std::floor(_timeCounter / time) : HUGE_VAL;
        double count = loops > 0 ? std::min(due, static_cast<double>(loops) - _loopsCounter) : due;
        count = std::min(count, static_cast<double>(INT_MAX));
        if (count > MAX_STEPPED_LOOPS) {
            _timeCounter = count < due ? _timeCounter - count * time : std::fmod(_timeCounter, time);
            _loopsCounter = runtime::wrapAdd(_loopsCounter, static_cast<int>(count));
            if (loops > 0 && _loopsCounter >= loops) finished = true;
            return;
        }
    }
    while (_timeCounter >= time && active && !finished) {
        _timeCounter -= time;
        _loopsCounter = runtime::wrapAdd(_loopsCounter, 1);
        if (loops > 0 && _loopsCounter >= loops) finished = true;
        // An endless timer of no length would loop for ever: one loop per step is enough.
        if (loops <= 0 && time <= 0) break;
    }
}

void QvTimer::onLoopFinished() {
    auto self = shared_from_this();
    if (finished) {
        active = false;
        if (auto m = liveManager(); m && _inManager) {
            m->remove(self);
            _inManager = false;
        }
    }
    // A copy, so the callback may replace or drop onComplete while it runs.
    if (Callback callback = onComplete) callback(self);
}

void QvTimer::destroy() { onComplete = nullptr; }

std::shared_ptr<QvTimer> QvTimer::wait(double time, runtime::Callback<void()> callback) {
    return make()->start(
        time,
        [callback](const std::shared_ptr<QvTimer>&) {
            if (callback) callback();
        },
        1);
}

std::shared_ptr<QvTimer> QvTimer::loop(double time, runtime::Callback<void(int)> callback, int loops) {
    return make()->start(
        time,
        [callback](const std::shared_ptr<QvTimer>& timer) {
            if (callback) callback(timer->get_elapsedLoops());
        },
        loops);
}

}  // namespace quorvane::util
