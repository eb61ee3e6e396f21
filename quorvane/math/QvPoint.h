#pragma once

#include "quorvane/math/QvBasePoint.h"

namespace quorvane::math {

/// The engine's point type: the pooled QvBasePoint seen through its vector operations. The two
/// names are one class, so a point converts between them without a copy.
using QvPoint = QvBasePoint;

}  // namespace quorvane::math
