#pragma once

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// The "Toggle Debug Draw" button: enabled while debug drawing is on and a selected object lives; a
/// click only flips the button, the tool never becomes active.
class ToggleBounds : public Tool {
public:
    Tool* init(Interaction* brain) override;
    void update() override;
    void onButtonClicked() override {}
};

}  // namespace quorvane::system::debug::interaction::tools
