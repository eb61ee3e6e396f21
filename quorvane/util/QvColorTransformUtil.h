#pragma once

#include "kit/geom/ColorTransform.h"

namespace quorvane::util {

/// Tests of whether a colour transform changes anything, for the draw code of every sprite, tile map
/// and text: fields compared exactly with their identity values (a NaN field counts as changed).
class QvColorTransformUtil {
public:
    QvColorTransformUtil() = delete;

    static kit::geom::ColorTransform& reset(kit::geom::ColorTransform& transform);
    static bool hasRGBMultipliers(const kit::geom::ColorTransform& transform) {
        return transform.redMultiplier != 1 || transform.greenMultiplier != 1 ||
               transform.blueMultiplier != 1;
    }
    static bool hasRGBAMultipliers(const kit::geom::ColorTransform& transform) {
        return hasRGBMultipliers(transform) || transform.alphaMultiplier != 1;
    }
    static bool hasRGBOffsets(const kit::geom::ColorTransform& transform) {
        return transform.redOffset != 0 || transform.greenOffset != 0 || transform.blueOffset != 0;
    }
    static bool hasRGBAOffsets(const kit::geom::ColorTransform& transform) {
        return hasRGBOffsets(transform) || transform.alphaOffset != 0;
    }
};

}  // namespace quorvane::util
