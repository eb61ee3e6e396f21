// Stroll played by a scripted hand: Space on the title, then Right held to the end in play. The courier
// walks the path east, picks up its coins and stops at the map's right wall; the install check and
// the engine's tests look at the picture and the saved best score.
#include "Player.h"
#include "Stroll.h"

int main(int argc, char** argv) {
    played::Script script;
    played::hold(script, played::keys::SPACE, 1, 3);
    // After the title's fade and the switch to play, which lets every key go.
    script.emplace(30, played::keyDown(played::keys::RIGHT));
    return played::play(
        argc, argv, stroll::settings(), [] { return std::make_shared<stroll::TitleState>(); }, script);
}
