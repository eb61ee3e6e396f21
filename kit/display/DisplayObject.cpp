/*
 * Keeps an object's placement in two forms: six matrix numbers used for mapping, and the scale and
 * rotation behind them, held in a block allocated on first need. The scale and rotation setters
 * rewrite the matrix's first four numbers from that block, and set_matrix works the other way.
 * Coordinate conversion, sizes and hit tests build on __toParent, which adds the scroll
 * rectangle's shift, and climb the parent links to reach the root's space. While the block is
 * absent, getters answer defaults equal to those a new block holds.
 */
#include "kit/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/LoaderInfo.h"
#include "kit/display/Stage.h"
#include "runtime/Class.h"

namespace kit::display {

namespace {

// Feeds the constructor's default names, so the first object made is "instance1"; a number is not
// given back when its object dies.
int nextInstance = 1;

// Cosine and sine of a rotation in degrees, exact at quarter turns.
void turn(double degrees, double& cs, double& sn) {
    // fmod keeps the sign, so -90 stays -90 and is lifted to 270, while 450 becomes 90; the exact
    // cases below then match negative angles and extra turns too.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    if (r == 0) {
        // std::cos of a quarter turn gives a tiny non-zero number, which would leave a slight skew
        // in the matrix; exact values keep upright boxes upright.
        cs = 1, sn = 0;
    } else if (r == 90) {
        cs = 0, sn = 1;
    } else if (r == 180) {
        cs = -1, sn = 0;
    } else if (r == 270) {
        cs = 0, sn = -1;
    } else {
        // A NaN or infinite angle matches no case above and also ends here, making the cosine and
        // sine NaN.
        double rad = degrees * std::numbers::pi / 180;
        cs = std::cos(rad), sn = std::sin(rad);
    }
}

// Gives the upright box around the four mapped corners, since under rotation any corner may be the
// outermost. A box 10 wide and 20 high at the origin, turned by 90, has corners from (-20, 0) to
// (0, 10), so it becomes 20 wide and 10 high.
std::optional<geom::Rectangle> mapBox(const geom::Rectangle& r, const geom::Matrix& m) {
    geom::Point pts[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.get_right(), r.y}),
                          m.transformPoint({r.x, r.get_bottom()}),
                          m.transformPoint({r.get_right(), r.get_bottom()})};
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // An infinite extreme counts as having no bounds, so no infinite size reaches the widths or
    // the unions made from these boxes.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return std::nullopt;
    return geom::Rectangle(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

const runtime::Class& DisplayObject::staticClass() {
    // Built once, on the first call. Properties are bound to getters and setters, so writing
    // "rotation" by name also rebuilds the matrix; "name" has nothing to keep in step and is bound
    // as a plain field.
    static const runtime::Class& c =
        runtime::ClassDef<DisplayObject>("kit.display.DisplayObject")
            .property("x", &DisplayObject::get_x, &DisplayObject::set_x)
            .property("y", &DisplayObject::get_y, &DisplayObject::set_y)
            .property("scaleX", &DisplayObject::get_scaleX, &DisplayObject::set_scaleX)
            .property("scaleY", &DisplayObject::get_scaleY, &DisplayObject::set_scaleY)
            .property("rotation", &DisplayObject::get_rotation, &DisplayObject::set_rotation)
            .property("alpha", &DisplayObject::get_alpha, &DisplayObject::set_alpha)
            .property("visible", &DisplayObject::get_visible, &DisplayObject::set_visible)
            .property("width", &DisplayObject::get_width, &DisplayObject::set_width)
            .property("height", &DisplayObject::get_height, &DisplayObject::set_height)
            .field("name", &DisplayObject::name)
            .done();
    return c;
}
QV_REGISTER_CLASS(DisplayObject)

DisplayObject::DisplayObject() : name("instance" + std::to_string(nextInstance++)) {}

DisplayObject::~DisplayObject() = default;

DisplayObject::Extra& DisplayObject::extra() {
    // Once made, the block stays for the object's lifetime, so the "no block" shortcuts in the
    // setters below stop applying.
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
}

// Needs the block to exist; the setters ensure this by writing through extra() first. Scale
// applies before rotation: scaleX 2, scaleY 3 and 90 degrees give a 0, b 2, c -3, d 0. Any skew
// from set_matrix is lost here, while the translation is untouched.
void DisplayObject::rebuildMatrix() {
    double cs, sn;
    turn(extra_->rotation, cs, sn);
    a_ = cs * extra_->scaleX;
    b_ = sn * extra_->scaleX;
    c_ = -sn * extra_->scaleY;
    d_ = cs * extra_->scaleY;
}

void DisplayObject::set_scaleX(double value) {
    extra().scaleX = value;
    rebuildMatrix();
}

void DisplayObject::set_scaleY(double value) {
    extra().scaleY = value;
    rebuildMatrix();
}

void DisplayObject::set_rotation(double degrees) {
    extra().rotation = degrees;
    rebuildMatrix();
}

void DisplayObject::set_matrix(const geom::Matrix& m) {
    a_ = m.a, b_ = m.b, c_ = m.c, d_ = m.d, tx_ = m.tx, ty_ = m.ty;
    Extra& e = extra();
    // A length is never negative, so a mirror image shows up in scaleY through the determinant: a
    // -1, d 1 with b and c 0 reads back as scaleX 1, rotation 180, scaleY -1, which rebuilds the
    // same matrix.
    e.scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    if (e.scaleX != 0) {
        e.rotation = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
        e.scaleY = (m.a * m.d - m.b * m.c) / e.scaleX;
    } else {
        // With the x axis collapsed its angle is unknown, so the y axis supplies it: c -3, d 0
        // gives rotation 90 and scaleY 3.
        e.rotation = std::atan2(-m.c, m.d) * 180 / std::numbers::pi;
        e.scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    }
}

void DisplayObject::set_alpha(double value) {
    // Setting the default on an object without a block changes nothing, so none is allocated; the
    // next two setters do likewise.
    if (!extra_ && value == 1) return;
    extra().colorTransform.alphaMultiplier = value;
}

void DisplayObject::set_colorTransform(const geom::ColorTransform& ct) {
    if (!extra_ && ct == geom::ColorTransform()) return;
    extra().colorTransform = ct;
}

void DisplayObject::set_scrollRect(std::optional<geom::Rectangle> rect) {
    if (!extra_ && !rect) return;
    extra().scrollRect = rect;
}

const std::optional<DisplayObject::FilterList>& DisplayObject::get_filters() const {
    // Lets the getter answer a reference even when there is no block to refer into.
    static const std::optional<FilterList> none;
    return extra_ ? extra_->filters : none;
}

void DisplayObject::set_filters(std::optional<FilterList> filters) {
    // Filters compare by pointer, so altering a filter in place does not raise the version. No
    // list and an empty list differ, and going from one to the other does.
    if (filters == get_filters()) return;
    Extra& e = extra();
    e.filters = std::move(filters);
    ++e.filtersVersion;
}

void DisplayObject::set_blendMode(std::optional<BlendMode> mode) {
    if (!extra_ && !mode) return;
    extra().blendMode = mode;
}

std::shared_ptr<LoaderInfo> DisplayObject::get_loaderInfo() const { return LoaderInfo::current(); }

events::EventDispatcher* DisplayObject::__eventParent() const { return parent_; }

geom::Matrix DisplayObject::__toParent() const {
    if (!extra_ || !extra_->scrollRect) return get_matrix();
    // The shift comes before the object's own matrix: with a scroll rectangle at x 10 and the
    // object at x 100, local x 10 lands at 100 in the parent.
    geom::Matrix m(1, 0, 0, 1, -extra_->scrollRect->x, -extra_->scrollRect->y);
    m.concat(get_matrix());
    return m;
}

geom::Matrix DisplayObject::__concatenatedMatrix() const {
    geom::Matrix m = __toParent();
    // Matrices are appended from the inside out, and this order matters. The root's own matrix is
    // included, so global points lie in the space outside the root.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->__toParent());
    return m;
}

geom::ColorTransform DisplayObject::__concatenatedColorTransform() const {
    geom::ColorTransform ct = get_colorTransform();
    for (const DisplayObject* p = parent_; p; p = p->parent_) ct.concat(p->get_colorTransform());
    return ct;
}

geom::Point DisplayObject::localToGlobal(const geom::Point& point) const {
    return __concatenatedMatrix().transformPoint(point);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& point) const {
    geom::Matrix m = __concatenatedMatrix();
    m.invert();
    return m.transformPoint(point);
}

double DisplayObject::get_mouseX() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->__mouseX, stage_->__mouseY}).x;
}

double DisplayObject::get_mouseY() const {
    if (!stage_) return 0;
    return globalToLocal({stage_->__mouseX, stage_->__mouseY}).y;
}

std::optional<geom::Rectangle> DisplayObject::__boundsIn(const geom::Matrix& toTarget) const {
    // The scroll rectangle stands in for the content, even when the content is smaller or absent.
    if (extra_ && extra_->scrollRect) return mapBox(*extra_->scrollRect, toTarget);
    auto content = __contentBounds();
    if (!content) return std::nullopt;
    return mapBox(*content, toTarget);
}

geom::Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    geom::Matrix toTarget;
    // Otherwise the path runs up to the root and back down into the target, which is meaningful
    // when both objects share a root.
    if (targetSpace && targetSpace != this) {
        toTarget = __concatenatedMatrix();
        geom::Matrix back = targetSpace->__concatenatedMatrix();
        back.invert();
        toTarget.concat(back);
    }
    return __boundsIn(toTarget).value_or(geom::Rectangle());
}

double DisplayObject::get_width() const {
    auto b = __boundsIn(__toParent());
    return b ? b->width : 0;
}

double DisplayObject::get_height() const {
    auto b = __boundsIn(__toParent());
    return b ? b->height : 0;
}

void DisplayObject::set_width(double value) {
    // Measured in the object's own space, before scaling, so an own width of 50 and a value of 100
    // give scaleX 2 whatever the scale was before. A zero width would mean dividing by zero and is
    // left alone.
    auto b = __boundsIn(geom::Matrix());
    if (!b || b->width == 0) return;
    set_scaleX(value / b->width);
}

void DisplayObject::set_height(double value) {
    auto b = __boundsIn(geom::Matrix());
    if (!b || b->height == 0) return;
    set_scaleY(value / b->height);
}

// The default takes the content's box as its shape; subclasses with finer outlines override it.
bool DisplayObject::__hitTestContent(double localX, double localY) const {
    auto b = __contentBounds();
    return b && b->contains(localX, localY);
}

DisplayObject* DisplayObject::__hitTest(const geom::Point& global, bool shapeFlag, bool interactiveOnly) {
    // An object that takes no pointer events still answers with itself, so that its container can
    // claim the hit.
    if (!visible_ || (interactiveOnly && __isInteractive() && !mouseEnabled)) return nullptr;
    geom::Point local = globalToLocal(global);
    if (extra_ && extra_->scrollRect && !extra_->scrollRect->contains(local.x, local.y)) return nullptr;
    auto bounds = __contentBounds();
    bool hit =
        shapeFlag ? __hitTestContent(local.x, local.y) : (bounds && bounds->contains(local.x, local.y));
    return hit ? this : nullptr;
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    // The cast is needed because __hitTest answers a mutable pointer; here it is only compared
    // with null.
    if (shapeFlag) return const_cast<DisplayObject*>(this)->__hitTest({x, y}, true, false) != nullptr;
    const DisplayObject* root = this;
    while (root->parent_) root = root->parent_;
    // The box is in the root's own space, so the global point has to be taken through the root's
    // matrix before comparing.
    geom::Rectangle b = getBounds(root);
    geom::Point p = root->globalToLocal({x, y});
    return b.contains(p.x, p.y);
}

void DisplayObject::__renderCairo(cairo_t* cr, bool smoothing) const {
    (void)cr;
    (void)smoothing;
}

void DisplayObject::__collect(std::vector<std::shared_ptr<DisplayObject>>& out) {
    // lock() gives null for an object without a shared owner, where shared_from_this would throw.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    // An object not held by a shared_ptr (a stage on the stack) is listed without ownership.
    out.push_back(self ? self : std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), this));
}

}  // namespace kit::display
