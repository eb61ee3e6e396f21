#pragma once

// The whole engine in one include; the project precompiles it (quorvane_precompile_headers).
#include "quorvane/Quorvane.h"

// A mouse game: parcels are dragged from a shelf into the bin of their tape's colour. A parcel let
// go over its bin is swallowed by a tween and sets off a burst of confetti; one let go anywhere else
// is tweened back to its place on the shelf.
namespace parcels {

constexpr int GAME_WIDTH = 240;
constexpr int GAME_HEIGHT = 160;

// The window, the title and the game's size, for main.
quorvane::QvRunSettings settings();

class PlayState : public quorvane::QvState {
public:
    void create() override;
    void update(double elapsed) override;
    void pick(int parcel);
    void drop(int parcel);
    void confetti(double x, double y, int color);

    // A parcel's and a bin's frame is the colour of its tape: 0 red, 1 blue, 2 yellow.
    std::vector<std::shared_ptr<quorvane::QvSprite>> parcels;
    std::vector<std::shared_ptr<quorvane::QvSprite>> bins;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> bits;
    std::shared_ptr<quorvane::text::QvBitmapText> scoreText;
    // The parcel in the hand (-1: none), and where on it the hand took it.
    int dragged = -1;
    double grabX = 0;
    double grabY = 0;
    int sorted = 0;
    double time = 0;
};

}  // namespace parcels
