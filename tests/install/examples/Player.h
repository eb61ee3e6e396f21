#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/app/SystemEvent.h"
#include "platform/ui/KeyCode.h"
#include "quorvane/Quorvane.h"

// A scripted hand for the examples: the window is handed the system's key and mouse events at
// fixed update steps, as a player's hand makes them, so the game reads them through the engine's own
// input, a step later as it would from a real hand.
namespace played {

using platform::app::SystemEvent;
namespace keys = platform::ui::keys;

// One thing the hand does: a key down or up, or the mouse moved, pressed or released at a point of
// the window (one window pixel a game pixel).
struct Act {
    SystemEvent::Type type;
    int key = 0;
    int x = 0;
    int y = 0;
};

// Steps from the first state's making on, across state switches; several acts may share a step.
using Script = std::multimap<int, Act>;

Act keyDown(int key);
Act keyUp(int key);
Act mouseDown(int x, int y);
Act mouseMove(int x, int y);
Act mouseUp(int x, int y);
// Holds a key from one step to another (the key is up again at `until`).
void hold(Script& script, int key, int from, int until);
// Presses the left button at one point, drags over `steps` steps to another and lets go there.
void drag(Script& script, int step, int fromX, int fromY, int toX, int toY, int steps);
// The same drag made within one step, as a fast hand makes it between two updates: the game sees
// its press in one update and its release in the next, the pointer already at the release point.
void burst(Script& script, int step, int fromX, int fromY, int toX, int toY, int steps);

// Runs the game as its main would, with the hand and a probe (called at every step after the hand,
// with the step's number) added as a plugin before the first state is made.
int play(int argc, char** argv, const quorvane::QvRunSettings& settings,
         std::function<std::shared_ptr<quorvane::QvState>()> first, Script script,
         std::function<void(int)> probe = {});

}  // namespace played
