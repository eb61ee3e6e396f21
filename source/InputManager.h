#pragma once

#include <string>

#include "runtime/Regex.h"

// The game's one input layer: eleven actions over the engine's keyboard, the first active
// controller's buttons and its left stick. It remembers which device was used last, so hints name
// the right key or button. Static only; its state lives for the whole process and is never reset.
// It never reads the mouse and never changes the engine's input state.
class InputManager {
public:
    static constexpr int Up = 0;
    static constexpr int Down = 1;
    static constexpr int Left = 2;
    static constexpr int Right = 3;
    static constexpr int Interact = 4;
    static constexpr int Cancel = 5;
    static constexpr int QuestLog = 6;
    static constexpr int Minimap = 7;
    static constexpr int Photo = 8;
    static constexpr int Pause = 9;
    static constexpr int Any = 10;

    // A stick axis must pass it strictly to count as a direction.
    static const double DEADZONE;
    static const runtime::Regex HINT_TOKEN;
    static bool usingGamepad;
    // The left stick as latched at the end of the previous update step.
    static double prevStickX;
    static double prevStickY;

    InputManager() = delete;

    // Held in this step; answers for the four directions only.
    static bool pressed(int action);
    static bool justPressed(int action);
    // The key or button name for the device used last; "?" for actions without one.
    static std::string label(int action);
    // Each "{Name}" of the six named actions replaced by its label; other tokens stay as written.
    static std::string formatHints(const std::string& text);
    // preUpdate: a key going down picks the keyboard, else a controller button the controller.
    static void poll();
    // postUpdate: keeps the stick for the next step's edge tests.
    static void latchStick();
};
