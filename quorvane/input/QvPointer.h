#pragma once

#include <string>

#include "quorvane/math/QvPoint.h"

namespace quorvane {
class QvBasic;
class QvCamera;
}  // namespace quorvane

namespace quorvane::input {

/// A screen pointer's position in raw (fractional game pixels), game, view and world coordinates.
/// The stored view and world fields are through the main camera as it was at the last position
/// update; the queries use any camera as it is at the time of the call. A null camera means the
/// main camera; a null result a new pooled point that the caller then owns.
///
/// Every position but the raw one starts from the whole game pixel (gameX, gameY). A zoomed camera
/// draws the world at window pixels, several to a game pixel at a scale above 1, so a tile picked
/// from x and y can be a game pixel late after its edge; the raw position through the camera is the
/// world point under the pointer to the window pixel: (raw − camera x + width / 2 × (zoom −
/// initialZoom)) / zoom + scroll x, one division, so that a point on an edge reads exactly (the
/// camera's gameToViewX and then viewToWorldX give the same point, rounded twice).
class QvPointer {
public:
    QvPointer() = default;
    virtual ~QvPointer() = default;

    /// A position in window pixels relative to the game object, divided by the scale mode's scale.
    void setRawPositionUnsafe(double x, double y);
    /// setRawPositionUnsafe under another name.
    void setGlobalScreenPositionUnsafe(double x, double y) { setRawPositionUnsafe(x, y); }
    /// Recomputes game, view and world fields from the raw position.
    void updatePositions();
    /// The raw position truncated toward zero, in game pixels, read from the raw fields now.
    math::QvPoint* getGamePosition(math::QvPoint* result = nullptr) const;
    /// The game position in the camera's view: (gameX - camera x) / zoom, likewise y; not truncated,
    /// but from the whole game pixel.
    math::QvPoint* getViewPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    /// The view position plus the camera's full scroll and view margin, in world pixels; not
    /// truncated, but from the whole game pixel. With the camera's own margin the two are one
    /// division, so a game pixel on a world pixel's edge reads that pixel exactly.
    math::QvPoint* getWorldPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    /// ((gameX - camera x) + width / 2 * (zoom - initialZoom)) / zoom, likewise y: the position on the
    /// camera's picture with its zoom about the centre; the scroll plays no part.
    math::QvPoint* getScreenPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    /// The view position plus the camera's view margin; the scroll plays no part.
    math::QvPoint* getPositionInCameraView(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    /// The stored world position (x, y), through the main camera as at the last position update.
    math::QvPoint* getPosition(math::QvPoint* result = nullptr) const;
    /// Over the object, or over any member of the group (depth first, first hit wins). False for
    /// null; a basic that is neither group nor object throws "Invalid Cast".
    bool overlaps(QvBasic* objectOrGroup, QvCamera* camera = nullptr) const;
    /// The stored world position as a debug text, for logs: (x: 12 | y: 34).
    virtual std::string toString() const;

    /// gameX, as at the last position update.
    int get__globalScreenX() const { return gameX; }
    /// Changes the raw position only; nothing is recomputed until the next position update.
    int set__globalScreenX(int value);
    /// gameY, as at the last position update.
    int get__globalScreenY() const { return gameY; }
    /// As set__globalScreenX, for the y axis.
    int set__globalScreenY(int value);

    /// The world position through the main camera at the last position update, from the whole game
    /// pixel, truncated.
    ///@{
    int x = 0;
    int y = 0;
    ///@}
    /// Declared with the positions; nothing writes them.
    int screenX = 0;
    /// As screenX: nothing writes it.
    int screenY = 0;
    /// The position in the main camera's view at the last position update, from the whole game
    /// pixel, truncated.
    ///@{
    int viewX = 0;
    int viewY = 0;
    ///@}
    /// The position in game pixels, the raw position truncated toward zero (-0.6 gives 0).
    ///@{
    int gameX = 0;
    int gameY = 0;
    ///@}
    /// The position in game pixels with its fraction: the window position relative to the game
    /// object divided by the scale mode's scale (window 101 at scale 2 is 50.5). Only the position
    /// updates write it, the mouse's replay and the _globalScreen setters aside.
    ///@{
    double _rawX = 0;
    double _rawY = 0;
    ///@}

    /// The one scratch point of every pointer's position updates and overlap tests.
    static math::QvPoint* _cachedPoint;
};

}  // namespace quorvane::input
