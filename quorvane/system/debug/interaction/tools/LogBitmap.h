#pragma once

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// The "Log selected bitmaps" button: enabled while a selected object lives; a click only flips
/// the button, the tool never becomes active.
class LogBitmap : public Tool {
public:
    Tool* init(Interaction* brain) override;
    /// Enables the button (at 0.3) while a selected object lives, else disables it (at 0.1).
    void update() override;
    void onButtonClicked() override {}
};

}  // namespace quorvane::system::debug::interaction::tools
