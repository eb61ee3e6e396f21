/*
 * Holds a list of tweens and advances the active ones on every update, calling finish on those
 * that ended once the pass is over. Each factory builds a tween tied to this manager, sets it up
 * and then adds it to the list. Cancelling, completing and looking up tweens by object go through
 * a backward walk that asks isTweenOf of each tween, since callbacks may change the list during
 * the walk. Managers also register in a list shared by the program, so that an object being
 * destroyed can be taken out of all of them. A listener on the state switch signal empties the
 * manager; it has to be removed before the manager goes away.
 */
#include "quorvane/tweens/QvTweenManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/tweens/misc/AngleTween.h"
#include "quorvane/tweens/misc/ColorTween.h"
#include "quorvane/tweens/misc/FlickerTween.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "quorvane/tweens/misc/ShakeTween.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/tweens/motion/Motion.h"
#include "quorvane/tweens/motion/PathMotions.h"
#include "runtime/Class.h"
#include "runtime/Error.h"

namespace quorvane::tweens {

namespace {
// Finite, and a little below the largest double: passes any delay and any run.
constexpr double kCompleteSeconds = 1.79e308;

// A resolved field path: the object that holds the last part, and the name of that part.
struct Target {
    runtime::Dynamic object;
    std::string field;
};

// Resolves a path into the object holding its last part; false when a leading part reaches no object.
bool resolvePath(const runtime::Dynamic& root, std::string_view path, Target& target) {
    // For "scale.x" the loop finds the dot at 5, steps into the field "scale" and sets begin to 6,
    // which leaves "x" as the field. A path without a dot skips the loop and gives the root itself
    // with the whole path as the field. The last part is not looked up, so it need not exist.
    runtime::Dynamic current = root;
    std::size_t begin = 0;
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', begin)) {
        current = current.field(path.substr(begin, dot - begin));
        if (!current.hasFields()) return false;
        begin = dot + 1;
    }
    target.object = std::move(current);
    target.field = std::string(path.substr(begin));
    return true;
}
}  // namespace

const runtime::Class& QvTweenManager::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvTweenManager>("quorvane.tweens.QvTweenManager")
                                         .parent<QvBasic>()
                                         .factory()
                                         .done();
    return c;
}
QV_REGISTER_CLASS(QvTweenManager)

QvTweenManager::QvTweenManager() {
    set_visible(false);
    // Kept as a weak reference, so that the listener can still be removed later without the
    // manager keeping the signal alive.
    _switchSignal = QvG::signals->preStateSwitch;
    // The callback is bound to the bare this pointer. stopListening builds the same pair of object
    // and method to remove it, so the two must change together.
    QvG::signals->preStateSwitch->add(runtime::Callback<void()>::bind(this, &QvTweenManager::clear));
    live().push_back(this);
}

// Never destroyed: objects destroyed while the program's statics are torn down still look here.
std::vector<QvTweenManager*>& QvTweenManager::live() {
    static auto* managers = new std::vector<QvTweenManager*>();
    return *managers;
}

// Reaches the tweens of the object in whichever manager they run. The index is checked against the
// current size at each step, because callbacks may create or drop managers. A manager whose _self
// is unset or has expired, such as one already in its destructor, is passed over.
void QvTweenManager::cancelTweensOfDestroyed(QvBasic* object) {
    if (!object) return;
    const runtime::Dynamic target = runtime::Dynamic::borrowed(object);
    std::vector<QvTweenManager*>& managers = live();
    for (std::size_t i = 0; i < managers.size(); ++i) {
        // Held for the walk, as a cancelled tween's callback may drop the manager.
        if (std::shared_ptr<QvTweenManager> manager = managers[i]->_self.lock())
            manager->cancelEveryTweenOf(target);
    }
}

void QvTweenManager::cancelEveryTweenOf(const runtime::Dynamic& object) {
    // A cancelled tween starts its chained follower, which joins the end of the list and may be
    // of the same object: walk again until a pass cancels nothing.
    for (bool cancelled = true; cancelled;) {
        cancelled = false;
        // Walking backward suits the way remove fills a gap with the last entry. With A, B, C, D,
        // removing B at index 1 moves D there, and D was already seen at index 3, so no tween is
        // skipped.
        for (std::size_t i = _tweens.size(); i-- > 0;) {
            // One cancel can take several tweens off the list through callbacks, which may leave
            // the index past the end.
            if (i >= _tweens.size()) continue;
            // A counted copy, as cancelling drops the list's own reference while the tween is
            // still in use.
            QvTween::Ptr tween = _tweens[i];
            if (!tween->isTweenOf(object, std::nullopt)) continue;
            tween->cancel();
            // Also when the tween answers to another manager, or to none, and so is still here.
            remove(tween);
            cancelled = true;
        }
    }
}

// Sets _self, from which the factories take the pointer they hand to their tweens. It is weak, so
// the manager does not keep itself alive.
std::shared_ptr<QvTweenManager> QvTweenManager::make() {
    std::shared_ptr<QvTweenManager> manager(new QvTweenManager());
    manager->_self = manager;
    return manager;
}

// A manager that goes away without destroy must not leave its listener behind.
QvTweenManager::~QvTweenManager() {
    // The shared list holds bare pointers, so the entry must go before the memory does.
    std::erase(live(), this);
    stopListening();
}

// May run twice, from destroy and again from the destructor: the reset makes the second call do
// nothing. It also does nothing when the signal is already gone.
void QvTweenManager::stopListening() {
    if (auto signal = _switchSignal.lock())
        signal->remove(runtime::Callback<void()>::bind(this, &QvTweenManager::clear));
    _switchSignal.reset();
}

// The manager stays in the live list after this; the destructor takes it out.
void QvTweenManager::destroy() {
    QvBasic::destroy();
    stopListening();
}

// Ignores null. The tween joins the list before it starts, so callbacks raised by the start
// already find it there. Add a tween only once: a second entry would be updated twice in a pass,
// and remove takes out one entry at a time.
void QvTweenManager::addTween(const QvTween::Ptr& tween, bool start) {
    if (!tween) return;
    _tweens.push_back(tween);
    if (start) tween->start();
}

// Stops the tween, destroys it if asked, then takes it off the list, and gives it back even when
// it was not listed. The order of the list is not kept.
QvTween::Ptr QvTweenManager::remove(const QvTween::Ptr& tween, bool destroy) {
    if (!tween) return nullptr;
    QvTween::Ptr keep = tween;  // the caller's reference may be the list entry itself
    keep->set_active(false);
    if (destroy) keep->destroy();
    // Bounded by the current size as well as the size at the start, so the index stays valid if
    // the list shrinks.
    for (std::size_t i = 0, n = _tweens.size(); i < n && i < _tweens.size(); ++i) {
        if (_tweens[i].get() != keep.get()) continue;
        // Fills the gap with the last entry instead of shifting the rest: removing B from A, B, C,
        // D leaves A, D, C.
        if (i + 1 != _tweens.size()) _tweens[i] = std::move(_tweens.back());
        _tweens.pop_back();
        break;
    }
    return keep;
}

// Works in two steps, advancing first and finishing afterwards. Finishing may take tweens off the
// list, and doing so inside this forward walk would move the last tween into a slot already passed
// and skip its update.
void QvTweenManager::update(double elapsed) {
    // Made only when a tween finishes, so a quiet pass allocates nothing.
    std::vector<QvTween::Ptr> finished;
    // The size is read again at each step, so a tween added by a callback and already active is
    // advanced in the same pass.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        QvTween* tween = _tweens[i].get();
        if (!tween->active) continue;
        // Copied only for active tweens, which spares idle ones the reference count. It keeps the
        // tween alive if its own callback removes it, so that finished can still be read below.
        QvTween::Ptr keep = _tweens[i];
        tween->update(elapsed);
        if (tween->finished) finished.push_back(std::move(keep));
    }
    for (std::size_t i = 0; i < finished.size(); ++i) finished[i]->finish();
}

// Also the listener for the state switch. It destroys the tweens without calling finish and
// empties the list only after the walk, so the indexes hold while destroy runs.
void QvTweenManager::clear() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        QvTween::Ptr tween = _tweens[i];
        if (!tween) continue;
        tween->set_active(false);
        tween->destroy();
    }
    _tweens.clear();
}

// Skips repeating kinds, which have no last run, and inactive tweens. REMOVE_AFTER_END with
// REVERSED is 24, which shares no bit with the mask 6, so it completes; REPEAT with REVERSED is
// 18, which shares bit 2, so it is left alone. This only advances the tween: finish is called by
// update, after a pass that sees it finished.
void QvTweenManager::completeTween(QvTween& tween) {
    if ((tween.type & (QvTweenKind::REPEAT | QvTweenKind::ALTERNATE)) == 0 && tween.active)
        tween.update(kCompleteSeconds);
}

void QvTweenManager::completeAll() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        QvTween::Ptr tween = _tweens[i];
        completeTween(*tween);
    }
}

void QvTweenManager::forEach(const TweenFunction& function) {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        QvTween::Ptr tween = _tweens[i];
        // Tested inside the loop, so an empty function throws only when there is a tween to visit.
        if (!function) throw runtime::Error("Null Function Pointer");
        function(tween);
    }
}

// Visits the tweens of an object, or only those of the given fields. A null object throws, even
// when the list is empty. This is a single pass: unlike cancelEveryTweenOf, it does not walk again
// for followers started along the way.
void QvTweenManager::forEachTweensOf(const runtime::Dynamic& object,
                                     const std::vector<std::string>& fieldPaths,
                                     const TweenFunction& function) {
    if (object.isNull()) throw runtime::Error("Cannot cancel tween variables of an object that is null.");
    auto visit = [&](const QvTween::Ptr& tween) {
        if (!function) throw runtime::Error("Null Function Pointer");
        function(tween);
    };
    if (fieldPaths.empty()) {
        for (std::size_t i = _tweens.size(); i-- > 0;) {
            if (i >= _tweens.size()) continue;
            QvTween::Ptr tween = _tweens[i];
            if (tween->isTweenOf(object, std::nullopt)) visit(tween);
        }
        return;
    }
    // Paths are resolved once, before the function runs, so changes it makes to the object do not
    // alter what is matched. A path that cannot be resolved is dropped and the others still count.
    std::vector<Target> targets;
    for (const std::string& path : fieldPaths) {
        Target target;
        if (resolvePath(object, path, target)) targets.push_back(std::move(target));
    }
    // When no path resolves, nothing is visited; it must not fall back to matching the whole
    // object, as an empty list of paths does.
    if (targets.empty()) return;
    for (std::size_t i = _tweens.size(); i-- > 0;) {
        if (i >= _tweens.size()) continue;
        QvTween::Ptr tween = _tweens[i];
        for (const Target& target : targets) {
            if (tween->isTweenOf(target.object, target.field)) {
                visit(tween);
                // A tween is visited once even if several paths match it: for "x" and "y", a tween
                // of both stops at "x".
                break;
            }
        }
    }
}

void QvTweenManager::cancelTweensOf(const runtime::Dynamic& object,
                                    const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, TweenFunction([](const QvTween::Ptr& tween) { tween->cancel(); }));
}

// Repeating and inactive tweens match too, but completeTween leaves them as they are.
void QvTweenManager::completeTweensOf(const runtime::Dynamic& object,
                                      const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths,
                    TweenFunction([](const QvTween::Ptr& tween) { completeTween(*tween); }));
}

// Goes through the whole list even after a match, and throws for a null object instead of
// answering false.
bool QvTweenManager::containsTweensOf(const runtime::Dynamic& object,
                                      const std::vector<std::string>& fieldPaths) {
    bool found = false;
    forEachTweensOf(object, fieldPaths, TweenFunction([&found](const QvTween::Ptr&) { found = true; }));
    return found;
}

// The path has no dot, so it resolves to the object itself with the field name "flicker". The
// object needs no such field; what counts is whether a tween's isTweenOf accepts that name.
bool QvTweenManager::isFlickering(QvBasic* object) {
    return containsTweensOf(runtime::Dynamic::borrowed(object), {"flicker"});
}

void QvTweenManager::stopFlickering(QvBasic* object) {
    cancelTweensOf(runtime::Dynamic::borrowed(object), {"flicker"});
}

std::shared_ptr<misc::NumTween> QvTweenManager::num(double fromValue, double toValue, double duration,
                                                    QvTweenOptionSet* options,
                                                    runtime::Callback<void(double)> tweenFunction) {
    // The factories share this pattern: options and manager go to the constructor, the values
    // follow, and the tween is added last, so it is not in the list until it is fully set up. The
    // manager pointer is null if _self was never set.
    auto tween = std::make_shared<misc::NumTween>(options, _self.lock());
    tween->tween(fromValue, toValue, duration, std::move(tweenFunction));
    return add(tween);
}

std::shared_ptr<misc::VarTween> QvTweenManager::tween(const runtime::Dynamic& object,
                                                      const runtime::Dynamic& values, double duration,
                                                      QvTweenOptionSet* options) {
    auto tween = std::make_shared<misc::VarTween>(options, _self.lock());
    tween->tween(object, values, duration);
    return add(tween);
}

std::shared_ptr<misc::AngleTween> QvTweenManager::angle(const std::shared_ptr<QvSprite>& sprite,
                                                        double fromAngle, double toAngle, double duration,
                                                        QvTweenOptionSet* options) {
    auto tween = std::make_shared<misc::AngleTween>(options, _self.lock());
    // The sprite comes last here, though the factory takes it first.
    tween->tween(fromAngle, toAngle, duration, sprite);
    return add(tween);
}

std::shared_ptr<misc::ColorTween> QvTweenManager::color(const std::shared_ptr<QvSprite>& sprite,
                                                        double duration, util::QvColor fromColor,
                                                        util::QvColor toColor, QvTweenOptionSet* options) {
    auto tween = std::make_shared<misc::ColorTween>(options, _self.lock());
    tween->tween(duration, fromColor, toColor, sprite);
    return add(tween);
}

std::shared_ptr<misc::FlickerTween> QvTweenManager::flicker(const std::shared_ptr<QvBasic>& object,
                                                            double duration, double period,
                                                            QvTweenOptionSet* options) {
    auto tween = std::make_shared<misc::FlickerTween>(options, _self.lock());
    tween->tween(object, duration, period);
    return add(tween);
}

std::shared_ptr<misc::ShakeTween> QvTweenManager::shake(const std::shared_ptr<QvSprite>& sprite,
                                                        double intensity, double duration, util::QvAxes axes,
                                                        QvTweenOptionSet* options) {
    auto tween = std::make_shared<misc::ShakeTween>(options, _self.lock());
    tween->tween(sprite, intensity, duration, axes);
    return add(tween);
}

std::shared_ptr<motion::LinearMotion> QvTweenManager::linearMotion(const std::shared_ptr<QvObject>& object,
                                                                   double fromX, double fromY, double toX,
                                                                   double toY, double durationOrSpeed,
                                                                   bool useDuration,
                                                                   QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::LinearMotion>(options, _self.lock());
    tween->setObject(object);
    // The factory does not interpret durationOrSpeed; it passes it on with useDuration, which
    // tells the motion how to read it.
    tween->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    return add(tween);
}

std::shared_ptr<motion::QuadMotion> QvTweenManager::quadMotion(const std::shared_ptr<QvObject>& object,
                                                               double fromX, double fromY, double controlX,
                                                               double controlY, double toX, double toY,
                                                               double durationOrSpeed, bool useDuration,
                                                               QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::QuadMotion>(options, _self.lock());
    tween->setObject(object);
    tween->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    return add(tween);
}

// Takes a plain duration, with no choice of speed as in the other motions.
std::shared_ptr<motion::CubicMotion> QvTweenManager::cubicMotion(const std::shared_ptr<QvObject>& object,
                                                                 double fromX, double fromY, double aX,
                                                                 double aY, double bX, double bY, double toX,
                                                                 double toY, double duration,
                                                                 QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::CubicMotion>(options, _self.lock());
    tween->setObject(object);
    tween->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    return add(tween);
}

std::shared_ptr<motion::CircularMotion> QvTweenManager::circularMotion(
    const std::shared_ptr<QvObject>& object, double centerX, double centerY, double radius, double angle,
    bool clockwise, double durationOrSpeed, bool useDuration, QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::CircularMotion>(options, _self.lock());
    tween->setObject(object);
    tween->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    return add(tween);
}

std::shared_ptr<motion::LinearPath> QvTweenManager::linearPath(const std::shared_ptr<QvObject>& object,
                                                               const std::vector<math::QvBasePoint*>* points,
                                                               double durationOrSpeed, bool useDuration,
                                                               QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::LinearPath>(options, _self.lock());
    // A null list gives a path without points, but the entries themselves must not be null, as
    // each is read. Only coordinates are handed over, not the point objects.
    if (points)
        for (math::QvBasePoint* point : *points) tween->addPoint(point->x, point->y);
    tween->setObject(object);
    tween->setMotion(durationOrSpeed, useDuration);
    return add(tween);
}

std::shared_ptr<motion::QuadPath> QvTweenManager::quadPath(const std::shared_ptr<QvObject>& object,
                                                           const std::vector<math::QvBasePoint*>* points,
                                                           double durationOrSpeed, bool useDuration,
                                                           QvTweenOptionSet* options) {
    auto tween = std::make_shared<motion::QuadPath>(options, _self.lock());
    if (points)
        for (math::QvBasePoint* point : *points) tween->addPoint(point->x, point->y);
    tween->setObject(object);
    // Comes after the points and the object, because this call carries only the timing.
    tween->setMotion(durationOrSpeed, useDuration);
    return add(tween);
}

}  // namespace quorvane::tweens
