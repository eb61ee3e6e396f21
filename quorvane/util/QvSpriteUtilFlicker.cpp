#include "quorvane/QvObject.h"
#include "quorvane/effects/QvFlicker.h"
#include "quorvane/util/QvSpriteUtil.h"

// The flicker shorthands on their own, so that using the other helpers does not pull in the flicker.
namespace quorvane::util {

effects::QvFlicker* QvSpriteUtil::flicker(const std::shared_ptr<QvObject>& object, double duration,
                                          double interval, bool endVisibility, bool forceRestart,
                                          const FlickerCallback& completionCallback,
                                          const FlickerCallback& progressCallback) {
    return effects::QvFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                       completionCallback, progressCallback);
}

bool QvSpriteUtil::isFlickering(const std::shared_ptr<QvObject>& object) {
    return effects::QvFlicker::isFlickering(object);
}

std::shared_ptr<QvObject> QvSpriteUtil::stopFlickering(const std::shared_ptr<QvObject>& object) {
    effects::QvFlicker::stopFlickering(object);
    return object;
}

}  // namespace quorvane::util
