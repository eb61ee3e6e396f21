// Parcels, a mouse game on the Quorvane engine: drag each parcel into the bin of its colour.
// Options as the engine reads them: see --help.
#include "Parcels.h"

int main(int argc, char** argv) { return quorvane::runGame<parcels::PlayState>(argc, argv, parcels::settings()); }
