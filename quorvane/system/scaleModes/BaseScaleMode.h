#pragma once

#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvHorizontalAlign.h"
#include "quorvane/util/QvVerticalAlign.h"

namespace quorvane::system::scaleModes {

/// How the game's fixed logical picture is fitted into a window of any size: its size on screen,
/// the scale from game pixels to window pixels on each axis and the window position of its
/// top-left corner, where the game object is moved. The base mode stretches the picture over the
/// whole window.
class BaseScaleMode {
public:
    BaseScaleMode();
    BaseScaleMode(const BaseScaleMode&) = delete;
    BaseScaleMode& operator=(const BaseScaleMode&) = delete;
    virtual ~BaseScaleMode();

    /// The full measurement against a window size; the logical size goes back to the start-up size.
    void onMeasure(int width, int height);
    virtual void updateGameSize(int width, int height);
    void updateDeviceSize(int width, int height);
    void updateScaleOffset();
    void updateOffsetX();
    void updateOffsetY();
    void updateGamePosition();
    void setGlobalSize(int width, int height);
    util::QvHorizontalAlign set_horizontalAlign(util::QvHorizontalAlign value);
    util::QvVerticalAlign set_verticalAlign(util::QvVerticalAlign value);

    math::QvPoint* deviceSize;
    math::QvPoint* gameSize;
    math::QvPoint* scale;
    math::QvPoint* offset;
    util::QvHorizontalAlign horizontalAlign;
    util::QvVerticalAlign verticalAlign;
};

}  // namespace quorvane::system::scaleModes
