// Parcels played by a scripted hand: eight drags from the shelf, two of them to the wrong place
// (the second takes the red parcel again while it is still going back), the rest each into its bin;
// then, when the sorted shelf has come back, each parcel into its bin by a fast drag, pressed, moved
// and let go between two updates. The game says where each parcel went; at chosen steps this says
// how far a parcel has gone back and how many bits of confetti are living in their pool of 60.
#include <cstdio>

#include "Parcels.h"
#include "Player.h"

int main(int argc, char** argv) {
    struct Drag {
        int parcel, x, y;
    };
    // The bins' openings are at 44, 120 and 196 across, 124 down; 120, 80 is the empty floor.
    const Drag drags[] = {{0, 120, 124}, {1, 196, 124}, {1, 44, 124}, {2, 120, 80},
                          {2, 196, 124}, {3, 196, 124}, {4, 120, 124}, {5, 44, 124}};
    played::Script script;
    int step = 20;
    for (const Drag& drag : drags) {
        // From the middle of the parcel's place on the shelf, over 20 steps.
        played::drag(script, step, 30 + drag.parcel * 36, 36, drag.x, drag.y, 20);
        step += 40;
    }
    // The shelf comes back two seconds after the last parcel went in, at about step 443. Each tape's
    // bin, left to right: red, blue, yellow.
    const int tapes[] = {1, 0, 2, 2, 1, 0};
    for (int parcel = 0; parcel < 6; ++parcel)
        played::burst(script, 460 + parcel * 20, 30 + parcel * 36, 36, 44 + tapes[parcel] * 76, 124, 20);
    return played::play(argc, argv, parcels::settings(), [] { return std::make_shared<parcels::PlayState>(); },
                        script, [](int step) {
                            auto state = std::static_pointer_cast<parcels::PlayState>(quorvane::QvG::get_state());
                            if (step == 90) {
                                const auto& red = state->parcels[1];
                                std::printf("step 90: the red parcel on its way back at %d,%d\n", int(red->x),
                                            int(red->y));
                            } else if (step == 75 || step == 340) {
                                std::printf("step %d: %d of %d bits of confetti living\n", step,
                                            state->bits->countLiving(), state->bits->length);
                            }
                            std::fflush(stdout);
                        });
}
