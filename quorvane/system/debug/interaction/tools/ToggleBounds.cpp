/*
 * Greys out its button while debug drawing is off, and otherwise lets the selection decide.
 */
#include "quorvane/system/debug/interaction/tools/ToggleBounds.h"

#include "quorvane/QvG.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/ui/QvSystemButton.h"

namespace quorvane::system::debug::interaction::tools {

Tool* ToggleBounds::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Toggle Debug Draw";
    setButton(Icon::drawDebug);
    button->toggleMode = false;
    return this;
}

void ToggleBounds::update() {
    if (!button || !_brain) return;
    // Returns early because followLivingSelection looks only at the selection and would enable the
    // button again for a living object.
    if (!QvG::debugger->drawDebug) {
        button->enabled = false;
        button->mouseEnabled = false;
        button->set_alpha(0.1);
        return;
    }
    followLivingSelection();
}

}  // namespace quorvane::system::debug::interaction::tools
