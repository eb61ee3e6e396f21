#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"

namespace quorvane::system::frontEnds {

DebuggerFrontEnd::DebuggerFrontEnd()
    : drawDebugChanged(std::make_shared<util::QvSignal0>()),
      visibilityChanged(std::make_shared<util::QvSignal0>()) {}

}  // namespace quorvane::system::frontEnds
