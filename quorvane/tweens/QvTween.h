#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/tweens/QvTweenKind.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Dynamic.h"

namespace quorvane {
class QvBasic;
class QvObject;
class QvSprite;
}  // namespace quorvane
namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::tweens {

class QvTweenManager;
namespace misc {
class NumTween;
class VarTween;
class AngleTween;
class ColorTween;
class FlickerTween;
class ShakeTween;
}  // namespace misc
namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

/// The base of every timed interpolation: counts the seconds its manager hands it, turns them into
/// the progress `scale` (stepped, eased, reversed), raises its callbacks and, at the end of a run,
/// stops, leaves its manager or runs again. A plain tween changes nothing; subclasses apply `scale`.
/// It never adds itself to a manager: the manager's factories do that after the set-up.
///
/// The global manager is a plugin, updated in every step whatever state or sub-state is open: its
/// tweens run on behind a pause until its `active` is switched off (\ref pausing).
class QvTween : public util::IQvDestroyable, public std::enable_shared_from_this<QvTween> {
public:
    /// A shared tween.
    using Ptr = std::shared_ptr<QvTween>;
    /// The tweens that run after this one, in order.
    using Chain = std::vector<Ptr>;

    /// Set by the plugin front end at start-up; tests set their own.
    static std::shared_ptr<QvTweenManager> globalManager;

    /// A tween of the options' kind, ease, callbacks and delays; the manager's factories make one.
    explicit QvTween(QvTweenOptionSet* options = nullptr,
                     const std::shared_ptr<QvTweenManager>& manager = nullptr);
    ~QvTween() override = default;
    QvTween(const QvTween&) = delete;
    QvTween& operator=(const QvTween&) = delete;

    /// Gives a set that holds "type" (written into the given set when it has none).
    static QvTweenOptionSet* resolveTweenOptions(QvTweenOptionSet* options, QvTweenOptionSet& fallback);

    /// The delays before the first run and between runs, in seconds (none: unchanged).
    QvTween& setDelays(std::optional<double> startDelay, std::optional<double> loopDelay);

    /// Whether the tween advances.
    bool set_active(bool value);
    /// The kind (QvTweenKind): once, persist, looping, ping-pong, backward; the ends of a run follow it.
    int set_type(int value);
    /// Seconds before the first run.
    double set_startDelay(double value);
    /// Seconds between runs of a repeating tween.
    double set_loopDelay(std::optional<double> value);
    /// Seconds into the current run.
    double get_time() const;
    /// How far into the current run, 0 to 1.
    double get_percent() const;
    /// Jumps to a point of the current run, 0 to 1.
    double set_percent(double value);

    /// Forgets the manager, the ease, the callbacks and the chain; the manager calls it when it drops
    /// the tween (remove, clear).
    void destroy() override;
    /// Advances the tween by elapsed seconds; its manager calls it.
    virtual void update(double elapsed);
    /// Starts the tween from the beginning, after its start delay.
    virtual QvTween& start();
    /// Called at the end of each run.
    virtual void onEnd();
    /// Whether this tween changes that object (and that field, when one is given).
    virtual bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field);

    /// Runs the tween again from the start, after its loop delay.
    void restart();
    /// The end-of-run step; the manager calls it after its pass for each tween that finished.
    void finish();
    /// Sets the values to where the run ends.
    void setVarsOnEnd();
    /// Stops the tween and takes it from its manager.
    void cancel();
    /// Cancels the tweens chained after this one.
    void cancelChain();

    /// Chains a tween to run after this one; answers this one.
    QvTween& then(const Ptr& tween) { return addChainedTween(tween); }
    /// then.
    QvTween& addChainedTween(const Ptr& tween);
    /// A pause of `delay` seconds in the chain, made on the global manager.
    QvTween& wait(double delay);
    /// Appends the list itself (no copy) when there is none yet; leaves the tweens in their managers.
    void setChain(const std::shared_ptr<Chain>& tweens);
    /// Starts the next tween of the chain; called when this one finishes.
    void processTweenChain();
    /// Hands the rest of the chain to the next tween and starts it.
    void doNextTween(const Ptr& next);

    /// Shortcuts on the global manager.
    static std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                               QvTweenOptionSet* options = nullptr,
                                               runtime::Callback<void(double)> tweenFunction = nullptr);
    /// A tween of an object's fields to new values (a Dynamic object of field names and values) over duration
    /// seconds.
    static std::shared_ptr<misc::VarTween> tween(const runtime::Dynamic& object,
                                                 const runtime::Dynamic& values, double duration = 1,
                                                 QvTweenOptionSet* options = nullptr);
    /// A tween of a sprite's angle.
    static std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<QvSprite>& sprite, double fromAngle,
                                                   double toAngle, double duration = 1,
                                                   QvTweenOptionSet* options = nullptr);
    /// A tween of a sprite's colour.
    static std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<QvSprite>& sprite, double duration,
                                                   int fromColor, int toColor,
                                                   QvTweenOptionSet* options = nullptr);
    /// Makes an object flicker for a time.
    static std::shared_ptr<misc::FlickerTween> flicker(const std::shared_ptr<QvBasic>& object,
                                                       double duration = 1, double period = 0.08,
                                                       QvTweenOptionSet* options = nullptr);
    /// Shakes a sprite for a time.
    static std::shared_ptr<misc::ShakeTween> shake(const std::shared_ptr<QvSprite>& sprite,
                                                   double intensity = 0.05, double duration = 1,
                                                   int axes = 0x11, QvTweenOptionSet* options = nullptr);
    /// Moves an object along a straight line.
    static std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<QvObject>& object,
                                                              double fromX, double fromY, double toX,
                                                              double toY, double durationOrSpeed = 1,
                                                              bool useDuration = true,
                                                              QvTweenOptionSet* options = nullptr);
    /// Moves an object along a quadratic curve.
    static std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<QvObject>& object,
                                                          double fromX, double fromY, double controlX,
                                                          double controlY, double toX, double toY,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          QvTweenOptionSet* options = nullptr);
    /// Moves an object along a cubic curve.
    static std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<QvObject>& object,
                                                            double fromX, double fromY, double aX, double aY,
                                                            double bX, double bY, double toX, double toY,
                                                            double duration = 1,
                                                            QvTweenOptionSet* options = nullptr);
    /// Moves an object around a circle.
    static std::shared_ptr<motion::CircularMotion> circularMotion(const std::shared_ptr<QvObject>& object,
                                                                  double centerX, double centerY,
                                                                  double radius, double angle, bool clockwise,
                                                                  double durationOrSpeed = 1,
                                                                  bool useDuration = true,
                                                                  QvTweenOptionSet* options = nullptr);
    /// Moves an object along straight lines through points.
    static std::shared_ptr<motion::LinearPath> linearPath(const std::shared_ptr<QvObject>& object,
                                                          const std::vector<math::QvBasePoint*>* points,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          QvTweenOptionSet* options = nullptr);
    /// Moves an object along quadratic curves through points.
    static std::shared_ptr<motion::QuadPath> quadPath(const std::shared_ptr<QvObject>& object,
                                                      const std::vector<math::QvBasePoint*>* points,
                                                      double durationOrSpeed = 1, bool useDuration = true,
                                                      QvTweenOptionSet* options = nullptr);
    /// Whether a flicker tween runs on the object.
    static bool isFlickering(QvBasic* object);
    /// Ends the object's flicker tweens.
    static void stopFlickering(QvBasic* object);
    /// Cancels the tweens of an object (of those fields, when given).
    static void cancelTweensOf(const runtime::Dynamic& object,
                               const std::vector<std::string>& fieldPaths = {});
    /// Completes the tweens of an object at once (of those fields, when given).
    static void completeTweensOf(const runtime::Dynamic& object,
                                 const std::vector<std::string>& fieldPaths = {});

    /// The manager that updates the tween.
    std::weak_ptr<QvTweenManager> manager;
    /// Whether the tween advances: set it with set_active.
    bool active = false;
    /// Seconds a run lasts.
    double duration = 0;
    /// Shapes the progress (QvEase); none: linear.
    QvEaseFunction ease;
    /// Steps a second of the progress; 0: every update.
    double framerate = 0;
    /// Told when a run starts.
    QvTweenCallback onStart;
    /// Told at every step.
    QvTweenCallback onUpdate;
    /// Told when a run ends.
    QvTweenCallback onComplete;
    /// The kind: set it with set_type.
    int type = QvTweenKind::REMOVE_AFTER_END;
    /// Whether the current run has ended.
    bool finished = false;
    /// The eased progress, 0 to 1, that subclasses apply.
    double scale = 0;
    /// Whether the run goes from the end to the start.
    bool backward = false;
    /// How many runs have ended.
    int executions = 0;
    /// Set it with set_startDelay.
    double startDelay = 0;
    /// Set it with set_loopDelay.
    double loopDelay = 0;

    double _secondsSinceStart = 0;
    double _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    /// Null and empty are distinct: null means no chain was ever set.
    std::shared_ptr<Chain> _chainedTweens;
    Ptr _nextTweenInChain;

private:
    /// Removes this tween from its manager (deactivated and destroyed), when it has one.
    void leaveManager();
};

}  // namespace quorvane::tweens
