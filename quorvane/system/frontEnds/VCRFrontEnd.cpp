/*
 * Guards both switches with the paused flag, so the system cursor is shown or hidden once per
 * change however often either is called.
 */
#include "quorvane/system/frontEnds/VCRFrontEnd.h"

#include "kit/ui/Mouse.h"
#include "quorvane/QvG.h"
#include "quorvane/input/mouse/QvMouse.h"

namespace quorvane::system::frontEnds {

void VCRFrontEnd::pause() {
    if (paused) return;
    if (QvG::mouse && !QvG::mouse->useSystemCursor) kit::ui::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (QvG::mouse && !QvG::mouse->useSystemCursor) kit::ui::Mouse::hide();
    paused = false;
}

}  // namespace quorvane::system::frontEnds
