#include "quorvane/system/frontEnds/BitmapFrontEnd.h"

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"

namespace quorvane::system::frontEnds {

BitmapFrontEnd::BitmapFrontEnd() { _cache.emplace(); }

}  // namespace quorvane::system::frontEnds
