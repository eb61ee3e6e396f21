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
    using Callback = runtime::Callback<void(QvFlicker*)>;
    using ObjectPtr = std::shared_ptr<QvObject>;

    /// A running flicker on an object is stopped first (forceRestart) or returned untouched. An
    /// interval of 0 or below takes the current step length.
    static QvFlicker* flicker(const ObjectPtr& object, double duration = 1, double interval = 0.04,
                              bool endVisibility = true, bool forceRestart = true,
                              Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    static bool isFlickering(const ObjectPtr& object);
    static void stopFlickering(const ObjectPtr& object);

    /// Stores the values and starts a new timer; neither registers nor changes the visibility.
    void start(const ObjectPtr& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    /// Ends early: the object is left visible, whatever endVisibility says.
    void stop();
    /// Out of the registry and back to the pool.
    void release();
    void pause();
    void resume();
    void destroy() override;
    void flickerProgress(const std::shared_ptr<util::QvTimer>& timer);

    /// Not owned: a flicker whose object is gone releases itself at its next turn.
    std::weak_ptr<QvObject> object;
    bool endVisibility = false;
    std::shared_ptr<util::QvTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    /// Spare flickers, newest first; made on first use and kept for the whole process.
    static util::QvPool<QvFlicker>& _pool();
    /// The running flicker of each object.
    static std::map<std::weak_ptr<QvObject>, QvFlicker*, std::owner_less<>>& _boundObjects();
};

}  // namespace quorvane::effects
