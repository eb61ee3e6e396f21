#pragma once

#include "kit/geom/ColorTransform.h"

namespace quorvane::util {

/// Tests of whether a colour transform changes anything, for the draw code of every sprite, tile map
/// and text: fields compared exactly with their identity values (a NaN field counts as changed).
class QvColorTransformUtil {
public:
    QvColorTransformUtil() = delete;

    /// Back to the identity (multipliers 1, offsets 0); returns the same transform.
    static kit::geom::ColorTransform& reset(kit::geom::ColorTransform& transform);
    /// Whether a red, green or blue multiplier is not 1.
    static bool hasRGBMultipliers(const kit::geom::ColorTransform& transform) {
        return transform.redMultiplier != 1 || transform.greenMultiplier != 1 ||
               transform.blueMultiplier != 1;
    }
    /// Whether any multiplier, alpha's included, is not 1.
    static bool hasRGBAMultipliers(const kit::geom::ColorTransform& transform) {
        return hasRGBMultipliers(transform) || transform.alphaMultiplier != 1;
    }
    /// Whether a red, green or blue offset is not 0.
    static bool hasRGBOffsets(const kit::geom::ColorTransform& transform) {
        return transform.redOffset != 0 || transform.greenOffset != 0 || transform.blueOffset != 0;
    }
    /// Whether any offset, alpha's included, is not 0.
    static bool hasRGBAOffsets(const kit::geom::ColorTransform& transform) {
        return hasRGBOffsets(transform) || transform.alphaOffset != 0;
    }
};

}  // namespace quorvane::util
