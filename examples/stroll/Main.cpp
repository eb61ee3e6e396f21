// Stroll, a small game on the Quorvane engine. Options as the engine reads them:
// --window-KEY=VALUE, --frames=N and --png=PATH for scripted runs, --seed=N for repeatable random
// numbers, --debug for the debugger overlay (F2 shows it) and the engine's messages on standard
// error, --help and --version.
#include "Stroll.h"

// [main]
int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "stroll";
    settings.title = "Stroll";
    settings.summary = "A courier walks a little walled field and picks up coins.";
    settings.width = stroll::GAME_WIDTH;
    settings.height = stroll::GAME_HEIGHT;
    return quorvane::runGame<stroll::TitleState>(argc, argv, settings);
}
// [main]
