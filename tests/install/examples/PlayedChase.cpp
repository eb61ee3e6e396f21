// Chase played by a scripted hand: the courier walks down out of its room, along the corridor into
// the next room for a gem, back out and along to the far rooms for two more, caught twice by the
// beetle of the middle den on the way. The game says what it picks up and who catches it.
#include "Chase.h"
#include "Player.h"

int main(int argc, char** argv) {
    // Each leg holds one arrow key while the courier walks one pixel a step.
    struct Leg {
        int key, pixels;
    };
    using namespace played::keys;
    const Leg legs[] = {{DOWN, 32}, {RIGHT, 106}, {UP, 24}, {LEFT, 18}, {RIGHT, 18}, {DOWN, 24},
                        {RIGHT, 126}, {UP, 32}, {DOWN, 32}, {LEFT, 12}, {DOWN, 40}, {RIGHT, 28}};
    played::Script script;
    int step = 10;
    for (const Leg& leg : legs) {
        played::hold(script, leg.key, step, step + leg.pixels);
        step += leg.pixels;
    }
    return played::play(argc, argv, chase::settings(), [] { return std::make_shared<chase::PlayState>(); }, script);
}
