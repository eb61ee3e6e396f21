#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
/// Cells are made on first use and kept. Raw ids below DENSE_CELLS sit in `buttons`; the few models
/// with a far larger raw id keep that cell in `_farButtons`, so no id allocates by its value. After
/// destroy every cell question answers as for a controller without cells.
class QvGamepad : public util::IQvDestroyable {
public:
    static constexpr int DENSE_CELLS = 64;

    /// Without a model XINPUT, without an attachment NONE.
    QvGamepad(int id, QvGamepadManager* manager, std::optional<QvGamepadModel> model = std::nullopt,
              std::optional<QvGamepadAttachment> attachment = std::nullopt);
    ~QvGamepad() override;
    QvGamepad(const QvGamepad&) = delete;
    QvGamepad& operator=(const QvGamepad&) = delete;

    /// Does nothing without a device, or once destroyed.
    void update();
    /// Every cell released at once, every extra axis value 0; values, device and mapping stay.
    void reset();
    void destroy() override;

    /// The cell of a raw id, made on first use; null for -1, an unstored new cell for another negative.
    std::shared_ptr<QvGamepadButton> getButton(int rawID);
    /// The cell of a raw id if it was made; never makes one.
    const QvGamepadButton* cellAt(int rawID) const;

    bool checkStatus(int id, QvInputStatus status) const;
    bool checkStatusRaw(int rawID, QvInputStatus status) const;
    /// False for a null list; otherwise true at the first element in the status.
    bool checkButtonArrayState(const std::vector<int>* ids, QvInputStatus status) const;
    bool checkButtonArrayStateRaw(const std::vector<int>* rawIDs, QvInputStatus status) const;
    bool anyPressed(const std::vector<int>* ids) const;
    bool anyJustPressed(const std::vector<int>* ids) const;
    bool anyJustReleased(const std::vector<int>* ids) const;
    bool anyPressedRaw(const std::vector<int>* rawIDs) const;
    bool anyJustPressedRaw(const std::vector<int>* rawIDs) const;
    bool anyJustReleasedRaw(const std::vector<int>* rawIDs) const;
    bool anyButton(QvInputStatus status = INPUT_PRESSED) const;
    /// A cell pressed or an extra axis value not 0.
    bool anyInput() const;

    /// The raw id (or input id) of the first cell in that status, ascending; -1 (NONE) for none.
    int firstPressedRawID() const;
    int firstJustPressedRawID() const;
    int firstJustReleasedRawID() const;
    int firstPressedID() const;
    int firstJustPressedID() const;
    int firstJustReleasedID() const;

    std::optional<std::string> getInputLabel(int id) const;
    QvGamepadMappedInput getMappedInput(int id) const;
    std::shared_ptr<mappings::QvTypedGamepadMapping> createMappingForModel(QvGamepadModel model) const;

    /// The device's name; none without a device.
    std::optional<std::string> get_name() const;
    /// Swaps the mapping; cells, statuses and detectedModel stay.
    QvGamepadModel set_model(QvGamepadModel model);
    QvGamepadAttachment set_attachment(QvGamepadAttachment attachment);
    /// The manager's global dead zone while one is set, else the controller's own.
    double get_deadZone() const;
    double set_deadZone(double value);

    virtual std::string toString() const;

    // --- analog readings, all 0 for a missing or disabled device, a raw id of -1 or a null stick
    /// The device's value of a control, negated for a flipped stick axis; no dead zone.
    double getAxisValue(int rawID) const;
    double applyAxisFlip(double value, int rawID) const;
    bool isAxisForAnalogStick(int rawID) const;
    const QvGamepadStick& getAnalogStickByAxis(int rawID) const;
    /// The value when its size exceeds the dead zone, else 0.
    double getAnalogAxisValueIndependent(int rawID) const;
    /// The axis's full value while the stick's vector is longer than the dead zone, else 0.
    double getAnalogAxisValueCircular(const QvGamepadStick& stick, int rawID) const;
    double getAnalogXAxisValue(const QvGamepadStick& stick) const;
    double getAnalogYAxisValue(const QvGamepadStick& stick) const;
    double getXAxisRaw(const QvGamepadStick& stick) const { return getAnalogXAxisValue(stick); }
    double getYAxisRaw(const QvGamepadStick& stick) const { return getAnalogYAxisValue(stick); }
    /// By a stick's input id (LEFT_ANALOG_STICK, RIGHT_ANALOG_STICK).
    double getXAxis(int id) const;
    double getYAxis(int id) const;
    /// Per-axis dead zone in either mode: triggers, tilt, pointer.
    double getAxisRaw(int rawID) const;
    double getAxis(int id) const;
    /// A pooled point with the stick's two values; the caller puts it back.
    math::QvBasePoint* getAnalogAxes(int id) const;
    /// The digital directions of a stick axis moving from previous to value.
    void handleAxisMove(int rawID, double value, double previous);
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

    int id;
    QvGamepadModel model;
    QvGamepadModel detectedModel;
    std::shared_ptr<mappings::QvTypedGamepadMapping> mapping;
    bool connected = true;
    QvGamepadAttachment attachment;
    QvGamepadDeadZoneMode deadZoneMode = QvGamepadDeadZoneMode::INDEPENDENT_AXES;
    lists::QvGamepadButtonList pressed;
    lists::QvGamepadButtonList released;
    lists::QvGamepadButtonList justPressed;
    lists::QvGamepadButtonList justReleased;
    lists::QvGamepadAnalogList analog;
    lists::QvGamepadMotionValueList motion;
    lists::QvGamepadPointerValueList pointer;
    /// Extra analog values that anyInput consults; the engine only zeroes them.
    std::vector<double> axis;
    /// Back-link; null once destroyed.
    QvGamepadManager* manager;
    double _deadZone = 0.15;
    std::shared_ptr<kit::ui::GameInputDevice> _device;
    /// Cells by raw id below DENSE_CELLS; empty entries are null.
    std::vector<std::shared_ptr<QvGamepadButton>> buttons;
    std::map<int, std::shared_ptr<QvGamepadButton>> _farButtons;

private:
    QvGamepadButton* makeCell(int rawID);
    int firstRawIn(QvInputStatus exact, bool pressedToo) const;
    int idOfRaw(int rawID) const;
};

}  // namespace quorvane::input::gamepad
