#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/GameInputControl.h"

namespace platform::ui {
class GameController;
}

namespace kit::ui {

struct GameInputPad;

/// A connected game controller, made by GameInput; the same object for as long as it stays
/// connected. Its controls come in a fixed order whose index is the control's raw id: the axes
/// LEFTX, LEFTY, RIGHTX, RIGHTY, TRIGGERLEFT, TRIGGERRIGHT (0–5), then the buttons A, B, X, Y, BACK,
/// GUIDE, START, LEFTSTICK, RIGHTSTICK, LEFTSHOULDER, RIGHTSHOULDER, DPAD_UP, DPAD_DOWN, DPAD_LEFT,
/// DPAD_RIGHT (6–20) and, on PlayStation and Switch pads, MISC1 (21). Face buttons are named by
/// position (A is the bottom one), whatever the pad prints on them.
///
/// The name tells the kind of pad, not its maker's own name for it: "XInput Controller", "PS4
/// Controller", "PS5 Controller", "Pro Controller", "Joy-Con (L)", "Joy-Con (R)", "Joy-Con L+R",
/// "PS3 Controller", or "Game Controller" for any other.
class GameInputDevice {
public:
    ~GameInputDevice();
    GameInputDevice(const GameInputDevice&) = delete;
    GameInputDevice& operator=(const GameInputDevice&) = delete;

    /// Controls read 0 until the device is enabled.
    bool get_enabled() const;
    /// Answers the value set.
    bool set_enabled(bool value);
    /// The kind of pad, one of the names above.
    const std::string& get_name() const { return name_; }
    /// Controls the pad has: 21, or 22 with MISC1.
    int get_numControls() const { return static_cast<int>(controls_.size()); }
    /// Null outside 0 .. numControls - 1.
    std::shared_ptr<GameInputControl> getControlAt(int index) const;
    /// The control of an index from 0 to numControls - 1, unchecked and not shared: for a reader
    /// that walks every control each step.
    GameInputControl& __controlAt(int index) const { return *controls_[static_cast<std::size_t>(index)]; }
    /// False once the controller has been removed.
    bool get_connected() const;
    /// The button controls (bit i for control i) that went down since the last call (or since the
    /// device was connected), however soon they came up again: a control's value alone misses a
    /// press let go before it is read. Each call starts afresh. None for a disabled or removed
    /// device, whose presses are not kept for later.
    std::uint64_t __takePresses();

    /// The name and control count given to a pad of that kind (platform::ui::GameController::type).
    static std::string __nameForType(int controllerType);
    static int __controlCountForType(int controllerType);

private:
    friend class GameInput;
    explicit GameInputDevice(std::unique_ptr<platform::ui::GameController> controller);
    void close();

    int instanceId_;
    std::shared_ptr<GameInputPad> pad_;
    std::string name_;
    std::vector<std::shared_ptr<GameInputControl>> controls_;
};

}  // namespace kit::ui
