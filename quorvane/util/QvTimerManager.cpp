#include "quorvane/util/QvTimerManager.h"

#include <cmath>
#include <utility>

#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvUtilHost.h"
#include "runtime/Class.h"
#include "runtime/Error.h"

namespace quorvane::util {

const runtime::Class& QvTimerManager::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvTimerManager>("quorvane.util.QvTimerManager").parent<QvBasic>().factory().done();
    return c;
}
QV_REGISTER_CLASS(QvTimerManager)

QvTimerManager::QvTimerManager() {
    visible = false;
    std::shared_ptr<QvSignal0> preStateSwitch = utilPreStateSwitch();
    if (!preStateSwitch) return;
    _switchSignal = preStateSwitch;
    preStateSwitch->add(runtime::Callback<void()>::bind(this, &QvTimerManager::clear));
}

std::shared_ptr<QvTimerManager> QvTimerManager::make() {
    return std::shared_ptr<QvTimerManager>(new QvTimerManager());
}

// A manager that goes away without destroy must not leave its listener behind.
QvTimerManager::~QvTimerManager() { stopListening(); }

void QvTimerManager::stopListening() {
    if (auto signal = _switchSignal.lock())
        signal->remove(runtime::Callback<void()>::bind(this, &QvTimerManager::clear));
    _switchSignal.reset();
}

void QvTimerManager::add(const std::shared_ptr<QvTimer>& timer) {
    if (_destroyed) return;
    _timers.push_back(timer);
}

void QvTimerManager::remove(const std::shared_ptr<QvTimer>& timer) {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i] == timer) {
            if (i + 1 != _timers.size()) _timers[i] = std::move(_timers.back());
            _timers.pop_back();
            return;
        }
    }
}

void QvTimerManager::update(double elapsed) {
    // Timers that finished a loop in this pass, with the generation they were counted in.
    std::vector<std::pair<std::shared_ptr<QvTimer>, unsigned>> looped;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        QvTimer& timer = *_timers[i];
        if (!timer.active || timer.finished || !(timer.time >= 0)) continue;
        int before = timer._loopsCounter;
        timer.update(elapsed);
        if (timer._loopsCounter != before) looped.emplace_back(_timers[i], timer._generation);
    }
    for (std::size_t i = 0; i < looped.size(); ++i) {
        auto& [timer, generation] = looped[i];
        // Cancelled or restarted by an earlier callback of this pass: its loops no longer count.
        if (timer->_generation != generation) continue;
        timer->onLoopFinished();
    }
}

void QvTimerManager::completeAll() {
    std::vector<std::shared_ptr<QvTimer>> timers;
    for (const auto& timer : _timers) {
        if (timer->loops > 0 && timer->active) timers.push_back(timer);
    }
    for (const auto& timer : timers) {
        while (!timer->finished) {
            // A timer stopped by an earlier callback, or one whose time is no number, cannot end.
            if (!timer->active || std::isnan(timer->time)) break;
            int before = timer->_loopsCounter;
            timer->update(timer->get_timeLeft());
            // Rounding may leave the counter a hair short of the loop's end; close the loop.
            if (timer->_loopsCounter == before) {
                timer->_timeCounter = timer->time;
                timer->update(0);
            }
            timer->onLoopFinished();
        }
    }
}

void QvTimerManager::clear() {
    while (!_timers.empty()) {
        auto timer = std::move(_timers.back());
        _timers.pop_back();
        timer->_inManager = false;
    }
}

void QvTimerManager::forEach(const runtime::Callback<void(const std::shared_ptr<QvTimer>&)>& function) {
    if (_timers.empty()) return;
    if (!function) throw runtime::Error("Null Function Pointer");
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        auto timer = _timers[i];
        function(timer);
    }
}

void QvTimerManager::destroy() {
    clear();
    _destroyed = true;
    stopListening();
    QvBasic::destroy();
}

}  // namespace quorvane::util
