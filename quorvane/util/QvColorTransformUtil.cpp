/*
 * Overwrites all eight fields of the caller's transform in place, after which the header's four
 * tests of multipliers and offsets all answer false.
 */
#include "quorvane/util/QvColorTransformUtil.h"

namespace quorvane::util {

kit::geom::ColorTransform& QvColorTransformUtil::reset(kit::geom::ColorTransform& transform) {
    transform.redMultiplier = 1;
    transform.greenMultiplier = 1;
    transform.blueMultiplier = 1;
    transform.alphaMultiplier = 1;
    transform.redOffset = 0;
    transform.greenOffset = 0;
    transform.blueOffset = 0;
    transform.alphaOffset = 0;
    return transform;
}

}  // namespace quorvane::util
