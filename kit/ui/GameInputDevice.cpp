#include "kit/ui/GameInputDevice.h"

#include "kit/ui/GameInputPad.h"

namespace kit::ui {

namespace {

using platform::ui::GameController;

constexpr int kStandardControls = 21;
constexpr int kWithMisc = 22;

}  // namespace

// The engine tells models apart by words in the name, so each name carries the words of its own
// kind and of no other.
std::string GameInputDevice::__nameForType(int controllerType) {
    switch (controllerType) {
        case GameController::TYPE_XBOX360:
        case GameController::TYPE_XBOXONE:
            return "XInput Controller";
        case GameController::TYPE_PS3:
            return "PS3 Controller";
        case GameController::TYPE_PS4:
            return "PS4 Controller";
        case GameController::TYPE_PS5:
            return "PS5 Controller";
        case GameController::TYPE_SWITCH_PRO:
            return "Pro Controller";
        case GameController::TYPE_JOYCON_LEFT:
            return "Joy-Con (L)";
        case GameController::TYPE_JOYCON_RIGHT:
            return "Joy-Con (R)";
        case GameController::TYPE_JOYCON_PAIR:
            return "Joy-Con L+R";
        default:
            return "Game Controller";
    }
}

// MISC1 only where the pad's layout leaves raw id 21 free; elsewhere 21 onwards are the stick
// directions that the engine derives itself.
int GameInputDevice::__controlCountForType(int controllerType) {
    switch (controllerType) {
        case GameController::TYPE_PS4:
        case GameController::TYPE_PS5:
        case GameController::TYPE_SWITCH_PRO:
        case GameController::TYPE_JOYCON_LEFT:
        case GameController::TYPE_JOYCON_RIGHT:
        case GameController::TYPE_JOYCON_PAIR:
            return kWithMisc;
        default:
            return kStandardControls;
    }
}

GameInputDevice::GameInputDevice(std::unique_ptr<GameController> controller)
    : instanceId_(controller->instanceId()), pad_(std::make_shared<GameInputPad>()) {
    const int type = controller->type();
    pad_->controller = std::move(controller);
    name_ = __nameForType(type);
    const int count = __controlCountForType(type);
    controls_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) controls_.push_back(std::make_shared<GameInputControl>(pad_, i));
}

GameInputDevice::~GameInputDevice() { close(); }

void GameInputDevice::close() { pad_->controller.reset(); }

bool GameInputDevice::get_enabled() const { return pad_->enabled; }

bool GameInputDevice::set_enabled(bool value) { return pad_->enabled = value; }

bool GameInputDevice::get_connected() const { return pad_->controller != nullptr; }

std::uint64_t GameInputDevice::__takePresses() {
    if (!pad_->controller) return 0;
    const std::uint64_t buttons = pad_->controller->takePresses();
    if (!pad_->enabled) return 0;
    // Buttons follow the axes in the control order; the few a pad has beyond its controls go.
    const std::uint64_t controls = (std::uint64_t{1} << controls_.size()) - 1;
    return (buttons << GameInputPad::kAxes) & controls;
}

std::shared_ptr<GameInputControl> GameInputDevice::getControlAt(int index) const {
    if (index < 0 || index >= get_numControls()) return nullptr;
    return controls_[static_cast<std::size_t>(index)];
}

}  // namespace kit::ui
