/*
 * Stores coordinates like the base point, then calls whichever callbacks are present, passing the
 * point itself. A single-coordinate setter fires its own callback and then the XY one, while set
 * writes both coordinates before firing any.
 */
#include "quorvane/math/QvCallbackPoint.h"

#include "runtime/Class.h"

namespace quorvane::math {

const runtime::Class& QvCallbackPoint::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvCallbackPoint>("quorvane.math.QvCallbackPoint").parent<QvBasePoint>().done();
    return c;
}
QV_REGISTER_CLASS(QvCallbackPoint)

QvCallbackPoint::QvCallbackPoint(PointCallback setXCallback, PointCallback setYCallback,
                                 PointCallback setXYCallback)
    : QvBasePoint(0, 0) {
    if (setXCallback && !setYCallback && !setXYCallback) {
        _setXYCallback = setXCallback;
    } else {
        _setXCallback = setXCallback;
        _setYCallback = setYCallback;
        _setXYCallback = setXYCallback;
    }
}

// Writing the fields directly, not through set_x and set_y, means the XY callback runs once per
// call and the X callback already sees the new y.
QvBasePoint* QvCallbackPoint::set(double x, double y) {
    this->x = x;
    this->y = y;
    if (_setXCallback) _setXCallback(this);
    if (_setYCallback) _setYCallback(this);
    if (_setXYCallback) _setXYCallback(this);
    return this;
}

double QvCallbackPoint::set_x(double value) {
    x = value;
    if (_setXCallback) _setXCallback(this);
    if (_setXYCallback) _setXYCallback(this);
    return value;
}

double QvCallbackPoint::set_y(double value) {
    y = value;
    if (_setYCallback) _setYCallback(this);
    if (_setXYCallback) _setXYCallback(this);
    return value;
}

void QvCallbackPoint::put() {}

// The setters test each callback first, so a destroyed point can still be written and simply stays
// silent.
void QvCallbackPoint::destroy() {
    QvBasePoint::destroy();
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

}  // namespace quorvane::math
