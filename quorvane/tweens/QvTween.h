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
class QvTween : public util::IQvDestroyable, public std::enable_shared_from_this<QvTween> {
public:
    using Ptr = std::shared_ptr<QvTween>;
    using Chain = std::vector<Ptr>;

    /// Set by the plugin front end at start-up; tests set their own.
    static std::shared_ptr<QvTweenManager> globalManager;

    explicit QvTween(QvTweenOptionSet* options = nullptr,
                     const std::shared_ptr<QvTweenManager>& manager = nullptr);
    ~QvTween() override = default;
    QvTween(const QvTween&) = delete;
    QvTween& operator=(const QvTween&) = delete;

    /// Gives a set that holds "type" (written into the given set when it has none).
    static QvTweenOptionSet* resolveTweenOptions(QvTweenOptionSet* options, QvTweenOptionSet& fallback);

    QvTween& setDelays(std::optional<double> startDelay, std::optional<double> loopDelay);

    bool set_active(bool value);
    int set_type(int value);
    double set_startDelay(double value);
    double set_loopDelay(std::optional<double> value);
    double get_time() const;
    double get_percent() const;
    double set_percent(double value);

    void destroy() override;
    virtual void update(double elapsed);
    virtual QvTween& start();
    virtual void onEnd();
    /// Whether this tween changes that object (and that field, when one is given).
    virtual bool isTweenOf(const runtime::Dynamic& object, const std::optional<std::string>& field);

    void restart();
    /// The end-of-run step; the manager calls it after its pass for each tween that finished.
    void finish();
    void setVarsOnEnd();
    void cancel();
    void cancelChain();

    QvTween& then(const Ptr& tween) { return addChainedTween(tween); }
    QvTween& addChainedTween(const Ptr& tween);
    /// A pause of `delay` seconds in the chain, made on the global manager.
    QvTween& wait(double delay);
    /// Appends the list itself (no copy) when there is none yet; leaves the tweens in their managers.
    void setChain(const std::shared_ptr<Chain>& tweens);
    void processTweenChain();
    void doNextTween(const Ptr& next);

    /// Shortcuts on the global manager.
    static std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                               QvTweenOptionSet* options = nullptr,
                                               runtime::Callback<void(double)> tweenFunction = nullptr);
    static std::shared_ptr<misc::VarTween> tween(const runtime::Dynamic& object,
                                                 const runtime::Dynamic& values, double duration = 1,
                                                 QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<QvSprite>& sprite, double fromAngle,
                                                   double toAngle, double duration = 1,
                                                   QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<QvSprite>& sprite, double duration,
                                                   int fromColor, int toColor,
                                                   QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<misc::FlickerTween> flicker(const std::shared_ptr<QvBasic>& object,
                                                       double duration = 1, double period = 0.08,
                                                       QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<misc::ShakeTween> shake(const std::shared_ptr<QvSprite>& sprite,
                                                   double intensity = 0.05, double duration = 1,
                                                   int axes = 0x11, QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<QvObject>& object,
                                                              double fromX, double fromY, double toX,
                                                              double toY, double durationOrSpeed = 1,
                                                              bool useDuration = true,
                                                              QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<QvObject>& object,
                                                          double fromX, double fromY, double controlX,
                                                          double controlY, double toX, double toY,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<QvObject>& object,
                                                            double fromX, double fromY, double aX, double aY,
                                                            double bX, double bY, double toX, double toY,
                                                            double duration = 1,
                                                            QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::CircularMotion> circularMotion(const std::shared_ptr<QvObject>& object,
                                                                  double centerX, double centerY,
                                                                  double radius, double angle, bool clockwise,
                                                                  double durationOrSpeed = 1,
                                                                  bool useDuration = true,
                                                                  QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::LinearPath> linearPath(const std::shared_ptr<QvObject>& object,
                                                          const std::vector<math::QvBasePoint*>* points,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          QvTweenOptionSet* options = nullptr);
    static std::shared_ptr<motion::QuadPath> quadPath(const std::shared_ptr<QvObject>& object,
                                                      const std::vector<math::QvBasePoint*>* points,
                                                      double durationOrSpeed = 1, bool useDuration = true,
                                                      QvTweenOptionSet* options = nullptr);
    static bool isFlickering(QvBasic* object);
    static void stopFlickering(QvBasic* object);
    static void cancelTweensOf(const runtime::Dynamic& object,
                               const std::vector<std::string>& fieldPaths = {});
    static void completeTweensOf(const runtime::Dynamic& object,
                                 const std::vector<std::string>& fieldPaths = {});

    std::weak_ptr<QvTweenManager> manager;
    bool active = false;
    double duration = 0;
    QvEaseFunction ease;
    double framerate = 0;
    QvTweenCallback onStart;
    QvTweenCallback onUpdate;
    QvTweenCallback onComplete;
    int type = QvTweenKind::REMOVE_AFTER_END;
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int executions = 0;
    double startDelay = 0;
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
