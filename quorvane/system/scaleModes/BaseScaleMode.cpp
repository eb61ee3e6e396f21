/*
 * Works out how large the game picture is in the window and where it sits. onMeasure runs its
 * steps in a fixed order because later ones read what earlier ones left: logical size, picture and
 * window size, then scale and offsets, and last the game object's position. The alignment setters
 * redo one axis only, from the sizes of the last measurement.
 */
#include "quorvane/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"

namespace quorvane::system::scaleModes {

BaseScaleMode::BaseScaleMode()
    : deviceSize(math::QvPoint::get(0, 0)),
      gameSize(math::QvPoint::get(0, 0)),
      scale(math::QvPoint::get(0, 0)),
      offset(math::QvPoint::get(0, 0)),
      horizontalAlign(util::QvHorizontalAlign::CENTER),
      verticalAlign(util::QvVerticalAlign::CENTER) {}

// Returns the four points to the pool. Copying is deleted in the header, since a copy would put
// the same points back twice.
BaseScaleMode::~BaseScaleMode() {
    deviceSize->put();
    gameSize->put();
    scale->put();
    offset->put();
}

void BaseScaleMode::onMeasure(int width, int height) {
    // Must come first: the scale divides by this size, and RatioScaleMode takes its aspect ratio
    // from it.
    QvG::width = QvG::initialWidth;
    QvG::height = QvG::initialHeight;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int width, int height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int width, int height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
    // A game of no size has no scale rather than an infinite one.
    scale->set_x(QvG::width != 0 ? gameSize->x / QvG::width : 0);
    scale->set_y(QvG::height != 0 ? gameSize->y / QvG::height : 0);
    updateOffsetX();
    updateOffsetY();
}

namespace {

// For a window 801 wide and a picture 640 wide, case 1 gives ceil(80.5) = 81 and the default gives
// 161. A picture 900 wide gives ceil(-49.5) = -49 in case 1.
double alignOffset(int align, double device, double game) {
    switch (align) {
        case 0:
            return 0;
        case 1:
            return std::ceil((device - game) * 0.5);
        default:
            return device - game;
    }
}

}  // namespace

void BaseScaleMode::updateOffsetX() {
    offset->set_x(alignOffset(static_cast<int>(horizontalAlign), deviceSize->x, gameSize->x));
}

void BaseScaleMode::updateOffsetY() {
    offset->set_y(alignOffset(static_cast<int>(verticalAlign), deviceSize->y, gameSize->y));
}

void BaseScaleMode::updateGamePosition() {
    if (!QvG::game) return;
    QvG::game->set_x(offset->x);
    QvG::game->set_y(offset->y);
}

// Changes the logical size alone; scale and offsets keep their old values until updateScaleOffset
// runs.
void BaseScaleMode::setGlobalSize(int width, int height) {
    QvG::width = width;
    QvG::height = height;
}

util::QvHorizontalAlign BaseScaleMode::set_horizontalAlign(util::QvHorizontalAlign value) {
    horizontalAlign = value;
    if (offset) {
        updateOffsetX();
        updateGamePosition();
    }
    return value;
}

util::QvVerticalAlign BaseScaleMode::set_verticalAlign(util::QvVerticalAlign value) {
    verticalAlign = value;
    if (offset) {
        updateOffsetY();
        updateGamePosition();
    }
    return value;
}

}  // namespace quorvane::system::scaleModes
