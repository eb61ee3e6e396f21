// Chase, a maze game on the Quorvane engine: the arrow keys walk. Options as the engine reads
// them: see --help.
#include "Chase.h"

int main(int argc, char** argv) { return quorvane::runGame<chase::PlayState>(argc, argv, chase::settings()); }
