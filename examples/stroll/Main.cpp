// Stroll, a small game on the Quorvane engine: Space starts, the arrow keys walk. Options as the
// engine reads them: --window-KEY=VALUE, --frames=N and --png=PATH for scripted runs, --seed=N for
// repeatable random numbers, --debug for the debugger overlay (F2 shows it) and the engine's
// messages on standard error, --help and --version.
#include "Stroll.h"

// [main]
int main(int argc, char** argv) {
    return quorvane::runGame<stroll::TitleState>(argc, argv, stroll::settings());
}
// [main]
