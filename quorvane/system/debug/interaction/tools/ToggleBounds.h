#pragma once

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// The "Toggle Debug Draw" button: enabled while debug drawing is on and a selected object lives; a
/// click only flips the button, the tool never becomes active.
class ToggleBounds : public Tool {
public:
    Tool* init(Interaction* brain) override;
    /// Disables the button (at 0.1) while debug drawing is off; else enabled (at 0.3) only while a selected
    /// object lives.
    void update() override;
    void onButtonClicked() override {}
};

}  // namespace quorvane::system::debug::interaction::tools
