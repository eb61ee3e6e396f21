#pragma once

#include <memory>

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace quorvane::util {

class QvTimerManager;

/// Counts game time down in loops of `time` seconds, `loops` times over (0: without end), and
/// calls onComplete. Its manager counts every timer of a step before any callback runs.
///
/// The global manager is a plugin, updated in every step whatever state or sub-state is open: its
/// timers run on behind a pause until its `active` is switched off (\ref pausing).
class QvTimer : public IQvDestroyable, public std::enable_shared_from_this<QvTimer> {
public:
    /// Called with the timer after each update step in which it ended one or more loops.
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

    /// Seconds left in the current loop.
    double get_timeLeft() const { return time - _timeCounter; }
    /// Seconds counted in the current loop.
    double get_elapsedTime() const { return _timeCounter; }
    /// Loops still to run; negative for an endless timer (loops 0).
    int get_loopsLeft() const { return loops - _loopsCounter; }
    /// Loops ended since the last start.
    int get_elapsedLoops() const { return _loopsCounter; }
    /// How much of the current loop has passed, 0 to 1; 0 for a time of 0.
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

    /// The manager that counts the timer, held weakly so that no timer keeps a manager alive.
    std::weak_ptr<QvTimerManager> manager;
    /// Seconds per loop.
    double time = 0;
    /// How many loops to run; 0 runs without end.
    int loops = 0;
    /// Whether the timer is counting: set by start, cleared by cancel and once the last loop has ended.
    bool active = false;
    /// Set when the last loop has been counted, and by cancel; a finished timer counts no more.
    bool finished = false;
    /// What runs after each step in which a loop ended; null runs nothing.
    Callback onComplete;
    double _timeCounter = 0;
    int _loopsCounter = 0;
    bool _inManager = false;

protected:
    /// A stopped timer for the manager (the global one when none), which it joins on its first start.
    /// Timers are shared: make one with make.
    explicit QvTimer(const std::shared_ptr<QvTimerManager>& manager);

private:
    friend class QvTimerManager;

    std::shared_ptr<QvTimerManager> liveManager() const;

    /// Changes on every start, reset and cancel, so the manager can tell that a timer it counted
    /// was restarted or cancelled before its completion step.
    unsigned _generation = 0;
};

}  // namespace quorvane::util
