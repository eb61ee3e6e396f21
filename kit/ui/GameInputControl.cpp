#include "kit/ui/GameInputControl.h"

#include <iterator>

#include "kit/ui/GameInputPad.h"

namespace kit::ui {

namespace {

// The fixed order of the controls: the six axes, then the buttons, so a control's index is the
// same on every pad.
const char* const kNames[] = {"LEFTX",
                              "LEFTY",
                              "RIGHTX",
                              "RIGHTY",
                              "TRIGGERLEFT",
                              "TRIGGERRIGHT",
                              "A",
                              "B",
                              "X",
                              "Y",
                              "BACK",
                              "GUIDE",
                              "START",
                              "LEFTSTICK",
                              "RIGHTSTICK",
                              "LEFTSHOULDER",
                              "RIGHTSHOULDER",
                              "DPAD_UP",
                              "DPAD_DOWN",
                              "DPAD_LEFT",
                              "DPAD_RIGHT",
                              "MISC1"};

}  // namespace

GameInputControl::GameInputControl(std::shared_ptr<const GameInputPad> pad, int index)
    : pad_(std::move(pad)),
      index_(index),
      id_(index >= 0 && index < int(std::size(kNames)) ? kNames[index] : "") {}

double GameInputControl::get_value() const {
    if (!pad_ || !pad_->controller || !pad_->enabled) return 0;
    if (index_ < GameInputPad::kAxes) {
        const int raw = pad_->controller->axis(index_);
        // The raw range is -32768..32767: each side is scaled on its own so both ends reach 1.
        return raw < 0 ? raw / 32768.0 : raw / 32767.0;
    }
    return pad_->controller->button(index_ - GameInputPad::kAxes) ? 1.0 : 0.0;
}

}  // namespace kit::ui
