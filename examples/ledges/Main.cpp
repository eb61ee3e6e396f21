// Ledges, a platformer on the Quorvane engine: the arrow keys run, Up, Space or Z jumps (let go
// early for a short hop). Options as the engine reads them: see --help.
#include "Ledges.h"

int main(int argc, char** argv) { return quorvane::runGame<ledges::PlayState>(argc, argv, ledges::settings()); }
