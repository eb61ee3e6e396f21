#pragma once

#include <map>
#include <memory>

#include "quorvane/util/IQvDestroyable.h"
#include "quorvane/util/QvPool.h"
#include "runtime/Callback.h"

namespace quorvane {
class QvObject;
}
namespace quorvane::util {
class QvTimer;
}

namespace quorvane::effects {

/// Makes an object blink: a timer of the global timer manager turns its visibility over at a fixed
/// interval for a given time, then leaves it at a chosen visibility. Flickers are pooled raw
/// objects (the pool owns them); at most one runs per object. A caller keeps the returned flicker
/// only while it runs: it goes back to the pool when it completes or stops.
class QvFlicker : public util::IQvDestroyable {
public:
    /// Called with the flicker: the completion callback after the last turn, the progress one after each.
    using Callback = runtime::Callback<void(QvFlicker*)>;
    /// The object a flicker is asked for; it is held weakly once running.
    using ObjectPtr = std::shared_ptr<QvObject>;

    /// A running flicker on an object is stopped first (forceRestart) or returned untouched. An
    /// interval of 0 or below takes the current step length.
    static QvFlicker* flicker(const ObjectPtr& object, double duration = 1, double interval = 0.04,
                              bool endVisibility = true, bool forceRestart = true,
                              Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    /// Whether a flicker runs on the object.
    static bool isFlickering(const ObjectPtr& object);
    /// Stops the object's flicker (see stop); nothing when none runs.
    static void stopFlickering(const ObjectPtr& object);

    /// Stores the values and starts a new timer; neither registers nor changes the visibility.
    void start(const ObjectPtr& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    /// Ends early: the object is left visible, whatever endVisibility says.
    void stop();
    /// Out of the registry and back to the pool.
    void release();
    /// Holds the flicker where it is: its timer stops counting, the visibility stays.
    void pause();
    /// Lets a paused flicker count on.
    void resume();
    /// Drops the object, the timer and both callbacks; the pool calls it when the flicker comes back.
    void destroy() override;
    /// One turn, the timer's callback: flips the visibility and calls the progress callback; after the
    /// last turn sets endVisibility, calls the completion callback and goes back to the pool.
    void flickerProgress(const std::shared_ptr<util::QvTimer>& timer);

    /// Not owned: a flicker whose object is gone releases itself at its next turn.
    std::weak_ptr<QvObject> object;
    /// The visibility the object is left with when the flicker completes.
    bool endVisibility = false;
    /// The global manager's timer of one loop per turn.
    std::shared_ptr<util::QvTimer> timer;
    /// Called once when the flicker completes; not when it is stopped.
    Callback completionCallback;
    /// Called after every turn, the last one included.
    Callback progressCallback;
    /// How long the flicker runs, in seconds: duration / interval turns, cut to a whole number (none
    /// at all, and it runs without end).
    double duration = 0;
    /// Seconds between turns.
    double interval = 0;

    /// Spare flickers, newest first; made on first use and kept for the whole process.
    static util::QvPool<QvFlicker>& _pool();
    /// The running flicker of each object.
    static std::map<std::weak_ptr<QvObject>, QvFlicker*, std::owner_less<>>& _boundObjects();
};

}  // namespace quorvane::effects
