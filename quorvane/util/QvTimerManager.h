#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Callback.h"

namespace quorvane::util {

class QvTimer;

/// Updates its timers once per update step: first counts every timer, then runs the completion
/// step of each one that finished a loop, in list order. Empties itself before every state switch.
class QvTimerManager : public QvBasic {
    QV_OBJECT
    /// A new, empty manager that draws nothing and clears itself before every state switch; it counts
    /// its timers only while something updates it (a state or the plugin list).
    static std::shared_ptr<QvTimerManager> make();
    ~QvTimerManager() override;

    /// Appends a timer; QvTimer::start calls it. A destroyed manager takes none.
    void add(const std::shared_ptr<QvTimer>& timer);
    /// Takes the timer out by moving the last timer into its place.
    void remove(const std::shared_ptr<QvTimer>& timer);
    void update(double elapsed) override;
    /// Runs every counted-loop timer to its end at once, one completion step per loop left.
    void completeAll();
    /// Drops every timer without a callback.
    void clear();
    /// Visits the timers by index, re-reading the length, so timers appended on the way are seen.
    void forEach(const runtime::Callback<void(const std::shared_ptr<QvTimer>&)>& function);
    void destroy() override;

    /// Whether destroy has run: such a manager takes no timers, and its timers are counted no more.
    bool isDestroyed() const { return _destroyed; }

    std::vector<std::shared_ptr<QvTimer>> _timers;

protected:
    QvTimerManager();

private:
    void stopListening();

    bool _destroyed = false;
    /// The signal its clear listens to, held weakly so that a manager outliving the signal front
    /// end at exit finds it gone instead of touching a destroyed object.
    std::weak_ptr<QvSignal0> _switchSignal;
};

}  // namespace quorvane::util
