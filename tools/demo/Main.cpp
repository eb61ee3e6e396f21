// The engine's demo: a 240 × 160 game at scale 4 in a 960 × 640 window, squares moving through a
// camera that follows one of them. The options are the engine's (--help lists them): --frames=N
// runs N frames on a clock of 60 steps a second and exits, --png=PATH then writes the last frame
// there, --debug makes the debugger overlay reachable.
#include "quorvane/QvRunGame.h"
#include "tools/demo/DemoState.h"

int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "demo";
    settings.title = "Quorvane demo";
    settings.summary =
        "The engine's demo: squares moving over a grid through a camera that follows one of them.";
    settings.width = demo::DemoState::kGameWidth;
    settings.height = demo::DemoState::kGameHeight;
    return quorvane::runGame<demo::DemoState>(argc, argv, settings);
}
