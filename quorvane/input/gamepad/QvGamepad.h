#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/input/QvHeldReleases.h"
#include "quorvane/input/gamepad/QvGamepadAttachment.h"
#include "quorvane/input/gamepad/QvGamepadButton.h"
#include "quorvane/input/gamepad/QvGamepadDeadZoneMode.h"
#include "quorvane/input/gamepad/QvGamepadMappedInput.h"
#include "quorvane/input/gamepad/QvGamepadModel.h"
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"
#include "quorvane/input/gamepad/lists/QvGamepadAnalogList.h"
#include "quorvane/input/gamepad/lists/QvGamepadButtonList.h"
#include "quorvane/input/gamepad/lists/QvGamepadMotionValueList.h"
#include "quorvane/input/gamepad/lists/QvGamepadPointerValueList.h"
#include "quorvane/util/IQvDestroyable.h"

namespace kit::ui {
class GameInputDevice;
}
namespace quorvane::math {
class QvBasePoint;
}

namespace quorvane::input::gamepad {

class QvGamepadManager;
namespace mappings {
class QvTypedGamepadMapping;
}

/// One connected controller. Each update copies every control of its device into the cell of that
/// raw id, presses or releases the cell against the dead zone (and a stick's direction cells against
/// its threshold), then advances every cell once. Its mapping, chosen by model, lets every question be
/// asked by input id as well as by raw id. Analog readings come from the device when asked.
///
/// No button tap is lost: a button pressed and let go again between two updates reads justPressed
/// (and pressed) at the first update and justReleased at the next, as a key does (QvHeldReleases);
/// several taps in one gap read as one. The device keeps each press until the update reads it, and
/// the dead zone applies to a tap as to the button's value. Axes are read at the update only.
///
/// Cells are made on first use and kept. Raw ids below DENSE_CELLS sit in `buttons`; the few models
/// with a far larger raw id keep that cell in `_farButtons`, so no id allocates by its value. After
/// destroy every cell question answers as for a controller without cells.
class QvGamepad : public util::IQvDestroyable {
public:
    /// Raw ids below this keep their cells in a list, the others in a map.
    static constexpr int DENSE_CELLS = 64;

    /// Without a model XINPUT, without an attachment NONE.
    QvGamepad(int id, QvGamepadManager* manager, std::optional<QvGamepadModel> model = std::nullopt,
              std::optional<QvGamepadAttachment> attachment = std::nullopt);
    ~QvGamepad() override;
    QvGamepad(const QvGamepad&) = delete;
    QvGamepad& operator=(const QvGamepad&) = delete;

    /// Does nothing without a device, or once destroyed.
    void update();
    /// Every cell released at once, every extra axis value 0; values, device and mapping stay. A tap
    /// not yet shown goes with the rest.
    void reset();
    /// Marks the controller gone (connected false) and drops its cells, extra axes and manager; the
    /// manager calls it when the device is removed, after deviceDisconnected.
    void destroy() override;

    /// The cell of a raw id, made on first use; null for -1, an unstored new cell for another negative.
    std::shared_ptr<QvGamepadButton> getButton(int rawID);
    /// The cell of a raw id if it was made; never makes one.
    const QvGamepadButton* cellAt(int rawID) const;

    /// Whether the input of an id (QvGamepadInputID) has the status.
    bool checkStatus(int id, QvInputStatus status) const;
    /// Whether the control of a raw id has the status.
    bool checkStatusRaw(int rawID, QvInputStatus status) const;
    /// False for a null list; otherwise true at the first element in the status.
    bool checkButtonArrayState(const std::vector<int>* ids, QvInputStatus status) const;
    /// checkButtonArrayState by raw ids.
    bool checkButtonArrayStateRaw(const std::vector<int>* rawIDs, QvInputStatus status) const;
    /// Whether any of the inputs (QvGamepadInputID) is held.
    bool anyPressed(const std::vector<int>* ids) const;
    /// Whether any of the inputs went down this step.
    bool anyJustPressed(const std::vector<int>* ids) const;
    /// Whether any of the inputs went up this step.
    bool anyJustReleased(const std::vector<int>* ids) const;
    /// Whether any of the controls (raw ids) is held.
    bool anyPressedRaw(const std::vector<int>* rawIDs) const;
    /// Whether any of the controls went down this step.
    bool anyJustPressedRaw(const std::vector<int>* rawIDs) const;
    /// Whether any of the controls went up this step.
    bool anyJustReleasedRaw(const std::vector<int>* rawIDs) const;
    /// Whether some button has the status.
    bool anyButton(QvInputStatus status = INPUT_PRESSED) const;
    /// A cell pressed or an extra axis value not 0.
    bool anyInput() const;

    /// The raw id (or input id) of the first cell in that status, ascending; -1 (NONE) for none.
    int firstPressedRawID() const;
    /// The raw id of the first control that went down this step, -1 for none.
    int firstJustPressedRawID() const;
    /// The raw id of the first control that went up this step, -1 for none.
    int firstJustReleasedRawID() const;
    /// The input id of the first held control, -1 for none.
    int firstPressedID() const;
    /// The input id of the first control that went down this step, -1 for none.
    int firstJustPressedID() const;
    /// The input id of the first control that went up this step, -1 for none.
    int firstJustReleasedID() const;

    /// The name the pad's mapping gives an input, none when it has none.
    std::optional<std::string> getInputLabel(int id) const;
    /// What an input id is on this pad: a button, an axis or nothing.
    QvGamepadMappedInput getMappedInput(int id) const;
    /// The mapping of a model's raw ids to input ids.
    std::shared_ptr<mappings::QvTypedGamepadMapping> createMappingForModel(QvGamepadModel model) const;

    /// The device's name; none without a device.
    std::optional<std::string> get_name() const;
    /// Swaps the mapping; cells, statuses and detectedModel stay.
    QvGamepadModel set_model(QvGamepadModel model);
    /// What is plugged into the pad (a Wii remote's nunchuk or classic controller); the mapping follows.
    QvGamepadAttachment set_attachment(QvGamepadAttachment attachment);
    /// The manager's global dead zone while one is set, else the controller's own.
    double get_deadZone() const;
    /// The pad's own dead zone, 0 to 1: stick values below it read 0.
    double set_deadZone(double value);

    /// The pad's id, model and dead zone as a text, for logs.
    virtual std::string toString() const;

    // --- analog readings, all 0 for a missing or disabled device, a raw id of -1 or a null stick
    /// The device's value of a control, negated for a flipped stick axis; no dead zone.
    double getAxisValue(int rawID) const;
    /// A value negated when the mapping flips that axis.
    double applyAxisFlip(double value, int rawID) const;
    /// Whether a raw id is one of the sticks' axes.
    bool isAxisForAnalogStick(int rawID) const;
    /// The stick an axis belongs to.
    const QvGamepadStick& getAnalogStickByAxis(int rawID) const;
    /// The value when its size exceeds the dead zone, else 0.
    double getAnalogAxisValueIndependent(int rawID) const;
    /// The axis's full value while the stick's vector is longer than the dead zone, else 0.
    double getAnalogAxisValueCircular(const QvGamepadStick& stick, int rawID) const;
    /// A stick's x with the dead zone applied.
    double getAnalogXAxisValue(const QvGamepadStick& stick) const;
    /// A stick's y with the dead zone applied.
    double getAnalogYAxisValue(const QvGamepadStick& stick) const;
    /// A stick's x with the dead zone applied.
    double getXAxisRaw(const QvGamepadStick& stick) const { return getAnalogXAxisValue(stick); }
    /// A stick's y with the dead zone applied.
    double getYAxisRaw(const QvGamepadStick& stick) const { return getAnalogYAxisValue(stick); }
    /// By a stick's input id (LEFT_ANALOG_STICK, RIGHT_ANALOG_STICK).
    double getXAxis(int id) const;
    /// A stick's y by its input id (LEFT_ANALOG_STICK, RIGHT_ANALOG_STICK), with the dead zone.
    double getYAxis(int id) const;
    /// Per-axis dead zone in either mode: triggers, tilt, pointer.
    double getAxisRaw(int rawID) const;
    /// An axis by its input id (triggers, tilt, pointer), with the dead zone.
    double getAxis(int id) const;
    /// A pooled point with the stick's two values; the caller puts it back.
    math::QvBasePoint* getAnalogAxes(int id) const;
    /// The digital directions of a stick axis moving from previous to value.
    void handleAxisMove(int rawID, double value, double previous);
    /// handleAxisMove for one stick.
    void handleAxisMoveSub(const QvGamepadStick& stick, int rawID, double value, double previous,
                           double factor = 1);

    /// The first cell, in ascending raw id, for which the test holds.
    template <class Test>
    const QvGamepadButton* someButton(Test&& test) const {
        for (const auto& cell : buttons)
            if (cell && test(static_cast<const QvGamepadButton&>(*cell))) return cell.get();
        for (const auto& [raw, cell] : _farButtons)
            if (test(static_cast<const QvGamepadButton&>(*cell))) return cell.get();
        return nullptr;
    }

    /// The pad's number among the connected pads.
    int id;
    /// The model whose mapping reads the pad: set it with set_model.
    QvGamepadModel model;
    /// The model the device's name suggested.
    QvGamepadModel detectedModel;
    /// Turns the device's raw ids into input ids.
    std::shared_ptr<mappings::QvTypedGamepadMapping> mapping;
    /// Whether the device is still there.
    bool connected = true;
    /// What is plugged into the pad: set it with set_attachment.
    QvGamepadAttachment attachment;
    /// Whether the dead zone applies to each stick axis alone or to the stick's vector.
    QvGamepadDeadZoneMode deadZoneMode = QvGamepadDeadZoneMode::INDEPENDENT_AXES;
    /// The inputs held now, one getter each.
    lists::QvGamepadButtonList pressed;
    /// The inputs not held.
    lists::QvGamepadButtonList released;
    /// The inputs that went down this step.
    lists::QvGamepadButtonList justPressed;
    /// The inputs that went up this step.
    lists::QvGamepadButtonList justReleased;
    /// The sticks' and triggers' values.
    lists::QvGamepadAnalogList analog;
    /// The tilt's values, on pads that have one.
    lists::QvGamepadMotionValueList motion;
    /// The pointer's values, on pads that have one.
    lists::QvGamepadPointerValueList pointer;
    /// Extra analog values that anyInput consults; the engine only zeroes them.
    std::vector<double> axis;
    /// Back-link; null once destroyed.
    QvGamepadManager* manager;
    double _deadZone = 0.15;
    std::shared_ptr<kit::ui::GameInputDevice> _device;
    /// Cells by raw id below DENSE_CELLS; empty entries are null (someButton visits every cell).
    /// Code that takes a cell out of it calls reset first: a tap's held release points at its cell.
    std::vector<std::shared_ptr<QvGamepadButton>> buttons;

private:
    /// Presses or releases a button's cell for a value against the dead zone, as update does, but
    /// through the held releases; a value equal to the dead zone does neither.
    void applyHeld(QvGamepadButton& cell, double value, double deadZone);
    /// The releases of taps that no update has shown yet.
    QvHeldReleases _heldReleases;
    /// Cells of raw ids from DENSE_CELLS up, by raw id: someButton visits them after buttons.
    std::map<int, std::shared_ptr<QvGamepadButton>> _farButtons;
    QvGamepadButton* makeCell(int rawID);
    int firstRawIn(QvInputStatus exact, bool pressedToo) const;
    int idOfRaw(int rawID) const;
};

}  // namespace quorvane::input::gamepad
