/*
 * Stores a rectangle as a corner and a size, derives the edges from these, and sets, rounds, tests
 * and combines rectangles. Objects are drawn from one shared pool by get, weak or getPooled and
 * return to it through put. Methods that read another rectangle or a point call putWeak on it when
 * they are done, so a caller must not touch a weak argument after passing it in. Sides may be
 * negative until abs is applied, and the edge setters change the size so that the opposite edge
 * stays in place.
 */
#include "quorvane/math/QvRect.h"

#include <cmath>
#include <numbers>

#include "kit/geom/Rectangle.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvSlab.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"

namespace quorvane::math {

namespace {

// Minimum and maximum that answer NaN when either side is NaN.
double minOf(double a, double b) {
    // The sum is NaN as soon as one side is. Without this test a comparison with NaN is false and
    // b would be returned, hiding a NaN held in a.
    if (std::isnan(a) || std::isnan(b)) return a + b;
    return a < b ? a : b;
}

double maxOf(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return a + b;
    return a > b ? a : b;
}

// The floor, ceil and round methods pass each value through this conversion before storing it back
// in a double field.
double asWholeInt(double value) { return runtime::toInt(value); }

}  // namespace

// The description is built on the first call and shared afterwards. The edges are registered as
// properties, so writing left or top by name runs the setter and resizes the rectangle, whereas
// writing x or y by name only moves it.
const runtime::Class& QvRect::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvRect>("quorvane.math.QvRect")
                                         .field("x", &QvRect::x)
                                         .field("y", &QvRect::y)
                                         .field("width", &QvRect::width)
                                         .field("height", &QvRect::height)
                                         .property("left", &QvRect::get_left, &QvRect::set_left)
                                         .property("right", &QvRect::get_right, &QvRect::set_right)
                                         .property("top", &QvRect::get_top, &QvRect::set_top)
                                         .property("bottom", &QvRect::get_bottom, &QvRect::set_bottom)
                                         .getter("isEmpty", &QvRect::get_isEmpty)
                                         .field("_weak", &QvRect::_weak)
                                         .field("_inPool", &QvRect::_inPool)
                                         .done();
    return c;
}
QV_REGISTER_CLASS(QvRect)

void* QvRect::operator new(std::size_t size) { return util::slabNew<QvRect>(size); }

// Counterpart of operator new: a block taken with slabNew has to go back through slabDelete for
// the same type.
void QvRect::operator delete(void* block, std::size_t size) noexcept {
    util::slabDelete<QvRect>(block, size);
}

QvRect::QvRect(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

util::QvPool<QvRect>& QvRect::_pool() {
    // Never torn down, like the point pool: rectangles released during static destruction still
    // have a live pool to go to.
    static auto* const rects = new util::QvPool<QvRect>(
        util::PoolFactory<QvRect>::fromFunction([]() -> QvRect* { return new QvRect(0, 0, 0, 0); }));
    return *rects;
}

// Both flags are reset because a reused rectangle still carries those of its last use; with
// _inPool left true, a later put would return early and the rectangle would never go back.
QvRect* QvRect::get(double x, double y, double width, double height) {
    QvRect* rect = _pool().get();
    rect->_weak = false;
    rect->_inPool = false;
    return rect->set(x, y, width, height);
}

// Same as get but marked weak, so the first method that reads it as an argument releases it. Use
// it for one call only.
QvRect* QvRect::weak(double x, double y, double width, double height) {
    QvRect* rect = _pool().get();
    rect->_weak = true;
    rect->_inPool = false;
    return rect->set(x, y, width, height);
}

// The four values are not reset here: a reused rectangle may still hold old numbers, so set them
// before reading.
QvRect* QvRect::getPooled(bool weak) {
    QvRect* rect = _pool().get();
    rect->_inPool = false;
    rect->_weak = weak;
    return rect;
}

std::string QvRect::toString() const {
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y),
         util::LabelValuePair::weak("w", width), util::LabelValuePair::weak("h", height)});
}

void QvRect::destroy() {}

// The flag makes a second put do nothing, so the same rectangle is not handed to the pool twice
// and later given to two holders.
void QvRect::put() {
    if (_inPool) return;
    _inPool = true;
    _pool().putUnsafe(this);
}

void QvRect::putWeak() {
    if (_weak) put();
}

// ---------------------------------------------------------------- edges

double QvRect::set_left(double value) {
    // The width has to change first, while x still holds the old edge. With x 10 and width 30,
    // moving left to 15 gives width 25, and the right edge stays at 40.
    width -= value - x;
    x = value;
    return value;
}

// Only the width changes; a value to the left of x gives a negative width.
double QvRect::set_right(double value) {
    width = value - x;
    return value;
}

double QvRect::set_top(double value) {
    // As in set_left, the old y is needed here, so the height is adjusted before y is overwritten;
    // the bottom edge stays put.
    height -= value - y;
    y = value;
    return value;
}

double QvRect::set_bottom(double value) {
    height = value - y;
    return value;
}

// ---------------------------------------------------------------- setting

QvRect* QvRect::set(double x, double y, double width, double height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    return this;
}

QvRect* QvRect::setSize(double width, double height) {
    this->width = width;
    this->height = height;
    return this;
}

QvRect* QvRect::setPosition(double x, double y) {
    this->x = x;
    this->y = y;
    return this;
}

QvRect* QvRect::setBounds(double x1, double y1, double x2, double y2) {
    return set(x1, y1, x2 - x1, y2 - y1);
}

// The corner moves by the negative side before the sign is flipped, so the same area stays
// covered. Corners (10, 10) and (4, 6) give width -6 and height -4, which become x 4, y 6, width
// 6, height 4.
QvRect* QvRect::abs() {
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return this;
}

QvRect* QvRect::setAbs(double x, double y, double width, double height) {
    set(x, y, width, height);
    return abs();
}

QvRect* QvRect::offset(double dx, double dy) {
    x += dx;
    y += dy;
    return this;
}

QvRect* QvRect::floor() {
    x = asWholeInt(std::floor(x));
    y = asWholeInt(std::floor(y));
    width = asWholeInt(std::floor(width));
    height = asWholeInt(std::floor(height));
    return this;
}

// The sizes are rounded up on their own as well: x 0.2 and width 1.2 end at 1.4, but become 1 and
// 2, ending at 3.
QvRect* QvRect::ceil() {
    x = asWholeInt(std::ceil(x));
    y = asWholeInt(std::ceil(y));
    width = asWholeInt(std::ceil(width));
    height = asWholeInt(std::ceil(height));
    return this;
}

QvRect* QvRect::round() {
    x = asWholeInt(runtime::roundHalfUp(x));
    y = asWholeInt(runtime::roundHalfUp(y));
    width = asWholeInt(runtime::roundHalfUp(width));
    height = asWholeInt(runtime::roundHalfUp(height));
    return this;
}

// ---------------------------------------------------------------- copying

QvRect* QvRect::copyFrom(QvRect* rect) {
    set(rect->x, rect->y, rect->width, rect->height);
    rect->putWeak();
    return this;
}

// Here this rectangle is the source, so it is the one released if weak; the target is returned and
// keeps its own flags.
QvRect* QvRect::copyTo(QvRect* rect) {
    rect->set(x, y, width, height);
    putWeak();
    return rect;
}

// The copy is taken from the pool before this rectangle is released, so the two are separate
// objects. The copy is never weak, even when the source is, and its holder must put it back.
QvRect* QvRect::clone() {
    QvRect* copy = get(x, y, width, height);
    putWeak();
    return copy;
}

QvRect* QvRect::copyFromFlash(const kit::geom::Rectangle& rect) {
    return set(rect.x, rect.y, rect.width, rect.height);
}

kit::geom::Rectangle QvRect::copyToFlash() {
    kit::geom::Rectangle rect;
    copyToFlash(rect);
    return rect;
}

kit::geom::Rectangle& QvRect::copyToFlash(kit::geom::Rectangle& rect) {
    rect.x = x;
    rect.y = y;
    rect.width = width;
    rect.height = height;
    return rect;
}

// ---------------------------------------------------------------- tests

bool QvRect::overlaps(QvRect* rect) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    bool result =
        rect->get_right() > x && rect->x < get_right() && rect->get_bottom() > y && rect->y < get_bottom();
    rect->putWeak();
    return result;
}

bool QvRect::contains(QvRect* rect) {
    // The comparisons include the edges, so a rectangle contains one equal to itself.
    bool result = rect->x >= x && rect->get_right() <= get_right() && rect->y >= y &&
                  rect->get_bottom() <= get_bottom();
    rect->putWeak();
    return result;
}

bool QvRect::containsPoint(QvPoint* point) {
    bool result = containsXY(point->x, point->y);
    point->putWeak();
    return result;
}

// All four edges count as inside, the right and bottom ones too, so a point on the border between
// two adjoining rectangles is in both.
bool QvRect::containsXY(double xPos, double yPos) const {
    return xPos >= x && xPos <= get_right() && yPos >= y && yPos <= get_bottom();
}

// Each of the four values may differ by up to EPSILON; a NaN in any of them makes the result
// false.
bool QvRect::equals(QvRect* rect) {
    bool result = std::abs(x - rect->x) <= QvMath::EPSILON && std::abs(y - rect->y) <= QvMath::EPSILON &&
                  std::abs(width - rect->width) <= QvMath::EPSILON &&
                  std::abs(height - rect->height) <= QvMath::EPSILON;
    rect->putWeak();
    return result;
}

// ---------------------------------------------------------------- combining

QvRect* QvRect::union_(QvRect* rect) {
    // An empty rectangle is not skipped: (0, 0, 0, 0) joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
    // The bounds are held in locals, so the other can be released before set writes them.
    double minX = minOf(x, rect->x);
    double minY = minOf(y, rect->y);
    double maxX = maxOf(get_right(), rect->get_right());
    double maxY = maxOf(get_bottom(), rect->get_bottom());
    rect->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

QvRect* QvRect::unionWithPoint(QvPoint* point) {
    double minX = minOf(x, point->x);
    double minY = minOf(y, point->y);
    double maxX = maxOf(get_right(), point->x);
    double maxY = maxOf(get_bottom(), point->y);
    point->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

QvRect* QvRect::fromTwoPoints(QvPoint* point1, QvPoint* point2) {
    double minX = minOf(point1->x, point2->x);
    double minY = minOf(point1->y, point2->y);
    double maxX = maxOf(point1->x, point2->x);
    double maxY = maxOf(point1->y, point2->y);
    point1->putWeak();
    point2->putWeak();
    return set(minX, minY, maxX - minX, maxY - minY);
}

// Takes the larger of the near edges and the smaller of the far ones: (0, 0, 10, 10) with (6, 4,
// 10, 10) gives (6, 4, 4, 6). Without a result it draws a rectangle from get, which the caller
// must put back.
QvRect* QvRect::intersection(QvRect* rect, QvRect* result) {
    if (result == nullptr) result = get();
    double x0 = rect->x > x ? rect->x : x;
    double x1 = rect->get_right() < get_right() ? rect->get_right() : get_right();
    double y0 = rect->y > y ? rect->y : y;
    double y1 = rect->get_bottom() < get_bottom() ? rect->get_bottom() : get_bottom();
    rect->putWeak();
    // Touching edges give x1 == x0 and count as nothing shared; the answer is then a zero
    // rectangle, not null.
    if (x1 <= x0 || y1 <= y0) return result->set(0, 0, 0, 0);
    return result->set(x0, y0, x1 - x0, y1 - y0);
}

// This rectangle can serve as the result because intersection finishes all its reading before it
// writes.
QvRect* QvRect::clipTo(QvRect* rect) { return intersection(rect, this); }

// Gives the upright box around the rectangle turned about origin, which is measured from the
// rectangle's corner and not from the world's (0, 0). A size of 10 by 20 at (0, 0), turned 90
// degrees about its corner, gives about (-20, 0, 20, 10). A newRect left out is drawn with get,
// for the caller to put back.
QvRect* QvRect::getRotatedBounds(double degrees, QvPoint* origin, QvRect* newRect) {
    if (origin == nullptr) origin = QvPoint::weak(0, 0);
    if (newRect == nullptr) newRect = get();

    // fmod keeps the sign of degrees, so -90 stays -90 and is lifted to 270 below. Whole turns
    // leave 0 and copy the rectangle exactly, without rounding from sin and cos; that exit has to
    // release origin too.
    double d = std::fmod(degrees, 360);
    if (d == 0) {
        origin->putWeak();
        return newRect->set(x, y, width, height);
    }
    if (d < 0) d += 360;

    double radians = d * (std::numbers::pi / 180);
    double cos = std::cos(radians);
    double sin = std::sin(radians);

    double originX = origin->x;
    double originY = origin->y;
    double left = -originX;
    double top = -originY;
    double right = width - originX;
    double bottom = height - originY;

    double newX;
    double newY;
    // The signs of sin and cos in each quarter turn decide which corner ends up furthest left and
    // which furthest up, so only those two are turned. This relies on left <= right and top <=
    // bottom, so the sides must not be negative.
    if (d < 90) {
        newX = x + originX + cos * left - sin * bottom;
        newY = y + originY + sin * left + cos * top;
    } else if (d < 180) {
        newX = x + originX + cos * right - sin * bottom;
        newY = y + originY + sin * left + cos * bottom;
    } else if (d < 270) {
        newX = x + originX + cos * right - sin * top;
        newY = y + originY + sin * right + cos * bottom;
    } else {
        newX = x + originX + cos * left - sin * top;
        newY = y + originY + sin * right + cos * top;
    }
    double newWidth = std::abs(width * cos) + std::abs(height * sin);
    double newHeight = std::abs(width * sin) + std::abs(height * cos);

    origin->putWeak();
    return newRect->set(newX, newY, newWidth, newHeight);
}

// A point passed in is overwritten and returned; otherwise one is taken with QvPoint::get.
// Negative sides still give the true centre, since half the signed size is added.
QvPoint* QvRect::getMidpoint(QvPoint* point) {
    if (point == nullptr) point = QvPoint::get();
    return point->set(x + width * 0.5, y + height * 0.5);
}

}  // namespace quorvane::math
