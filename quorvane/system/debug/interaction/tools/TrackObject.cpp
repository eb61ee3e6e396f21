#include "quorvane/system/debug/interaction/tools/TrackObject.h"

#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/ui/QvSystemButton.h"

namespace quorvane::system::debug::interaction::tools {

Tool* TrackObject::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Track object";
    setButton(Icon::watch);
    button->toggleMode = true;
    // Pixel (5, 5), the middle of the 11 × 11 icon, sits under the pointer.
    setCursor(Icon::watch, -5, -5);
    return this;
}

}  // namespace quorvane::system::debug::interaction::tools
