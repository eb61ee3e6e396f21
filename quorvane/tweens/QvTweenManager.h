#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

namespace quorvane::tweens {

/// Owns a list of tweens and advances them: every active tween is updated first, then the
/// end-of-run step of those that finished in that pass runs, in the order they finished. Makes
/// tweens of each kind, and finds, cancels and completes the tweens acting on an object. Empties
/// itself before every state switch. Removal swaps the last tween in, so the order is not kept.
class QvTweenManager : public QvBasic {
    QV_OBJECT
    using TweenFunction = runtime::Callback<void(const QvTween::Ptr&)>;

    static std::shared_ptr<QvTweenManager> make();
    ~QvTweenManager() override;

    /// Appends the tween (no test for one already listed) and starts it when asked.
    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<T>& tween, bool start = false) {
        addTween(tween, start);
        return tween;
    }
    /// Deactivates the tween, destroys it unless told not to, and takes out its first entry.
    QvTween::Ptr remove(const QvTween::Ptr& tween, bool destroy = true);
    void update(double elapsed) override;
    /// Deactivates and destroys every listed tween, then empties the list; nothing completes.
    void clear();
    /// Drives every active tween that does not repeat to its end; each finishes at the next update.
    void completeAll();
    void forEach(const TweenFunction& function);
    /// Leaves the state-switch signal; the listed tweens stay as they are.
    void destroy() override;

    /// The walks over the tweens of an object go from the last tween to the first. A path is a field
    /// name or a dotted path ("scale.x"); a path whose leading parts reach no object matches nothing.
    void forEachTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths,
                         const TweenFunction& function);
    void cancelTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    void completeTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    bool containsTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    bool isFlickering(QvBasic* object);
    void stopFlickering(QvBasic* object);
    /// Called by an object's destroy: in every manager, cancels each tween of the object, and the
    /// chained followers that cancelling starts on it, so none runs on what destroy releases.
    static void cancelTweensOfDestroyed(QvBasic* object);

    /// Factories: make the tween with this manager, set it up (which starts it) and add it.
    std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                        QvTweenOptionSet* options = nullptr,
                                        runtime::Callback<void(double)> tweenFunction = nullptr);
    std::shared_ptr<misc::VarTween> tween(const runtime::Dynamic& object, const runtime::Dynamic& values,
                                          double duration = 1, QvTweenOptionSet* options = nullptr);

    std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<QvSprite>& sprite, double fromAngle,
                                            double toAngle, double duration = 1,
                                            QvTweenOptionSet* options = nullptr);
    std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<QvSprite>& sprite, double duration,
                                            util::QvColor fromColor, util::QvColor toColor,
                                            QvTweenOptionSet* options = nullptr);
    std::shared_ptr<misc::FlickerTween> flicker(const std::shared_ptr<QvBasic>& object, double duration = 1,
                                                double period = 0.08, QvTweenOptionSet* options = nullptr);
    std::shared_ptr<misc::ShakeTween> shake(const std::shared_ptr<QvSprite>& sprite, double intensity = 0.05,
                                            double duration = 1, util::QvAxes axes = util::QvAxes::XY,
                                            QvTweenOptionSet* options = nullptr);
    std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                       double fromY, double toX, double toY,
                                                       double durationOrSpeed = 1, bool useDuration = true,
                                                       QvTweenOptionSet* options = nullptr);
    std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                   double fromY, double controlX, double controlY, double toX,
                                                   double toY, double durationOrSpeed = 1,
                                                   bool useDuration = true,
                                                   QvTweenOptionSet* options = nullptr);
    std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                     double fromY, double aX, double aY, double bX, double bY,
                                                     double toX, double toY, double duration = 1,
                                                     QvTweenOptionSet* options = nullptr);
    std::shared_ptr<motion::CircularMotion> circularMotion(const std::shared_ptr<QvObject>& object,
                                                           double centerX, double centerY, double radius,
                                                           double angle, bool clockwise,
                                                           double durationOrSpeed = 1,
                                                           bool useDuration = true,
                                                           QvTweenOptionSet* options = nullptr);
    /// The points are copied by value; the list and its points stay the caller's.
    std::shared_ptr<motion::LinearPath> linearPath(const std::shared_ptr<QvObject>& object,
                                                   const std::vector<math::QvBasePoint*>* points,
                                                   double durationOrSpeed = 1, bool useDuration = true,
                                                   QvTweenOptionSet* options = nullptr);
    std::shared_ptr<motion::QuadPath> quadPath(const std::shared_ptr<QvObject>& object,
                                               const std::vector<math::QvBasePoint*>* points,
                                               double durationOrSpeed = 1, bool useDuration = true,
                                               QvTweenOptionSet* options = nullptr);

    std::vector<QvTween::Ptr> _tweens;

protected:
    QvTweenManager();

private:
    void addTween(const QvTween::Ptr& tween, bool start);
    void cancelEveryTweenOf(const runtime::Dynamic& object);
    /// Every manager that exists, in the order made.
    static std::vector<QvTweenManager*>& live();
    void stopListening();
    static void completeTween(QvTween& tween);

    /// Held weakly, so that a manager outliving the signal front end at exit finds it gone.
    std::weak_ptr<util::QvSignal0> _switchSignal;
    /// The manager the factories hand their tweens.
    std::weak_ptr<QvTweenManager> _self;
};

}  // namespace quorvane::tweens
