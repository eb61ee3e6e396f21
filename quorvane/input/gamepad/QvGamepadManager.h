#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/input/IQvInputManager.h"
#include "quorvane/input/QvInputStatus.h"
#include "quorvane/input/gamepad/QvGamepadAcceptMode.h"
#include "quorvane/input/gamepad/QvGamepadModel.h"
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"
#include "quorvane/util/QvTypedSignal.h"

namespace kit::events {
class Event;
}
namespace kit::ui {
class GameInput;
class GameInputDevice;
}  // namespace kit::ui

namespace quorvane::input::gamepad {

class QvGamepad;

/// The engine's one controller manager (QvG::gamepads). It keeps a controller per device the
/// platform's controller service reports, keyed by the device's slot, recognises the model from the
/// device's name, tracks the first and the last connected controller, and answers questions across
/// all controllers. Devices come only through the service's "deviceAdded" and "deviceRemoved" and, for
/// pads present at start, its device list.
///
/// A service that cannot start is reported once as a trace line; the manager then runs without devices.
class QvGamepadManager : public IQvInputManager {
public:
    /// A controller device of the platform.
    using Device = std::shared_ptr<kit::ui::GameInputDevice>;
    /// Announces a controller connected or disconnected.
    using GamepadSignal = util::QvTypedSignal<void(std::shared_ptr<QvGamepad>)>;

    /// Needs the platform Application when it is the first, as the shared service is made here: an
    /// error otherwise.
    QvGamepadManager();
    ~QvGamepadManager() override;
    QvGamepadManager(const QvGamepadManager&) = delete;
    QvGamepadManager& operator=(const QvGamepadManager&) = delete;

    /// Updates every controller.
    void update() override;
    /// Releases every control of every controller.
    void reset() override;
    /// Releases every control: the window will not hear them go up.
    void onFocusLost() override { reset(); }
    /// Nothing when the window gains the focus.
    void onFocus() override {}
    /// Destroys every controller, forgets firstActive and lastActive and stops listening for devices.
    void destroy() override;

    /// The controller in that slot of the active list (not a device index); null for an empty slot or
    /// a position outside the list.
    std::shared_ptr<QvGamepad> getByID(int position) const;
    /// The controller kept at that device index, made with the model if there is none yet.
    std::shared_ptr<QvGamepad> createByID(int index, QvGamepadModel model);
    /// Destroys the controller at a device index.
    void removeByID(int index);
    /// Makes the controller of a new device and announces it.
    void addGamepad(const Device& device);
    /// Announces a device gone and destroys its controller.
    void removeGamepad(const Device& device);
    /// The platform's news of a device plugged in.
    void onDeviceAdded(kit::events::Event& event);
    /// The platform's news of a device unplugged.
    void onDeviceRemoved(kit::events::Event& event);
    /// The device's slot in the service's list; -1 for a null or unknown device.
    int findGamepadIndex(const Device& device) const;
    /// The model a device's name suggests (UNKNOWN when nothing matches).
    static QvGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);

    /// How many controllers are connected.
    int get_numActiveGamepads() const;
    /// Appends the ids (or the controllers) of every controller with input, in ascending index.
    std::vector<int>& getActiveGamepadIDs(std::vector<int>& array) const;
    /// The ids of every controller with input, in ascending index.
    std::vector<int> getActiveGamepadIDs() const;
    /// Appends every controller with input to the array, in ascending index, and returns it.
    std::vector<std::shared_ptr<QvGamepad>>& getActiveGamepads(
        std::vector<std::shared_ptr<QvGamepad>>& array) const;
    /// Every controller with input, in ascending index.
    std::vector<std::shared_ptr<QvGamepad>> getActiveGamepads() const;
    /// The first controller with input, or null.
    std::shared_ptr<QvGamepad> getFirstActiveGamepad() const;
    /// The id of the first controller with input, -1 for none.
    int getFirstActiveGamepadID() const;

    /// Whether some button of some controller has the status.
    bool anyButton(QvInputStatus status = INPUT_PRESSED) const;
    /// Whether some controller has input.
    bool anyInput() const;
    /// Whether the input of an id (QvGamepadInputID) has the status on some controller.
    bool anyHasState(int id, QvInputStatus status) const;
    /// Whether some controller holds the input.
    bool anyPressed(int id) const { return anyHasState(id, INPUT_PRESSED); }
    /// Whether the input went down this step on some controller.
    bool anyJustPressed(int id) const { return anyHasState(id, INPUT_JUST_PRESSED); }
    /// Whether the input went up this step on some controller.
    bool anyJustReleased(int id) const { return anyHasState(id, INPUT_JUST_RELEASED); }
    /// The first value of that stick that is not 0, in ascending index (it may be negative); else 0.
    double anyMovedXAxis(const QvGamepadStick& stick) const;
    /// anyMovedXAxis for the stick's y.
    double anyMovedYAxis(const QvGamepadStick& stick) const;

    /// The controller connected while none was first; null once it is removed.
    std::shared_ptr<QvGamepad> firstActive;
    /// The controller connected or announced again most recently; null once it is removed.
    std::shared_ptr<QvGamepad> lastActive;
    /// When set, every controller's dead zone.
    std::optional<double> globalDeadZone;
    /// Dispatched with each controller connected.
    std::shared_ptr<GamepadSignal> deviceConnected;
    /// Fired while the controller is still whole, before it is destroyed.
    std::shared_ptr<GamepadSignal> deviceDisconnected;
    /// Which face button is ACCEPT (and the other CANCEL): the bottom one, the right one, or as the model's
    /// mapping says.
    QvGamepadAcceptMode acceptMode = QvGamepadAcceptMode::BOTTOM;
    /// Controllers by device index; removed ones leave null.
    std::vector<std::shared_ptr<QvGamepad>> _gamepads;
    /// Controllers in slots; a new one takes the lowest empty slot.
    std::vector<std::shared_ptr<QvGamepad>> _activeGamepads;

    /// The platform's controller service, shared by every manager; made by the first one. Whoever
    /// ends the platform Application resets it first.
    static std::shared_ptr<kit::ui::GameInput> _gameInput;

private:
    void unlisten();
    bool _listening = false;
};

}  // namespace quorvane::input::gamepad
