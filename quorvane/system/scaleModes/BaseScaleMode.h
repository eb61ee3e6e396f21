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
    /// The picture's size on screen for a window of width × height; the base mode takes the whole window.
    virtual void updateGameSize(int width, int height);
    /// Keeps the window's size.
    void updateDeviceSize(int width, int height);
    /// The scale (size on screen over the logical size QvG.width × QvG.height, 0 for a logical side of 0),
    /// then both offsets.
    void updateScaleOffset();
    /// The picture's left edge in the window for horizontalAlign: 0, half the spare room rounded up, or all
    /// of it (negative when the picture overflows).
    void updateOffsetX();
    /// The picture's top edge in the window for verticalAlign, as updateOffsetX.
    void updateOffsetY();
    /// Moves the game object to the offset; nothing without a game object.
    void updateGamePosition();
    /// Sets the logical size QvG.width × QvG.height; the next onMeasure puts back the start-up size.
    void setGlobalSize(int width, int height);
    /// Sets horizontalAlign and moves the picture at once; answers the value.
    util::QvHorizontalAlign set_horizontalAlign(util::QvHorizontalAlign value);
    /// Sets verticalAlign and moves the picture at once; answers the value.
    util::QvVerticalAlign set_verticalAlign(util::QvVerticalAlign value);

    /// The window's size in window pixels, as last measured; owned (pooled).
    math::QvPoint* deviceSize;
    /// The picture's size on screen in window pixels; owned (pooled).
    math::QvPoint* gameSize;
    /// Window pixels per game pixel on each axis; owned (pooled).
    math::QvPoint* scale;
    /// The window position of the picture's top-left corner, where the game object is put; owned (pooled).
    math::QvPoint* offset;
    /// Where the picture sits across spare room; centred at first. Written through set_horizontalAlign.
    util::QvHorizontalAlign horizontalAlign;
    /// Where the picture sits in spare height; centred at first. Written through set_verticalAlign.
    util::QvVerticalAlign verticalAlign;
};

}  // namespace quorvane::system::scaleModes
