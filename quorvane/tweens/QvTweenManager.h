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
    /// Called with each tween of a walk.
    using TweenFunction = runtime::Callback<void(const QvTween::Ptr&)>;

    /// A new, empty manager that draws nothing and clears itself before every state switch; it runs its
    /// tweens only while something updates it (a state or the plugin list).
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
    /// Calls the function with every tween, in list order; throws for a null function when there is a tween.
    void forEach(const TweenFunction& function);
    /// Leaves the state-switch signal; the listed tweens stay as they are.
    void destroy() override;

    /// The walks over the tweens of an object go from the last tween to the first. A path is a field
    /// name or a dotted path ("scale.x"); a path whose leading parts reach no object matches nothing.
    void forEachTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths,
                         const TweenFunction& function);
    /// Cancels the object's tweens (of those fields, when given): each ends at once, starting the tween
    /// chained after it, and leaves its manager. Throws for a null object.
    void cancelTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    /// Drives the object's tweens (of those fields) that do not repeat to their end; each finishes at
    /// the next update. Throws for a null object.
    void completeTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    /// Whether a tween of this manager acts on the object (on one of those fields, when given).
    bool containsTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    /// Whether a flicker tween of this manager acts on the object.
    bool isFlickering(QvBasic* object);
    /// Cancels the object's flicker tweens in this manager, which leave it at their end visibility.
    void stopFlickering(QvBasic* object);
    /// Called by an object's destroy: in every manager, cancels each tween of the object, and the
    /// chained followers that cancelling starts on it, so none runs on what destroy releases.
    static void cancelTweensOfDestroyed(QvBasic* object);

    /// Factories: make the tween with this manager, set it up (which starts it) and add it.
    std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                        QvTweenOptionSet* options = nullptr,
                                        runtime::Callback<void(double)> tweenFunction = nullptr);
    /// A VarTween of the object's fields to the values (a record of field names or dotted paths and
    /// target numbers) over duration seconds.
    std::shared_ptr<misc::VarTween> tween(const runtime::Dynamic& object, const runtime::Dynamic& values,
                                          double duration = 1, QvTweenOptionSet* options = nullptr);

    /// An AngleTween turning the sprite from fromAngle to toAngle degrees.
    std::shared_ptr<misc::AngleTween> angle(const std::shared_ptr<QvSprite>& sprite, double fromAngle,
                                            double toAngle, double duration = 1,
                                            QvTweenOptionSet* options = nullptr);
    /// A ColorTween blending the sprite's colour and alpha from fromColor to toColor (0xAARRGGBB).
    std::shared_ptr<misc::ColorTween> color(const std::shared_ptr<QvSprite>& sprite, double duration,
                                            util::QvColor fromColor, util::QvColor toColor,
                                            QvTweenOptionSet* options = nullptr);
    /// A FlickerTween flickering the object for duration seconds, one cycle every period seconds.
    std::shared_ptr<misc::FlickerTween> flicker(const std::shared_ptr<QvBasic>& object, double duration = 1,
                                                double period = 0.08, QvTweenOptionSet* options = nullptr);
    /// A ShakeTween jittering the sprite's offset by up to intensity × its size along the axes.
    std::shared_ptr<misc::ShakeTween> shake(const std::shared_ptr<QvSprite>& sprite, double intensity = 0.05,
                                            double duration = 1, util::QvAxes axes = util::QvAxes::XY,
                                            QvTweenOptionSet* options = nullptr);
    /// A LinearMotion of the object along a straight line, in durationOrSpeed seconds or (useDuration
    /// false) at that many pixels a second.
    std::shared_ptr<motion::LinearMotion> linearMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                       double fromY, double toX, double toY,
                                                       double durationOrSpeed = 1, bool useDuration = true,
                                                       QvTweenOptionSet* options = nullptr);
    /// A QuadMotion of the object along a quadratic curve, timed as linearMotion.
    std::shared_ptr<motion::QuadMotion> quadMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                   double fromY, double controlX, double controlY, double toX,
                                                   double toY, double durationOrSpeed = 1,
                                                   bool useDuration = true,
                                                   QvTweenOptionSet* options = nullptr);
    /// A CubicMotion of the object along a cubic curve over duration seconds.
    std::shared_ptr<motion::CubicMotion> cubicMotion(const std::shared_ptr<QvObject>& object, double fromX,
                                                     double fromY, double aX, double aY, double bX, double bY,
                                                     double toX, double toY, double duration = 1,
                                                     QvTweenOptionSet* options = nullptr);
    /// A CircularMotion of the object once round a circle from the angle in degrees (90 above the
    /// centre), timed as linearMotion.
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
    /// A QuadPath of the object through the points (start, control, end, control, end…), timed as
    /// linearMotion; the points are copied, as linearPath copies them.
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
