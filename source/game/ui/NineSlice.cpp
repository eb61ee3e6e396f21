/*
 * Builds a stretched panel background from nine sprites. The factory runs init once, which gives
 * each cell of a three-by-three grid its frame and rectangle, and slice turns that into a sprite
 * added to the group.
 */
#include "game/ui/NineSlice.h"

#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/math/QvPoint.h"

namespace game::ui {

std::shared_ptr<NineSlice> NineSlice::make(double x, double y, int width, int height, int firstFrame) {
    std::shared_ptr<NineSlice> nine(new NineSlice());
    nine->init(x, y, width, height, firstFrame);
    return nine;
}

void NineSlice::init(double x, double y, int w, int h, int first) {
    // What two unstretched corners leave for the middle: a panel of 128 by 76 gets a centre of 96
    // by 44.
    const int midW = w - 2 * TILE;
    const int midH = h - 2 * TILE;
    // Frames run left to right, then down, so with MAP_PANEL as first the centre is frame 13.
    slice(first + 0, x, y, TILE, TILE);
    slice(first + 1, x + TILE, y, midW, TILE);
    slice(first + 2, x + w - TILE, y, TILE, TILE);
    slice(first + 3, x, y + TILE, TILE, midH);
    slice(first + 4, x + TILE, y + TILE, midW, midH);
    slice(first + 5, x + w - TILE, y + TILE, TILE, midH);
    slice(first + 6, x, y + h - TILE, TILE, TILE);
    slice(first + 7, x + TILE, y + h - TILE, midW, TILE);
    slice(first + 8, x + w - TILE, y + h - TILE, TILE, TILE);
}

void NineSlice::slice(int frame, double x, double y, double width, double height) {
    auto piece = quorvane::QvSprite::make(x, y);
    piece->loadGraphic("assets/images/dialogue.png", true, TILE, TILE);
    piece->animation->set_frameIndex(frame);
    piece->setGraphicSize(static_cast<int>(width), static_cast<int>(height));
    piece->updateHitbox();
    piece->scrollFactor->set(0, 0);
    add(piece);
}

}  // namespace game::ui
