#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct _SDL_GameController;

namespace platform::ui {

/// An open game controller of the system's controller layer, closed with this object. Its axes are
/// numbered LEFTX, LEFTY, RIGHTX, RIGHTY, TRIGGERLEFT, TRIGGERRIGHT (0–5), its buttons A, B, X, Y,
/// BACK, GUIDE, START, LEFTSTICK, RIGHTSTICK, LEFTSHOULDER, RIGHTSHOULDER, DPAD_UP, DPAD_DOWN,
/// DPAD_LEFT, DPAD_RIGHT, MISC1 (0–15), face buttons by position.
class GameController {
public:
    /// Controller kinds (type()), as the controller layer numbers them; others are other kinds.
    ///@{
    static constexpr int TYPE_UNKNOWN = 0;
    static constexpr int TYPE_XBOX360 = 1;
    static constexpr int TYPE_XBOXONE = 2;
    static constexpr int TYPE_PS3 = 3;
    static constexpr int TYPE_PS4 = 4;
    static constexpr int TYPE_SWITCH_PRO = 5;
    static constexpr int TYPE_PS5 = 7;
    static constexpr int TYPE_JOYCON_LEFT = 11;
    static constexpr int TYPE_JOYCON_RIGHT = 12;
    static constexpr int TYPE_JOYCON_PAIR = 13;
    ///@}

    /// A controller on the system that could be opened: its place in the device list now, and the
    /// id it keeps for as long as it stays connected.
    struct Connected {
        /// Position in the system's device list; changes as controllers come and go.
        int deviceIndex;
        /// The id it keeps while connected; events of its removal carry it.
        int instanceId;
    };

    /// Starts the controller layer (face buttons by position, so a button's number is the same
    /// place on every pad); an error when it cannot start. Each start is paired with a stop.
    static void start();
    /// Ends one start(); the layer closes with the last.
    static void stop();
    /// The game controllers connected now (other joysticks left out), in device order.
    static std::vector<Connected> connected();
    /// Null, with the reason traced, when the controller cannot be opened.
    static std::unique_ptr<GameController> open(const Connected& device);

    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    /// The id the controller kept while connected, as in Connected and SystemEvent::controllerId.
    int instanceId() const { return instanceId_; }
    /// The kind of controller, one of the TYPE_ values or another number of the controller layer.
    int type() const;
    /// The raw axis, -32768 to 32767 (triggers 0 to 32767).
    std::int16_t axis(int axis) const;
    /// Whether the button (0–15, as numbered above) is down.
    bool button(int button) const;
    /// The controller layer's news that the button went down; the application's event of it
    /// (SystemEvent::ControllerButtonDown) is handed here. Buttons past 31 are not kept.
    void noteButtonDown(int button);
    /// The buttons (bit b for button b) that went down since the last call (or since the controller
    /// was opened), however soon they came up again: button() alone misses a press let go before it
    /// is read. Each call starts afresh.
    std::uint32_t takePresses();

private:
    GameController(_SDL_GameController* controller, int instanceId)
        : controller_(controller), instanceId_(instanceId) {}

    _SDL_GameController* controller_;
    int instanceId_;
    /// One bit per button that went down since the last takePresses.
    std::uint32_t pressedSinceTaken_ = 0;
};

}  // namespace platform::ui
