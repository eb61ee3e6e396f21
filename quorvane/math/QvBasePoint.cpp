/*
 * Hands out recycled points, takes them back, and routes coordinate writes through virtual
 * setters. get and weak both draw from the one pool; put returns a point to it, and putWeak does
 * so only for a point marked weak. The _weak and _inPool flags carry that state, so they must be
 * changed together with the pool calls.
 */
#include "quorvane/math/QvBasePoint.h"

#include <cmath>

#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvSlab.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"

namespace quorvane::math {

const runtime::Class& QvBasePoint::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvBasePoint>("quorvane.math.QvBasePoint")
                                         .property("x", &QvBasePoint::get_x, &QvBasePoint::set_x)
                                         .property("y", &QvBasePoint::get_y, &QvBasePoint::set_y)
                                         .field("_weak", &QvBasePoint::_weak)
                                         .field("_inPool", &QvBasePoint::_inPool)
                                         .done();
    return c;
}
QV_REGISTER_CLASS(QvBasePoint)

void* QvBasePoint::operator new(std::size_t size) { return util::slabNew<QvBasePoint>(size); }

void QvBasePoint::operator delete(void* block, std::size_t size) noexcept {
    util::slabDelete<QvBasePoint>(block, size);
}

// During construction the virtual call resolves to this class's own setters, so a subclass
// override does not run yet.
QvBasePoint::QvBasePoint(double x, double y) { set(x, y); }

util::QvPool<QvBasePoint>& QvBasePoint::pool() {
    // Made on first use, so classes whose statics take points never run before it exists, and never
    // torn down: objects released during static destruction (cameras, cached graphics) still give
    // their points back to a live pool, and the spares stay reachable.
    static auto* const points = new util::QvPool<QvBasePoint>(
        util::PoolFactory<QvBasePoint>::fromFunction([] { return new QvBasePoint(0, 0); }));
    return *points;
}

// Clearing _inPool is what lets a later put work again. _weak needs no reset, since put cleared it
// on the way in.
QvBasePoint* QvBasePoint::get(double x, double y) {
    QvBasePoint* point = pool().get();
    point->set(x, y);
    point->_inPool = false;
    return point;
}

QvBasePoint* QvBasePoint::weak(double x, double y) {
    QvBasePoint* point = get(x, y);
    point->_weak = true;
    return point;
}

std::string QvBasePoint::toString() const {
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

QvBasePoint* QvBasePoint::set(double x, double y) {
    set_x(x);
    set_y(y);
    return this;
}

// The guard makes a second put harmless: without it one point could sit in the pool twice and be
// handed to two owners.
void QvBasePoint::put() {
    if (_inPool) return;
    _weak = false;
    _inPool = true;
    pool().putUnsafe(this);
}

void QvBasePoint::destroy() {}

double QvBasePoint::set_x(double value) { return x = value; }

double QvBasePoint::set_y(double value) { return y = value; }

void QvBasePoint::putWeak() {
    if (_weak) put();
}

// The argument is read before putWeak, because a released point may be reused. A difference of
// exactly EPSILON still counts as equal.
bool QvBasePoint::equals(QvBasePoint* point) {
    bool result = std::abs(x - point->x) <= EPSILON && std::abs(y - point->y) <= EPSILON;
    point->putWeak();
    return result;
}

QvBasePoint* QvBasePoint::_point1() {
    static QvBasePoint* scratch = get();
    return scratch;
}

}  // namespace quorvane::math
