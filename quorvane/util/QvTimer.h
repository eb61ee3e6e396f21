#pragma once

#include <memory>

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane::util {

class QvTimerManager;

/// Counts game time down in loops of `time` seconds, `loops` times over (0: without end), and
/// calls onComplete. Its manager counts every timer of a step before any callback runs.
class QvTimer : public IQvDestroyable, public std::enable_shared_from_this<QvTimer> {
public:
    using Callback = runtime::Callback<void(const std::shared_ptr<QvTimer>&)>;

    /// The manager that timers made without one join. Set when the plugin front end is made.
    static std::shared_ptr<QvTimerManager> globalManager;
    /// Loops one update counts one by one; more than these are counted at once.
    static constexpr int MAX_STEPPED_LOOPS = 1000;

    /// A timer on the given manager, or on the global manager when none is given.
    static std::shared_ptr<QvTimer> make(const std::shared_ptr<QvTimerManager>& manager = nullptr);

    /// Starts (or restarts) the timer; negative time and loops count as their absolute values.
    std::shared_ptr<QvTimer> start(double time = 1, Callback onComplete = nullptr, int loops = 1);
    /// Restarts with a new time (a negative or missing one keeps the current), callback and loops.
    std::shared_ptr<QvTimer> reset(double newTime = -1);
    /// Stops the timer without a callback and takes it out of its manager.
    void cancel();
    /// The counting step; never calls back.
    void update(double elapsed);
    /// The completion step, run by the manager after it has counted every timer.
    void onLoopFinished();
    /// Drops the callback only; the timer keeps counting.
    void destroy() override;

    /// A one-loop timer on the global manager.
    static std::shared_ptr<QvTimer> wait(double time, runtime::Callback<void()> callback);
    /// A timer on the global manager whose callback gets the number of loops done.
    static std::shared_ptr<QvTimer> loop(double time, runtime::Callback<void(int)> callback, int loops);

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int get_loopsLeft() const { return loops - _loopsCounter; }
    int get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

    std::weak_ptr<QvTimerManager> manager;
    double time = 0;
    int loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;
    double _timeCounter = 0;
    int _loopsCounter = 0;
    bool _inManager = false;

protected:
    explicit QvTimer(const std::shared_ptr<QvTimerManager>& manager);

private:
    friend class QvTimerManager;

    std::shared_ptr<QvTimerManager> liveManager() const;

    /// Changes on every start, reset and cancel, so the manager can tell that a timer it counted
    /// was restarted or cancelled before its completion step.
    unsigned _generation = 0;
};

}  // namespace quorvane::util
