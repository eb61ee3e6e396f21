/*
 * Turns a device's control values into button states and answers questions about them. An update
 * feeds each control into the cell of its raw id, lets stick axes press and release their
 * direction cells, and then advances the cells; the status queries read what that left behind.
 * Questions by input id are first translated to a raw id by the mapping. Analog readings bypass
 * the cells and ask the device at the time of the call, so they can be newer than the button
 * states.
 */
#include "quorvane/input/gamepad/QvGamepad.h"

#include <cmath>

#include "kit/ui/GameInputDevice.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::input::gamepad {

using ID = QvGamepadInputID;

namespace {

// Returned by reference when no stick matches an axis, so it has to outlive every call; it
// compares equal to null.
const QvGamepadStick kNoStick;

}  // namespace

QvGamepad::QvGamepad(int id, QvGamepadManager* manager, std::optional<QvGamepadModel> model,
                     std::optional<QvGamepadAttachment> attachment)
    : id(id),
      model(model.value_or(QvGamepadModel::XINPUT)),
      detectedModel(this->model),
      attachment(attachment.value_or(QvGamepadAttachment::NONE)),
      pressed(INPUT_PRESSED, this),
      released(INPUT_RELEASED, this),
      justPressed(INPUT_JUST_PRESSED, this),
      justReleased(INPUT_JUST_RELEASED, this),
      analog(this),
      motion(this),
      pointer(this),
      axis(6, 0.0),
      manager(manager) {
    // Made in the body because createMappingForModel reads the attachment, a member declared after
    // mapping and so initialised later than it.
    mapping = createMappingForModel(this->model);
}

QvGamepad::~QvGamepad() = default;

void QvGamepad::update() {
    if (!_device || !connected) return;
    const int count = _device->get_numControls();
    const double dz = get_deadZone();
    // The buttons pressed since the last update: a press let go again before it is not in the values.
    const std::uint64_t presses = _device->__takePresses();
    // Taken once before the loop: inside it a release is held only for the control being handled,
    // and each control has its own cell, so no later control needs a fresh answer.
    const bool anyHeld = !_heldReleases.empty();
    for (int i = 0; i < count; ++i) {
        // The pointer stays good even if handleAxisMove grows the list for a direction cell: the
        // list holds shared pointers, so the cells themselves do not move.
        QvGamepadButton* button = makeCell(i);
        const double v = _device->__controlAt(i).get_value();
        // Before the cell's value is replaced, so the directions see the previous update's value.
        if (isAxisForAnalogStick(i)) handleAxisMove(i, v, button->value);
        button->value = v;
        // Bit i belongs to control i, so taps are seen for the first 64 controls only. The range
        // test has to come first, since shifting a 64-bit value by 64 or more is undefined.
        if (i < 64 && (presses >> i & 1) != 0) {
            // Up first if it was down, then down, then up again if it is up now: as the button's
            // own events came.
            applyHeld(*button, 0, dz);
            applyHeld(*button, 1, dz);
            // A value of 1 would only repeat the press above. For a tap already let go, v is 0 and
            // this call hands over the release that the next update shows.
            if (v != 1) applyHeld(*button, v, dz);
        } else if (anyHeld && _heldReleases.holds(*button)) {
            applyHeld(*button, v, dz);
        } else {
            // The size is compared, so a negative axis value presses its cell too. With a dead
            // zone of 0.15, 0.1 releases, -0.2 presses, and exactly 0.15 leaves the cell as it
            // was, as in applyHeld.
            const double a = std::abs(v);
            if (a < dz)
                button->release();
            else if (a > dz)
                button->press();
        }
    }
    // After the values, which would otherwise release a cell again the moment its held release
    // came through, and so hide that release.
    _heldReleases.beforeUpdate();
    // Also the direction cells, which have no control of their own.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->update();
    for (auto& [raw, button] : _farButtons) button->update();
}

void QvGamepad::applyHeld(QvGamepadButton& cell, double value, double deadZone) {
    const double a = std::abs(value);
    if (a < deadZone)
        _heldReleases.release(cell);
    else if (a > deadZone)
        _heldReleases.press(cell);
}

void QvGamepad::reset() {
    _heldReleases.clear();  // their cells go back to released with the rest
    for (auto& button : buttons)
        if (button) button->reset();
    for (auto& [raw, button] : _farButtons) button->reset();
    // Zeroed in place, so the list keeps its length.
    for (double& value : axis) value = 0;
    // The presses the device kept for the next update go too, as the cells' own did.
    if (_device && connected) _device->__takePresses();
}

// The held releases go before the cells because they point at them. Afterwards update returns at
// once and get_deadZone falls back to the pad's own value; device and mapping stay, so analog
// readings and id lookups still go through them.
void QvGamepad::destroy() {
    connected = false;
    _heldReleases.clear();
    buttons.clear();
    _farButtons.clear();
    axis.clear();
    manager = nullptr;
}

// Finds or makes the cell; the pad keeps ownership and the caller only borrows the pointer. Raw id
// 20 on an empty list grows it to 21 entries, of which 0 to 19 stay null until they are asked for,
// so code walking the list has to test each entry.
QvGamepadButton* QvGamepad::makeCell(int rawID) {
    if (rawID < 0) return nullptr;
    if (rawID < DENSE_CELLS) {
        const auto index = static_cast<std::size_t>(rawID);
        if (index >= buttons.size()) buttons.resize(index + 1);
        if (!buttons[index]) buttons[index] = std::make_shared<QvGamepadButton>(rawID);
        return buttons[index].get();
    }
    auto& far = _farButtons[rawID];
    if (!far) far = std::make_shared<QvGamepadButton>(rawID);
    return far.get();
}

std::shared_ptr<QvGamepadButton> QvGamepad::getButton(int rawID) {
    if (rawID == -1) return nullptr;
    // No update reaches this cell, so its status follows no control.
    if (rawID < 0) return std::make_shared<QvGamepadButton>(rawID);
    makeCell(rawID);
    if (rawID < DENSE_CELLS) return buttons[static_cast<std::size_t>(rawID)];
    return _farButtons[rawID];
}

// Has no side effects, so status queries can stay const and asking about an unused raw id costs no
// memory.
const QvGamepadButton* QvGamepad::cellAt(int rawID) const {
    if (rawID < 0) return nullptr;
    if (rawID < DENSE_CELLS) {
        const auto index = static_cast<std::size_t>(rawID);
        return index < buttons.size() ? buttons[index].get() : nullptr;
    }
    const auto it = _farButtons.find(rawID);
    return it == _farButtons.end() ? nullptr : it->second.get();
}

// ANY and NONE speak for the whole pad and are answered before the mapping is asked. NONE is the
// plain opposite of ANY: with one cell held, NONE with INPUT_PRESSED is false.
bool QvGamepad::checkStatus(int id, QvInputStatus status) const {
    if (id == ID::ANY) return anyButton(status);
    if (id == ID::NONE) return !anyButton(status);
    return checkStatusRaw(mapping->getRawID(id), status);
}

// A control whose cell was never made has no status at all, so even INPUT_RELEASED answers false
// for it.
bool QvGamepad::checkStatusRaw(int rawID, QvInputStatus status) const {
    const QvGamepadButton* button = cellAt(rawID);
    return button && button->hasState(status);
}

// Each element goes through checkStatus, so ANY and NONE work inside a list as well. An empty list
// gives false.
bool QvGamepad::checkButtonArrayState(const std::vector<int>* ids, QvInputStatus status) const {
    if (!ids) return false;
    for (int id : *ids)
        if (checkStatus(id, status)) return true;
    return false;
}

bool QvGamepad::checkButtonArrayStateRaw(const std::vector<int>* rawIDs, QvInputStatus status) const {
    if (!rawIDs) return false;
    for (int raw : *rawIDs)
        if (checkStatusRaw(raw, status)) return true;
    return false;
}

bool QvGamepad::anyPressed(const std::vector<int>* ids) const {
    return checkButtonArrayState(ids, INPUT_PRESSED);
}
bool QvGamepad::anyJustPressed(const std::vector<int>* ids) const {
    return checkButtonArrayState(ids, INPUT_JUST_PRESSED);
}
bool QvGamepad::anyJustReleased(const std::vector<int>* ids) const {
    return checkButtonArrayState(ids, INPUT_JUST_RELEASED);
}
bool QvGamepad::anyPressedRaw(const std::vector<int>* rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, INPUT_PRESSED);
}
bool QvGamepad::anyJustPressedRaw(const std::vector<int>* rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, INPUT_JUST_PRESSED);
}
bool QvGamepad::anyJustReleasedRaw(const std::vector<int>* rawIDs) const {
    return checkButtonArrayStateRaw(rawIDs, INPUT_JUST_RELEASED);
}

bool QvGamepad::anyButton(QvInputStatus status) const {
    return someButton([status](const QvGamepadButton& button) { return button.hasState(status); }) != nullptr;
}

// Direction cells count as buttons here, so a stick pushed past its threshold is input. The extra
// axis values are compared with 0 exactly, without a dead zone.
bool QvGamepad::anyInput() const {
    if (anyButton(INPUT_PRESSED)) return true;
    for (double value : axis)
        if (value != 0) return true;
    return false;
}

// Compares the cell's current status itself instead of using hasState, so a search for held cells
// must also accept INPUT_JUST_PRESSED, which pressedToo does; otherwise a button would be missed
// in the step it goes down.
int QvGamepad::firstRawIn(QvInputStatus exact, bool pressedToo) const {
    const QvGamepadButton* found = someButton([&](const QvGamepadButton& button) {
        return button.current == exact || (pressedToo && button.current == INPUT_JUST_PRESSED);
    });
    return found ? found->ID : -1;
}

int QvGamepad::firstPressedRawID() const { return firstRawIn(INPUT_PRESSED, true); }
int QvGamepad::firstJustPressedRawID() const { return firstRawIn(INPUT_JUST_PRESSED, false); }
int QvGamepad::firstJustReleasedRawID() const { return firstRawIn(INPUT_JUST_RELEASED, false); }

// A negative raw id means nothing was found and passes through unchanged, without asking the
// mapping.
int QvGamepad::idOfRaw(int rawID) const { return rawID < 0 ? rawID : mapping->getID(rawID); }

int QvGamepad::firstPressedID() const { return idOfRaw(firstPressedRawID()); }
int QvGamepad::firstJustPressedID() const { return idOfRaw(firstJustPressedRawID()); }
int QvGamepad::firstJustReleasedID() const { return idOfRaw(firstJustReleasedRawID()); }

std::optional<std::string> QvGamepad::getInputLabel(int id) const { return mapping->getInputLabel(id); }

QvGamepadMappedInput QvGamepad::getMappedInput(int id) const { return mapping->getMappedInput(id); }

// Reads the attachment field, so a new mapping starts with whatever is plugged in now. PS4 and PS5
// share one mapping, and a model without a mapping of its own, UNKNOWN included, ends at the
// XInput one.
std::shared_ptr<mappings::QvTypedGamepadMapping> QvGamepad::createMappingForModel(
    QvGamepadModel model) const {
    using namespace mappings;
    switch (model) {
        case QvGamepadModel::LOGITECH:
            return LogitechMapping::make(attachment);
        case QvGamepadModel::OUYA:
            return OUYAMapping::make(attachment);
        case QvGamepadModel::PS4:
        case QvGamepadModel::PS5:
            return PS4Mapping::make(attachment);
        case QvGamepadModel::PSVITA:
            return PSVitaMapping::make(attachment);
        case QvGamepadModel::MAYFLASH_WII_REMOTE:
            return MayflashWiiRemoteMapping::make(attachment);
        case QvGamepadModel::WII_REMOTE:
            return WiiRemoteMapping::make(attachment);
        case QvGamepadModel::MFI:
            return MFiMapping::make(attachment);
        case QvGamepadModel::SWITCH_PRO:
            return SwitchProMapping::make(attachment);
        case QvGamepadModel::SWITCH_JOYCON_LEFT:
            return SwitchJoyconLeftMapping::make(attachment);
        case QvGamepadModel::SWITCH_JOYCON_RIGHT:
            return SwitchJoyconRightMapping::make(attachment);
        case QvGamepadModel::XINPUT:
        case QvGamepadModel::UNKNOWN:
            break;
    }
    return XInputMapping::make(attachment);
}

std::optional<std::string> QvGamepad::get_name() const {
    if (!_device) return std::nullopt;
    return _device->get_name();
}

// Cells are keyed by raw id and need no rebuilding; the same cells are simply read through the new
// mapping. A stick reference from getAnalogStickByAxis points into the old mapping and must not be
// kept across this call.
QvGamepadModel QvGamepad::set_model(QvGamepadModel model) {
    this->model = model;
    mapping = createMappingForModel(model);
    return model;
}

// Changes the present mapping in place, and keeps the value in the field for the next set_model to
// pass on.
QvGamepadAttachment QvGamepad::set_attachment(QvGamepadAttachment attachment) {
    this->attachment = attachment;
    mapping->set_attachment(attachment);
    return attachment;
}

// The global value only hides the pad's own, which counts again once the global one is unset.
double QvGamepad::get_deadZone() const {
    if (manager && manager->globalDeadZone) return *manager->globalDeadZone;
    return _deadZone;
}

double QvGamepad::set_deadZone(double value) { return _deadZone = value; }

std::string QvGamepad::toString() const {
    using util::LabelValuePair;
    return util::QvStringUtil::getDebugString({
        LabelValuePair::weak("id", id),
        LabelValuePair::weak("model", gamepad::toString(model)),
        LabelValuePair::weak("deadZone", get_deadZone()),
    });
}

// --- analog side

double QvGamepad::getAxisValue(int rawID) const {
    if (rawID == -1) return 0;
    double v = 0;
    // The range is checked before the control is fetched, and the control may still be null; each
    // failed test leaves the reading at 0.
    if (_device && _device->get_enabled() && rawID >= 0 && rawID < _device->get_numControls()) {
        const auto control = _device->getControlAt(rawID);
        if (control) v = control->get_value();
    }
    // Only stick axes are flipped here: 0.5 on a flipped one reads -0.5. The cells keep the
    // device's unflipped value, which is why handleAxisMove does its own flipping.
    if (isAxisForAnalogStick(rawID) && mapping->isAxisFlipped(rawID)) v = -v;
    return v;
}

double QvGamepad::applyAxisFlip(double value, int rawID) const {
    return mapping->isAxisFlipped(rawID) ? -value : value;
}

bool QvGamepad::isAxisForAnalogStick(int rawID) const { return getAnalogStickByAxis(rawID) != nullptr; }

// The left stick is tested first and wins if both name the axis. The reference is into the
// mapping, so copy the stick before running code that could replace it.
const QvGamepadStick& QvGamepad::getAnalogStickByAxis(int rawID) const {
    const auto& left = mapping->leftStick;
    if (left && (left->x == rawID || left->y == rawID)) return left;
    const auto& right = mapping->rightStick;
    if (right && (right->x == rawID || right->y == rawID)) return right;
    return kNoStick;
}

double QvGamepad::getAnalogAxisValueIndependent(int rawID) const {
    const double v = getAxisValue(rawID);
    return std::abs(v) > get_deadZone() ? v : 0;
}

// The stick's length decides for both axes together. With a dead zone of 0.15, (0.1, 0.12) has a
// length of about 0.156, so both values come through, where the independent test would turn both
// into 0.
double QvGamepad::getAnalogAxisValueCircular(const QvGamepadStick& stick, int rawID) const {
    if (!stick) return 0;
    const double length =
        util::pooled(math::QvPoint::get(getAxisValue(stick->x), getAxisValue(stick->y)))->get_length();
    return length > get_deadZone() ? getAxisValue(rawID) : 0;
}

double QvGamepad::getAnalogXAxisValue(const QvGamepadStick& stick) const {
    if (!stick) return 0;
    if (deadZoneMode == QvGamepadDeadZoneMode::CIRCULAR) return getAnalogAxisValueCircular(stick, stick->x);
    return getAnalogAxisValueIndependent(stick->x);
}

double QvGamepad::getAnalogYAxisValue(const QvGamepadStick& stick) const {
    if (!stick) return 0;
    if (deadZoneMode == QvGamepadDeadZoneMode::CIRCULAR) return getAnalogAxisValueCircular(stick, stick->y);
    return getAnalogAxisValueIndependent(stick->y);
}

double QvGamepad::getXAxis(int id) const { return getXAxisRaw(mapping->getAnalogStick(id)); }

double QvGamepad::getYAxis(int id) const { return getYAxisRaw(mapping->getAnalogStick(id)); }

double QvGamepad::getAxisRaw(int rawID) const { return getAnalogAxisValueIndependent(rawID); }

double QvGamepad::getAxis(int id) const { return getAxisRaw(mapping->getRawID(id)); }

math::QvBasePoint* QvGamepad::getAnalogAxes(int id) const {
    const auto& stick = mapping->getAnalogStick(id);
    return math::QvPoint::get(getAnalogXAxisValue(stick), getAnalogYAxisValue(stick));
}

void QvGamepad::handleAxisMove(int rawID, double value, double previous) {
    // Both values are flipped, or the move would seem to cross from one side to the other.
    if (mapping->isAxisFlipped(rawID)) {
        value = -value;
        previous = -previous;
    }
    // A copy: the stick outlives any change of mapping a listener could make.
    const QvGamepadStick stick = getAnalogStickByAxis(rawID);
    if (!stick || stick->mode == QvAnalogToDigitalMode::ONLY_ANALOG) return;
    // Both directions are tested on every move: with a threshold of 0.5, a jump from -0.8 to 0.8
    // in one update presses the positive direction and then releases the negative one.
    handleAxisMoveSub(stick, rawID, value, previous, 1);
    handleAxisMoveSub(stick, rawID, value, previous, -1);
}

void QvGamepad::handleAxisMoveSub(const QvGamepadStick& stick, int rawID, double value, double previous,
                                  double factor) {
    if (!stick) return;
    // Stays -1 when the axis is not one of this stick's; makeCell then gives null and nothing is
    // pressed.
    int direction = -1;
    if (rawID == stick->x)
        direction = factor < 0 ? stick->rawLeft : stick->rawRight;
    else if (rawID == stick->y)
        direction = factor < 0 ? stick->rawUp : stick->rawDown;
    // The factor turns the negative direction into a positive one, so one comparison serves both:
    // -0.8 with factor -1 is tested as 0.8.
    value *= factor;
    previous *= factor;
    const double t = stick->digitalThreshold;
    // Acts on a crossing only, so a stick held over does not press again at each update. With a
    // threshold of 0.5, 0.3 to 0.6 presses, 0.6 to 0.9 does nothing, and 0.9 to 0.5 releases,
    // since the threshold itself counts as not past it.
    if (value > t && previous <= t) {
        if (QvGamepadButton* button = makeCell(direction)) button->press();
    } else if (value <= t && previous > t) {
        if (QvGamepadButton* button = makeCell(direction)) button->release();
    }
}

}  // namespace quorvane::input::gamepad
