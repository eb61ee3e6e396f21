/*
 * Wraps SDL's game controller calls. After start, connected lists the devices that open can take,
 * and each opened object owns its SDL handle until destroyed. Axes and buttons are read from SDL
 * at the time of the call, while presses gather in a bit set that noteButtonDown fills and
 * takePresses empties.
 */
#include "platform/ui/GameController.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "platform/system/SharedLibraries.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace platform::ui {

// The header spells these numbers out without including SDL, and type() passes SDL's value on with
// a plain cast, so any difference must stop the compile.
static_assert(GameController::TYPE_UNKNOWN == SDL_CONTROLLER_TYPE_UNKNOWN &&
              GameController::TYPE_XBOX360 == SDL_CONTROLLER_TYPE_XBOX360 &&
              GameController::TYPE_XBOXONE == SDL_CONTROLLER_TYPE_XBOXONE &&
              GameController::TYPE_PS3 == SDL_CONTROLLER_TYPE_PS3 &&
              GameController::TYPE_PS4 == SDL_CONTROLLER_TYPE_PS4 &&
              GameController::TYPE_SWITCH_PRO == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO &&
              GameController::TYPE_PS5 == SDL_CONTROLLER_TYPE_PS5 &&
              GameController::TYPE_JOYCON_LEFT == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT &&
              GameController::TYPE_JOYCON_RIGHT == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT &&
              GameController::TYPE_JOYCON_PAIR == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR);

void GameController::start() {
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw runtime::Error(std::string("Cannot start the game controller system: ") + SDL_GetError());
    system::SharedLibraries::keepLoaded();
}

void GameController::stop() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // SDL_WasInit(0) gives the mask of all subsystems still running, so the whole library closes
    // only when none is left.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::vector<GameController::Connected> GameController::connected() {
    std::vector<Connected> out;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        const int instanceId = SDL_JoystickGetDeviceInstanceID(i);
        if (instanceId >= 0) out.push_back({i, instanceId});
    }
    return out;
}

std::unique_ptr<GameController> GameController::open(const Connected& device) {
    SDL_GameController* controller = SDL_GameControllerOpen(device.deviceIndex);
    if (!controller) {
        QV_TRACE(std::string("Cannot open a game controller: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<GameController>(new GameController(controller, device.instanceId));
}

// Must run before the last stop(), which ends the subsystem the handle belongs to.
GameController::~GameController() { SDL_GameControllerClose(controller_); }

int GameController::type() const { return static_cast<int>(SDL_GameControllerGetType(controller_)); }

std::int16_t GameController::axis(int axis) const {
    return SDL_GameControllerGetAxis(controller_, static_cast<SDL_GameControllerAxis>(axis));
}

bool GameController::button(int button) const {
    return SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(button)) != 0;
}

void GameController::noteButtonDown(int button) {
    // Button 5 sets bit 5 (value 32); pressing it again before the next take changes nothing. The
    // range test matters because shifting a 32-bit value by 32 or more is undefined.
    if (button >= 0 && button < 32) pressedSinceTaken_ |= std::uint32_t{1} << button;
}

std::uint32_t GameController::takePresses() { return std::exchange(pressedSinceTaken_, 0); }

}  // namespace platform::ui
