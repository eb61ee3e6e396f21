#pragma once

#include <memory>
#include <string>

namespace kit::ui {

struct GameInputPad;

/// One axis or button of a game controller. Its value is read from the controller when asked: sticks
/// -1 to 1 (y grows downwards), triggers 0 to 1, buttons 0 or 1. A disabled or removed device reads 0.
class GameInputControl {
public:
    /// The control's name: "LEFTX", "TRIGGERLEFT", "A", "DPAD_UP", "MISC1", ...
    const std::string& get_id() const { return id_; }
    /// The control's value now, in the range above; 0 for a disabled or removed device.
    double get_value() const;
    /// The range of the value: -1 to 1 for the four stick axes, 0 to 1 for triggers and buttons.
    ///@{
    double get_minValue() const { return index_ < 4 ? -1.0 : 0.0; }
    double get_maxValue() const { return 1.0; }
    ///@}

    /// The control of that number on the pad: axes 0–5, then buttons from 6, as GameInputDevice lists them.
    GameInputControl(std::shared_ptr<const GameInputPad> pad, int index);

private:
    std::shared_ptr<const GameInputPad> pad_;
    int index_;
    std::string id_;
};

}  // namespace kit::ui
