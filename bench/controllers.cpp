/*
 * Measures what gamepad support costs per game step, both in time and in heap allocations. A
 * shared rig attaches virtual SDL pads with fixed input and lets the manager pick them up. One
 * benchmark then repeats the manager's update, the other leaves the manager alone and only asks
 * questions about the state it last gathered. The allocation counter is read after the rig is
 * built, so its setup stays out of the results.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/Allocations.h"
#include "kit/ui/GameInput.h"
#include "platform/app/Application.h"
#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

// Every allocation of this program is counted, so a step that allocates shows as a number.
using bench::allocations;

namespace {

using quorvane::input::INPUT_JUST_PRESSED;
using quorvane::input::gamepad::QvGamepadDeadZoneMode;
using quorvane::input::gamepad::QvGamepadInputID;
using quorvane::input::gamepad::QvGamepadManager;

// Four virtual pads of different kinds on a headless application, sticks and a button held.
struct Rig {
    Rig() {
        // The last argument 0 keeps a driver already set in the environment. It has to come before
        // the application is created, which is when the choice matters.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app = std::make_unique<platform::app::Application>();
        manager = std::make_shared<QvGamepadManager>();
        // Vendor and product id of each pad. The last one gives neither.
        const Uint16 ids[][2] = {{0x045e, 0x028e}, {0x054c, 0x09cc}, {0x057e, 0x2009}, {0, 0}};
        for (const auto& id : ids) {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            // Button numbers start at 0, so the count is the highest one used plus 1.
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MISC1 + 1;
            desc.vendor_id = id[0];
            desc.product_id = id[1];
            SDL_Joystick* joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
            // Axis values run from -32768 to 32767, so this holds the left stick at about -0.61
            // and the next line holds the right one at about 0.92.
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -20000);
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, 30000);
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
            joysticks.push_back(joystick);
        }
        // SDL applies values set on a virtual pad at its next joystick update, so the application
        // steps before the manager reads the pads.
        app->step();
        manager->update();
    }
    ~Rig() {
        manager->destroy();
        manager.reset();
        // This one is static and would outlive the rig, so it is released by hand and the next rig
        // starts without it.
        QvGamepadManager::_gameInput.reset();
        for (SDL_Joystick* joystick : joysticks) SDL_JoystickClose(joystick);
    }

    // Declared first and so destroyed last, after the manager and the joystick list.
    std::unique_ptr<platform::app::Application> app;
    std::shared_ptr<QvGamepadManager> manager;
    std::vector<SDL_Joystick*> joysticks;
};

void BM_ManagerUpdateFourPads(benchmark::State& state) {
    Rig rig;
    const long before = allocations;
    for (auto _ : state) rig.manager->update();
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    // Reported so that a run in which some pads were not picked up can be told from a full one.
    state.counters["pads"] = rig.manager->get_numActiveGamepads();
}
BENCHMARK(BM_ManagerUpdateFourPads);

// 1,000 questions a game might ask each step: status-list properties, stick states and values.
void BM_StatusListAndStickQueries(benchmark::State& state) {
    Rig rig;
    auto pad = rig.manager->firstActive;
    pad->deadZoneMode = QvGamepadDeadZoneMode::CIRCULAR;
    const auto& stick = pad->mapping->leftStick;
    const long before = allocations;
    for (auto _ : state) {
        int hits = 0;
        double sum = 0;
        // Eight state checks and two stick values make 10 questions a round, and 100 rounds make
        // the 1,000 that the counter's name and the item count rely on. Adding a question means
        // changing those as well.
        for (int i = 0; i < 100; ++i) {
            hits += pad->pressed.get_A() + pad->justPressed.get_ACCEPT() + pad->released.get_DPAD_UP() +
                    pad->justPressed.get_ANY() + pad->pressed.get_ALL() +
                    pad->analog.justMoved.get_LEFT_STICK() + pad->justReleased.get_LEFT_STICK_DIGITAL_LEFT() +
                    rig.manager->anyHasState(QvGamepadInputID::B, INPUT_JUST_PRESSED);
            sum += pad->getAnalogXAxisValue(stick) + pad->analog.value.get_RIGHT_STICK_Y();
        }
        // Using the sums keeps the compiler from dropping the queries.
        benchmark::DoNotOptimize(hits);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs/1000"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StatusListAndStickQueries);

}  // namespace
