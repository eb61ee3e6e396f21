// Ledges played by a scripted hand: Right held, a jump over the pit and one up each ledge, Right let
// go over the flag. The game says what it picks up and reaches; at chosen steps this says where the
// runner and the view are, which the camera's dead zone and the map's bounds decide.
#include <cstdio>

#include "Ledges.h"
#include "Player.h"

int main(int argc, char** argv) {
    played::Script script;
    played::hold(script, played::keys::RIGHT, 10, 382);
    for (int jump : {86, 151, 204, 259, 314}) played::hold(script, played::keys::UP, jump, jump + 30);
    return played::play(argc, argv, ledges::settings(), [] { return std::make_shared<ledges::PlayState>(); }, script,
                        [](int step) {
                            // Before the pit the runner is still inside the dead zone, and the view has
                            // not moved; past it the view follows. High on the ledges the view is
                            // stopped by the map's right edge, and back on the ground by its bottom.
                            for (int at : {88, 100, 300, 345, 430, 470}) {
                                if (step != at) continue;
                                auto state = std::static_pointer_cast<ledges::PlayState>(quorvane::QvG::get_state());
                                const auto* view = quorvane::QvG::camera->scroll;
                                std::printf("step %d: runner at %d,%d, view at %d,%d\n", step, int(state->runner->x),
                                            int(state->runner->y), int(view->x), int(view->y));
                                std::fflush(stdout);
                            }
                        });
}
