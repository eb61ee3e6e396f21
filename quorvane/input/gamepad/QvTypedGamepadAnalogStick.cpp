/*
 * Builds a stick from two axis ids and optional overrides, and renders its fields as debug text.
 */
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"

#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::input::gamepad {

using util::LabelValuePair;

QvTypedGamepadAnalogStick::QvTypedGamepadAnalogStick(int x, int y, const std::optional<Settings>& settings)
    : x(x), y(y) {
    if (!settings) return;
    // Each setting is tested for presence, not value, so an explicit threshold of 0.0 or direction
    // id of 0 still replaces the default.
    if (settings->mode) mode = *settings->mode;
    if (settings->up) rawUp = *settings->up;
    if (settings->down) rawDown = *settings->down;
    if (settings->left) rawLeft = *settings->left;
    if (settings->right) rawRight = *settings->right;
    if (settings->threshold) digitalThreshold = *settings->threshold;
}

// The mode's name needs the gamepad:: qualifier, because in here plain toString finds this member,
// which hides the free function.
std::string QvTypedGamepadAnalogStick::toString() const {
    return util::QvStringUtil::getDebugString({
        LabelValuePair::weak("x", x),
        LabelValuePair::weak("y", y),
        LabelValuePair::weak("rawUp", rawUp),
        LabelValuePair::weak("rawDown", rawDown),
        LabelValuePair::weak("rawLeft", rawLeft),
        LabelValuePair::weak("rawRight", rawRight),
        LabelValuePair::weak("digitalThreshold", digitalThreshold),
        LabelValuePair::weak("mode", gamepad::toString(mode)),
    });
}

}  // namespace quorvane::input::gamepad
