#include "quorvane/system/frontEnds/AssetFrontEnd.h"

namespace quorvane::system::frontEnds {

AssetFrontEnd::AssetFrontEnd() {}

}  // namespace quorvane::system::frontEnds
