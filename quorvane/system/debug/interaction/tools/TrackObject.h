#pragma once

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// The "Track object" tool: becomes active through its button with a cursor image of its own and
/// does nothing further.
class TrackObject : public Tool {
public:
    Tool* init(Interaction* brain) override;
};

}  // namespace quorvane::system::debug::interaction::tools
