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
class QvPointer {
public:
    QvPointer() = default;
    virtual ~QvPointer() = default;

    /// A position in window pixels relative to the game object, divided by the scale mode's scale.
    void setRawPositionUnsafe(double x, double y);
    void setGlobalScreenPositionUnsafe(double x, double y) { setRawPositionUnsafe(x, y); }
    /// Recomputes game, view and world fields from the raw position.
    void updatePositions();
    math::QvPoint* getGamePosition(math::QvPoint* result = nullptr) const;
    math::QvPoint* getViewPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    math::QvPoint* getWorldPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    math::QvPoint* getScreenPosition(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    math::QvPoint* getPositionInCameraView(QvCamera* camera = nullptr, math::QvPoint* result = nullptr) const;
    math::QvPoint* getPosition(math::QvPoint* result = nullptr) const;
    /// Over the object, or over any member of the group (depth first, first hit wins). False for
    /// null; a basic that is neither group nor object throws "Invalid Cast".
    bool overlaps(QvBasic* objectOrGroup, QvCamera* camera = nullptr) const;
    virtual std::string toString() const;

    int get__globalScreenX() const { return gameX; }
    /// Changes the raw position only; nothing is recomputed until the next position update.
    int set__globalScreenX(int value);
    int get__globalScreenY() const { return gameY; }
    int set__globalScreenY(int value);

    int x = 0;
    int y = 0;
    /// Declared with the positions; nothing writes them.
    int screenX = 0;
    int screenY = 0;
    int viewX = 0;
    int viewY = 0;
    int gameX = 0;
    int gameY = 0;
    double _rawX = 0;
    double _rawY = 0;

    /// The one scratch point of every pointer's position updates and overlap tests.
    static math::QvPoint* _cachedPoint;
};

}  // namespace quorvane::input
