/*
 * Runs a button that cannot stay toggled and has its availability refreshed from the selection on
 * each update.
 */
#include "quorvane/system/debug/interaction/tools/LogBitmap.h"

#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/ui/QvSystemButton.h"

namespace quorvane::system::debug::interaction::tools {

Tool* LogBitmap::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Log selected bitmaps";
    setButton(Icon::bitmapLog);
    // setButton creates the button in toggle mode, so this must follow it.
    button->toggleMode = false;
    return this;
}

void LogBitmap::update() { followLivingSelection(); }

}  // namespace quorvane::system::debug::interaction::tools
