/*
 * Turns the platform's device events into controller objects and answers input questions across
 * them. A new device is looked up in the service's list, and its index there keys the controller
 * in _gamepads, while _activeGamepads gives it a separate slot that getByID reads. Removal puts
 * null in both lists instead of erasing, so the other controllers keep their positions and the
 * queries have to skip null entries. The service is shared by all managers, so each one takes its
 * own listeners off before it goes.
 */
#include "quorvane/input/gamepad/QvGamepadManager.h"

#include <algorithm>
#include <cctype>

#include "kit/events/GameInputEvent.h"
#include "kit/ui/GameInput.h"
#include "kit/ui/GameInputDevice.h"
#include "platform/app/Application.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace quorvane::input::gamepad {

using kit::events::GameInputEvent;
using kit::events::Listener;

std::shared_ptr<kit::ui::GameInput> QvGamepadManager::_gameInput;

namespace {

// Kept outside the manager so that a second manager, which tries to start the service again, does
// not repeat the trace line.
bool reportedStartFailure = false;

// The shared service, made on first need; null when the platform cannot give one.
kit::ui::GameInput* gameInput() {
    if (QvGamepadManager::_gameInput) return QvGamepadManager::_gameInput.get();
    try {
        // If the constructor throws, the assignment never happens and the shared pointer stays
        // null, which is what the caller tests for.
        QvGamepadManager::_gameInput = std::make_shared<kit::ui::GameInput>();
    } catch (const std::exception& e) {
        if (!reportedStartFailure) QV_TRACE(std::string("Game controllers are unavailable: ") + e.what());
        reportedStartFailure = true;
    }
    return QvGamepadManager::_gameInput.get();
}

}  // namespace

QvGamepadManager::QvGamepadManager()
    : deviceConnected(std::make_shared<GamepadSignal>()),
      deviceDisconnected(std::make_shared<GamepadSignal>()) {
    // The shared service hears of pads through the application's events; made without one, it
    // would never hear of any, for this manager or any made later.
    if (!_gameInput && !platform::app::Application::current())
        throw runtime::Error(
            "Cannot make a controller manager before the platform application: make the Application first.");
    kit::ui::GameInput* input = gameInput();
    if (!input) return;
    input->addEventListener(GameInputEvent::DEVICE_ADDED,
                            Listener::bind(this, &QvGamepadManager::onDeviceAdded));
    input->addEventListener(GameInputEvent::DEVICE_REMOVED,
                            Listener::bind(this, &QvGamepadManager::onDeviceRemoved));
    _listening = true;
    // Pads plugged in earlier are taken from the list. The caller cannot have subscribed to
    // deviceConnected yet, so it finds these pads through the manager's lists and not through the
    // signal.
    for (int i = 0; i < input->get_numDevices(); ++i) addGamepad(input->getDeviceAt(i));
}

// A manager dropped without destroy must not stay on the shared service's listener lists.
QvGamepadManager::~QvGamepadManager() { unlisten(); }

// May run twice, from destroy and then from the destructor; the flag makes the second call do
// nothing. The service may already have been reset when the application ended, hence the null
// test. The bound listeners must name the same object and methods as in the constructor.
void QvGamepadManager::unlisten() {
    if (!_listening) return;
    _listening = false;
    if (!_gameInput) return;
    _gameInput->removeEventListener(GameInputEvent::DEVICE_ADDED,
                                    Listener::bind(this, &QvGamepadManager::onDeviceAdded));
    _gameInput->removeEventListener(GameInputEvent::DEVICE_REMOVED,
                                    Listener::bind(this, &QvGamepadManager::onDeviceRemoved));
}

void QvGamepadManager::update() {
    // Goes by index and holds its own shared pointer, so the loop stays valid if a controller's
    // update makes the list grow or removes that controller.
    for (std::size_t i = 0; i < _gamepads.size(); ++i)
        if (auto gamepad = _gamepads[i]) gamepad->update();
}

void QvGamepadManager::reset() {
    for (std::size_t i = 0; i < _gamepads.size(); ++i)
        if (auto gamepad = _gamepads[i]) gamepad->reset();
}

// Unlike removeByID, this does not dispatch deviceDisconnected itself.
void QvGamepadManager::destroy() {
    util::QvDestroyUtil::destroyArray(_gamepads);
    firstActive = nullptr;
    lastActive = nullptr;
    unlisten();
}

std::shared_ptr<QvGamepad> QvGamepadManager::getByID(int position) const {
    if (position < 0 || position >= static_cast<int>(_activeGamepads.size())) return nullptr;
    return _activeGamepads[static_cast<std::size_t>(position)];
}

std::shared_ptr<QvGamepad> QvGamepadManager::createByID(int index, QvGamepadModel model) {
    if (index < 0) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // A controller already at the index is returned as it is, whatever model is asked for. It
    // becomes lastActive again, but firstActive changes only if it was null.
    if (at < _gamepads.size() && _gamepads[at]) {
        std::shared_ptr<QvGamepad> gamepad = _gamepads[at];
        lastActive = gamepad;
        if (!firstActive) firstActive = gamepad;
        return gamepad;
    }
    auto gamepad = std::make_shared<QvGamepad>(index, this, model);
    // Grows the list just far enough: index 3 on an empty list gives four entries, with 0 to 2
    // null.
    if (at >= _gamepads.size()) _gamepads.resize(at + 1);
    _gamepads[at] = gamepad;
    // With slots P, null, Q the new controller takes slot 1; without a hole it goes at the end.
    // Its slot can therefore differ from its device index.
    auto hole = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
    if (hole != _activeGamepads.end())
        *hole = gamepad;
    else
        _activeGamepads.push_back(gamepad);
    lastActive = gamepad;
    if (!firstActive) firstActive = gamepad;
    return gamepad;
}

void QvGamepadManager::removeByID(int index) {
    if (index < 0 || index >= static_cast<int>(_gamepads.size())) return;
    const auto at = static_cast<std::size_t>(index);
    std::shared_ptr<QvGamepad> gamepad = _gamepads[at];
    if (!gamepad) return;
    // Both lists drop the controller before the signal, so a listener no longer finds it there,
    // while the local pointer keeps it alive. firstActive and lastActive are cleared only after
    // the signal and are not handed to another controller.
    _gamepads[at] = nullptr;
    auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
    if (slot != _activeGamepads.end()) {
        *slot = nullptr;
        deviceDisconnected->dispatch(gamepad);
    }
    util::QvDestroyUtil::destroy(gamepad);
    if (lastActive == gamepad) lastActive = nullptr;
    if (firstActive == gamepad) firstActive = nullptr;
}

void QvGamepadManager::addGamepad(const Device& device) {
    if (!device) return;
    device->set_enabled(true);
    const int index = findGamepadIndex(device);
    if (index < 0) return;
    std::shared_ptr<QvGamepad> gamepad = createByID(index, getModelFromDeviceName(device->get_name()));
    // Set before the signal so that listeners see the device, and needed later because
    // removeGamepad finds the controller by it.
    gamepad->_device = device;
    deviceConnected->dispatch(gamepad);
}

// Compares the device stored in each controller, so removal does not depend on the service still
// listing it. The size is tested again on each pass because a disconnect listener may change the
// list.
void QvGamepadManager::removeGamepad(const Device& device) {
    if (!device) return;
    const std::size_t count = _gamepads.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i < _gamepads.size() && _gamepads[i] && _gamepads[i]->_device == device)
            removeByID(static_cast<int>(i));
    }
}

void QvGamepadManager::onDeviceAdded(kit::events::Event& event) {
    addGamepad(event.as<GameInputEvent>().device);
}

void QvGamepadManager::onDeviceRemoved(kit::events::Event& event) {
    removeGamepad(event.as<GameInputEvent>().device);
}

int QvGamepadManager::findGamepadIndex(const Device& device) const {
    if (!device || !_gameInput) return -1;
    for (int i = 0; i < _gameInput->get_numDevices(); ++i)
        if (_gameInput->getDeviceAt(i) == device) return i;
    return -1;
}

QvGamepadModel QvGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name) {
    if (!name) return QvGamepadModel::UNKNOWN;
    std::string n;
    n.reserve(name->size());
    // Drops dashes and underscores and lowers the letters, so "Joy-Con (L)" is compared as "joycon
    // (l)". The texts below must be written in that form; one with a dash or a capital would never
    // match.
    for (char c : *name) {
        if (c == '-' || c == '_') continue;
        n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto has = [&n](const char* text) { return n.find(text) != std::string::npos; };
    if (has("ouya")) return QvGamepadModel::OUYA;
    if (has("ps5")) return QvGamepadModel::PS5;
    // Must stay above the "wireless controller" test: the first match wins, and "DualSense
    // Wireless Controller" contains both texts.
    if (has("dualsense")) return QvGamepadModel::PS5;
    if (has("wireless controller")) return QvGamepadModel::PS4;
    if (has("ps4")) return QvGamepadModel::PS4;
    if (has("dualshock 4")) return QvGamepadModel::PS4;
    if (has("logitech")) return QvGamepadModel::LOGITECH;
    if (has("xbox") && has("360")) return QvGamepadModel::XINPUT;
    if (has("xinput")) return QvGamepadModel::XINPUT;
    if (has("nintendo rvlcnt01tr")) return QvGamepadModel::WII_REMOTE;
    if (has("nintendo rvlcnt01")) return QvGamepadModel::WII_REMOTE;
    if (has("mayflash wiimote pc adapter")) return QvGamepadModel::MAYFLASH_WII_REMOTE;
    if (has("pro controller")) return QvGamepadModel::SWITCH_PRO;
    if (has("joycon l+r")) return QvGamepadModel::SWITCH_PRO;
    if (has("joycon (l)")) return QvGamepadModel::SWITCH_JOYCON_LEFT;
    if (has("joycon (r)")) return QvGamepadModel::SWITCH_JOYCON_RIGHT;
    if (has("mfi")) return QvGamepadModel::MFI;
    return QvGamepadModel::UNKNOWN;
}

// Counts the connected controllers whether or not they have input, unlike the getActive methods
// below, which ask anyInput.
int QvGamepadManager::get_numActiveGamepads() const {
    return static_cast<int>(
        std::count_if(_gamepads.begin(), _gamepads.end(), [](const auto& g) { return g != nullptr; }));
}

// Does not clear the array first, so a caller that reuses one must empty it; the overload without
// a parameter starts from a new one.
std::vector<int>& QvGamepadManager::getActiveGamepadIDs(std::vector<int>& array) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) array.push_back(gamepad->id);
    return array;
}

std::vector<int> QvGamepadManager::getActiveGamepadIDs() const {
    std::vector<int> array;
    getActiveGamepadIDs(array);
    return array;
}

std::vector<std::shared_ptr<QvGamepad>>& QvGamepadManager::getActiveGamepads(
    std::vector<std::shared_ptr<QvGamepad>>& array) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) array.push_back(gamepad);
    return array;
}

std::vector<std::shared_ptr<QvGamepad>> QvGamepadManager::getActiveGamepads() const {
    std::vector<std::shared_ptr<QvGamepad>> array;
    getActiveGamepads(array);
    return array;
}

std::shared_ptr<QvGamepad> QvGamepadManager::getFirstActiveGamepad() const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) return gamepad;
    return nullptr;
}

int QvGamepadManager::getFirstActiveGamepadID() const {
    const auto gamepad = getFirstActiveGamepad();
    return gamepad ? gamepad->id : -1;
}

bool QvGamepadManager::anyButton(QvInputStatus status) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyButton(status)) return true;
    return false;
}

bool QvGamepadManager::anyInput() const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) return true;
    return false;
}

bool QvGamepadManager::anyHasState(int id, QvInputStatus status) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->checkStatus(id, status)) return true;
    return false;
}

// Values are not compared or added up: if controller 0 reads 0.2 and controller 1 reads -0.9, the
// answer is 0.2.
double QvGamepadManager::anyMovedXAxis(const QvGamepadStick& stick) const {
    for (const auto& gamepad : _gamepads) {
        if (!gamepad) continue;
        const double value = gamepad->getAnalogXAxisValue(stick);
        if (value != 0) return value;
    }
    return 0;
}

double QvGamepadManager::anyMovedYAxis(const QvGamepadStick& stick) const {
    for (const auto& gamepad : _gamepads) {
        if (!gamepad) continue;
        const double value = gamepad->getYAxisRaw(stick);
        if (value != 0) return value;
    }
    return 0;
}

}  // namespace quorvane::input::gamepad
