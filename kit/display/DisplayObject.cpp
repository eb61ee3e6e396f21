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

int nextInstance = 1;

// Cosine and sine of a rotation in degrees, exact at quarter turns.
void turn(double degrees, double& cs, double& sn) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    if (r == 0) {
        cs = 1, sn = 0;
    } else if (r == 90) {
        cs = 0, sn = 1;
    } else if (r == 180) {
        cs = -1, sn = 0;
    } else if (r == 270) {
        cs = 0, sn = -1;
    } else {
        double rad = degrees * std::numbers::pi / 180;
        cs = std::cos(rad), sn = std::sin(rad);
    }
}

std::optional<geom::Rectangle> mapBox(const geom::Rectangle& r, const geom::Matrix& m) {
    geom::Point pts[4] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.get_right(), r.y}),
                          m.transformPoint({r.x, r.get_bottom()}),
                          m.transformPoint({r.get_right(), r.get_bottom()})};
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return std::nullopt;
    return geom::Rectangle(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

const runtime::Class& DisplayObject::staticClass() {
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

void DisplayObject::rebuildMatrix() {
    double cs, sn;
    turn(rotation_, cs, sn);
    matrix_.a = cs * scaleX_;
    matrix_.b = sn * scaleX_;
    matrix_.c = -sn * scaleY_;
    matrix_.d = cs * scaleY_;
}

void DisplayObject::set_scaleX(double value) {
    scaleX_ = value;
    rebuildMatrix();
}

void DisplayObject::set_scaleY(double value) {
    scaleY_ = value;
    rebuildMatrix();
}

void DisplayObject::set_rotation(double degrees) {
    rotation_ = degrees;
    rebuildMatrix();
}

void DisplayObject::set_matrix(const geom::Matrix& m) {
    matrix_.copyFrom(m);
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    if (scaleX_ != 0) {
        rotation_ = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
        scaleY_ = (m.a * m.d - m.b * m.c) / scaleX_;
    } else {
        rotation_ = std::atan2(-m.c, m.d) * 180 / std::numbers::pi;
        scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    }
}

void DisplayObject::set_filters(std::optional<FilterList> filters) {
    if (filters == filters_) return;
    filters_ = std::move(filters);
    ++filtersVersion_;
}

std::shared_ptr<LoaderInfo> DisplayObject::get_loaderInfo() const { return LoaderInfo::current(); }

events::EventDispatcher* DisplayObject::__eventParent() const { return parent_; }

geom::Matrix DisplayObject::__toParent() const {
    if (!scrollRect_) return matrix_.clone();
    geom::Matrix m(1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y);
    m.concat(matrix_);
    return m;
}

geom::Matrix DisplayObject::__concatenatedMatrix() const {
    geom::Matrix m = __toParent();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->__toParent());
    return m;
}

geom::ColorTransform DisplayObject::__concatenatedColorTransform() const {
    geom::ColorTransform ct = colorTransform_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) ct.concat(p->colorTransform_);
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
    if (scrollRect_) return mapBox(*scrollRect_, toTarget);
    auto content = __contentBounds();
    if (!content) return std::nullopt;
    return mapBox(*content, toTarget);
}

geom::Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    geom::Matrix toTarget;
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
    auto b = __boundsIn(geom::Matrix());
    if (!b || b->width == 0) return;
    set_scaleX(value / b->width);
}

void DisplayObject::set_height(double value) {
    auto b = __boundsIn(geom::Matrix());
    if (!b || b->height == 0) return;
    set_scaleY(value / b->height);
}

bool DisplayObject::__hitTestContent(double localX, double localY) const {
    auto b = __contentBounds();
    return b && b->contains(localX, localY);
}

DisplayObject* DisplayObject::__hitTest(const geom::Point& global, bool shapeFlag, bool interactiveOnly) {
    if (!visible_ || (interactiveOnly && __isInteractive() && !mouseEnabled)) return nullptr;
    geom::Point local = globalToLocal(global);
    if (scrollRect_ && !scrollRect_->contains(local.x, local.y)) return nullptr;
    auto bounds = __contentBounds();
    bool hit =
        shapeFlag ? __hitTestContent(local.x, local.y) : (bounds && bounds->contains(local.x, local.y));
    return hit ? this : nullptr;
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (shapeFlag) return const_cast<DisplayObject*>(this)->__hitTest({x, y}, true, false) != nullptr;
    const DisplayObject* root = this;
    while (root->parent_) root = root->parent_;
    geom::Rectangle b = getBounds(root);
    geom::Point p = root->globalToLocal({x, y});
    return b.contains(p.x, p.y);
}

void DisplayObject::__renderCairo(cairo_t* cr, bool smoothing) const {
    (void)cr;
    (void)smoothing;
}

void DisplayObject::__collect(std::vector<std::shared_ptr<DisplayObject>>& out) {
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    // An object not held by a shared_ptr (a stage on the stack) is listed without ownership.
    out.push_back(self ? self : std::shared_ptr<DisplayObject>(std::shared_ptr<DisplayObject>(), this));
}

}  // namespace kit::display
