/*
 * Steps a box through its motion and answers questions about where it is and what it overlaps. The
 * constructor takes only scratch parts; init then applies position and size before initVars
 * creates the motion points, so the object cannot be updated earlier. An update remembers the old
 * position, runs the path, integrates velocity and hands the results to the virtual setters.
 * Screen-space queries share the scratch _point, so a value left there lasts only until the next
 * one. Releasing nulls the pooled pointers, after which the object must not be updated or reset.
 */
#include "quorvane/QvObject.h"

#include <cmath>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvVelocity.h"
#include "quorvane/path/QvPath.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvDirectionFlags.h"
#include "quorvane/util/QvPooled.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"

namespace quorvane {

using math::QvPoint;
using math::QvRect;
using util::QvDirectionFlags;

// Writes by property name go through pointers to virtual setters, so a subclass's override runs
// for them too. x, y and angle have no getter and are read straight from the field.
const runtime::Class& QvObject::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvObject>("quorvane.QvObject")
            .parent<QvBasic>()
            .factory()
            .property(
                "x", [](QvObject& o) { return o.x; }, &QvObject::set_x)
            .property(
                "y", [](QvObject& o) { return o.y; }, &QvObject::set_y)
            .property("width", &QvObject::get_width, &QvObject::set_width)
            .property("height", &QvObject::get_height, &QvObject::set_height)
            .property(
                "angle", [](QvObject& o) { return o.angle; }, &QvObject::set_angle)
            .done();
    return c;
}
QV_REGISTER_CLASS(QvObject)

namespace {

// The camera a query runs against: the given one, else the object's default camera. The holder
// keeps a default camera alive for the call.
QvCamera* cameraOrDefault(QvObject& object, QvCamera* camera, std::shared_ptr<QvCamera>& holder) {
    if (camera) return camera;
    holder = object.getDefaultCamera();
    // Null when there is no default camera, which callers have to allow for. The pointer is good
    // only as long as holder lives.
    return holder.get();
}

double roundIf(bool round, double value) { return round ? runtime::roundHalfUp(value) : value; }

// Objects are told apart from other basics by their class, not their kind alone: a basic that is
// no object answers false in the tests.
QvObject* asObject(QvBasic* basic) { return basic ? dynamic_cast<QvObject*>(basic) : nullptr; }

// Boxes that only touch do not overlap.
bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    // A box at x 0 of width 10 misses one at x 10, since 0 + 10 > 10 fails. A box of zero width
    // strictly inside another still overlaps: at x 5 against 0 to 10, both 5 > 0 and 10 > 5 hold.
    return (ax + aw > bx) && (bx + bw > ax) && (ay + ah > by) && (by + bh > ay);
}

// Whether `self`, standing at (x, y), overlaps `object`'s box. Screen space tests self as if it stood
// at (x, y): its screen position, found in `own`, shifted by the offset, rounded like the position.
bool boxOverlaps(QvObject& self, QvObject& object, double x, double y, bool inScreenSpace, QvCamera* camera,
                 QvPoint* own) {
    if (!inScreenSpace)
        return boxesOverlap(object.x, object.y, object.get_width(), object.get_height(), x, y,
                            self.get_width(), self.get_height());
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(self, camera, holder);
    const auto other = util::pooled(object.getScreenPosition(QvPoint::get(), camera));
    self.getScreenPosition(own, camera);
    if (x != self.x || y != self.y) {
        const bool round = self.pixelPerfectPosition;
        // Each position is rounded on its own, not their difference. From 2.4 to 5.6 the shift is
        // 6 - 2 = 4, which lands on the 6 the object would really be drawn at; rounding the
        // difference of 3.2 would give 5.
        own->set(own->x + roundIf(round, x) - roundIf(round, self.x),
                 own->y + roundIf(round, y) - roundIf(round, self.y));
    }
    return boxesOverlap(other->x, other->y, object.get_width(), object.get_height(), own->x, own->y,
                        self.get_width(), self.get_height());
}

}  // namespace

// ---------------------------------------------------------------- life cycle

std::shared_ptr<QvObject> QvObject::make(double x, double y, double width, double height) {
    // The constructor is protected, so std::make_shared could not reach it.
    std::shared_ptr<QvObject> object(new QvObject());
    object->init(x, y, width, height);
    return object;
}

QvObject::QvObject() : _point(QvPoint::get(0, 0)), _rect(QvRect::get(0, 0, 0, 0)) {}

void QvObject::init(double x, double y, double width, double height) {
    // The motion points, last and scrollFactor are still null while these setters run, so an
    // override must not touch them here.
    set_x(x);
    set_y(y);
    set_width(width);
    set_height(height);
    initVars();
}

void QvObject::initVars() {
    quorvaneType = OBJECT_KIND;
    // Copies the position the setters left, so initVars has to follow them; a new object then
    // shows no movement since its last step.
    last = QvPoint::get(x, y);
    scrollFactor = QvPoint::get(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void QvObject::initMotionVars() {
    velocity = QvPoint::get(0, 0);
    acceleration = QvPoint::get(0, 0);
    drag = QvPoint::get(0, 0);
    maxVelocity = QvPoint::get(10000, 10000);
}

QvObject::~QvObject() { releasePooled(); }

void QvObject::destroy() {
    QvBasic::destroy();
    // A path still naming the object would steer it through the points released below.
    set_path(nullptr);
    releasePooled();
}

void QvObject::releasePooled() {
    // Walks the addresses of the members so that each can be nulled after its put. The destructor
    // runs this again after destroy, and the nulls keep a point from entering its pool twice.
    for (QvPoint** point : {&velocity, &acceleration, &drag, &maxVelocity, &scrollFactor, &last, &_point}) {
        if (*point) (*point)->put();
        *point = nullptr;
    }
    if (_rect) _rect->put();
    _rect = nullptr;
}

void QvObject::update(double elapsed) {
    // Has to come before the path and the motion, or last would already hold the new position.
    if (last->isPlain()) {
        last->x = x;
        last->y = y;
    } else {
        last->set(x, y);
    }
    // Catches a path written straight to the field. A copy is passed because set_path takes a
    // reference, and the field itself could change while the paths are being detached and
    // attached.
    if (path != _attachedPath) set_path(std::shared_ptr<path::QvPath>(path));
    if (path && path->active) {
        // The path may detach itself while it runs.
        std::shared_ptr<path::QvPath> running = path;
        running->update(elapsed);
    }
    // Motion follows the path, so a velocity the path writes moves the object in this same step.
    if (moves) updateMotion(elapsed);
    // Contacts recorded after this update stay readable until the next one, which moves them here
    // for justTouched to compare.
    wasTouching = touching;
    touching = QvDirectionFlags::NONE;
}

void QvObject::updateMotion(double elapsed) {
    using math::QvVelocity;
    // A turn that is still and undriven stays as it is: computeVelocity gives it back and the change
    // to halve is +0 (so a -0 velocity still becomes +0 below).
    const bool still = shortcuts() && angularVelocity == 0 && angularAcceleration == 0 && angularDrag == 0;
    double velocityDelta = still ? 0.0
                                 : 0.5 * (QvVelocity::computeVelocity(angularVelocity, angularAcceleration,
                                                                      angularDrag, maxAngular, elapsed) -
                                          angularVelocity);
    angularVelocity += velocityDelta;
    // Runs for a still object too, so an override of set_angle is called in every motion step.
    set_angle(angle + angularVelocity * elapsed);
    angularVelocity += velocityDelta;

    // A plain velocity point takes its four writes directly; any other goes through its setters.
    math::QvPoint& v = *velocity;
    const bool plain = v.isPlain();
    auto writeX = [&](double value) { plain ? void(v.x = value) : void(v.set_x(value)); };
    auto writeY = [&](double value) { plain ? void(v.y = value) : void(v.set_y(value)); };

    velocityDelta =
        0.5 * (QvVelocity::computeVelocity(v.x, acceleration->x, drag->x, maxVelocity->x, elapsed) - v.x);
    writeX(v.x + velocityDelta);
    // Has to be read between the two half writes, while v.x holds the mean velocity.
    double delta = v.x * elapsed;
    writeX(v.x + velocityDelta);
    set_x(x + delta);

    // Computed after set_x has run, so a change its override makes to this point's y counts in
    // this step.
    velocityDelta =
        0.5 * (QvVelocity::computeVelocity(v.y, acceleration->y, drag->y, maxVelocity->y, elapsed) - v.y);
    writeY(v.y + velocityDelta);
    delta = v.y * elapsed;
    writeY(v.y + velocityDelta);
    set_y(y + delta);
}

void QvObject::draw() {}

void QvObject::reset(double x, double y) {
    touching = QvDirectionFlags::NONE;
    wasTouching = QvDirectionFlags::NONE;
    setPosition(x, y);
    // Reads the fields, not the arguments, because an overridden setter may have stored something
    // else. Matching last to them keeps the jump from looking like movement.
    last->set(this->x, this->y);
    velocity->set(0, 0);
    revive();
}

// Health is not clamped: it can fall below 0, and a further hit then calls kill again. Health 1
// with damage 1 reaches 0 and kills; negative damage heals.
void QvObject::hurt(double damage) {
    health = health - damage;
    if (health <= 0) kill();
}

std::string QvObject::toString() const {
    using util::LabelValuePair;
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", velocity)});
}

// ---------------------------------------------------------------- accessors

double QvObject::set_x(double value) { return x = value; }
double QvObject::set_y(double value) { return y = value; }
double QvObject::set_width(double value) { return width = value; }
double QvObject::set_height(double value) { return height = value; }
double QvObject::get_width() const { return width; }
double QvObject::get_height() const { return height; }
// One open side is enough, so an object that collides only on top also counts as solid.
bool QvObject::get_solid() const { return (allowCollisions & QvDirectionFlags::ANY) != 0; }

bool QvObject::set_solid(bool value) {
    // Replaces the whole set of sides: setting true on an object with one open side opens them
    // all.
    set_allowCollisions(value ? QvDirectionFlags::ANY : QvDirectionFlags::NONE);
    return value;
}

double QvObject::set_angle(double value) { return angle = value; }
bool QvObject::set_moves(bool value) { return moves = value; }
bool QvObject::set_immovable(bool value) { return immovable = value; }

// Takes only true or false; handing the choice back to the camera means clearing the field
// directly.
bool QvObject::set_pixelPerfectRender(bool value) {
    pixelPerfectRender = value;
    return value;
}

int QvObject::set_allowCollisions(int value) { return allowCollisions = value; }

const std::shared_ptr<path::QvPath>& QvObject::set_path(const std::shared_ptr<path::QvPath>& value) {
    // Both must match: a path written straight to the field equals path but is not attached yet.
    if (value == path && value == _attachedPath) return path;
    // Detaching comes first so that attaching the same path again leaves it attached. The fields
    // are written last, so they end at value whatever set_object did to them.
    if (_attachedPath) _attachedPath->set_object(nullptr);
    if (value) value->set_object(this);
    path = value;
    _attachedPath = value;
    return path;
}

void QvObject::setPosition(double x, double y) {
    set_x(x);
    set_y(y);
}

void QvObject::setSize(double width, double height) {
    set_width(width);
    set_height(height);
}

// ---------------------------------------------------------------- overlap tests

bool QvObject::overlaps(QvBasic* objectOrGroup, bool inScreenSpace, QvCamera* camera) {
    if (!objectOrGroup) return false;
    if (auto* group = group::QvTypedGroup<QvBasic>::resolveGroup(objectOrGroup)) {
        // Members go back through the virtual overlaps, so nested groups are walked as well and a
        // subclass's override applies to each tested member.
        return group->any(
            [&](QvBasic* member) { return overlapsCallback(member, 0, 0, inScreenSpace, camera); });
    }
    QvObject* object = asObject(objectOrGroup);
    if (!object) return false;
    // The map does the test, since its solid tiles count and not its whole box.
    if (object->quorvaneType == TILEMAP_KIND) return object->overlaps(this, inScreenSpace, camera);
    return boxOverlaps(*this, *object, x, y, inScreenSpace, camera, _point);
}

bool QvObject::overlapsAt(double x, double y, QvBasic* objectOrGroup, bool inScreenSpace, QvCamera* camera) {
    if (!objectOrGroup) return false;
    if (auto* group = group::QvTypedGroup<QvBasic>::resolveGroup(objectOrGroup)) {
        return group->any(
            [&](QvBasic* member) { return overlapsAtCallback(member, x, y, inScreenSpace, camera); });
    }
    QvObject* object = asObject(objectOrGroup);
    if (!object) return false;
    if (object->quorvaneType == TILEMAP_KIND) {
        // The map moves by the opposite offset instead of this object moving.
        return object->overlapsAt(object->x - (x - this->x), object->y - (y - this->y), this, inScreenSpace,
                                  camera);
    }
    return boxOverlaps(*this, *object, x, y, inScreenSpace, camera, _point);
}

bool QvObject::overlapsPoint(QvPoint* point, bool inScreenSpace, QvCamera* camera) {
    if (!inScreenSpace) {
        // With the right edge left out, boxes side by side do not share a point: x 10 is outside a
        // box from 0 to 10 and inside one starting at 10.
        bool result = (point->x >= x) && (point->x < x + get_width()) && (point->y >= y) &&
                      (point->y < y + get_height());
        // The result is worked out first, because a weak point may be reused once it is back in
        // its pool.
        point->putWeak();
        return result;
    }
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(*this, camera, holder);
    // The point loses the full scroll, while the object loses only its scrollFactor share. With
    // scroll 100, a point at x 150 becomes 50 and hits an object fixed on the screen at x 50.
    // Copying the coordinates now also lets the point be released below.
    double xPos = point->x - (camera ? camera->scroll->x : 0);
    double yPos = point->y - (camera ? camera->scroll->y : 0);
    getScreenPosition(_point, camera);
    point->putWeak();
    return (xPos >= _point->x) && (xPos < _point->x + get_width()) && (yPos >= _point->y) &&
           (yPos < _point->y + get_height());
}

// The coordinates are ignored; they only keep the signature alike with overlapsAtCallback.
bool QvObject::overlapsCallback(QvBasic* objectOrGroup, double, double, bool inScreenSpace,
                                QvCamera* camera) {
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool QvObject::overlapsAtCallback(QvBasic* objectOrGroup, double x, double y, bool inScreenSpace,
                                  QvCamera* camera) {
    return overlapsAt(x, y, objectOrGroup, inScreenSpace, camera);
}

// Being partly inside is enough: with bounds starting at 0, a box at x -5 of width 10 counts, but
// one at x -10 only touches the edge and does not.
bool QvObject::inWorldBounds() {
    const QvRect* bounds = QvG::worldBounds;
    return (x + get_width() > bounds->x) && (bounds->x + bounds->width > x) &&
           (y + get_height() > bounds->y) && (bounds->y + bounds->height > y);
}

// ---------------------------------------------------------------- positions

QvPoint* QvObject::getScreenPosition(QvPoint* result, QvCamera* camera) {
    if (!result) result = QvPoint::get();
    if (!camera) {
        // The holder keeps the default camera alive until the position has been computed.
        const std::shared_ptr<QvCamera> holder = getDefaultCamera();
        return screenPositionIn(result, holder.get());
    }
    return screenPositionIn(result, camera);
}

// At x 120 with scroll 50 and factor 0.5 the result is 120 - 25 = 95. Rounding comes before the
// scroll is taken off, so a fractional scroll still gives a fractional result. Both branches must
// yield the same values, so change them together.
QvPoint* QvObject::screenPositionIn(QvPoint* result, QvCamera* camera) {
    if (result->isPlain()) {
        // A plain point only stores: the same values without its setters' calls.
        double px = pixelPerfectPosition ? runtime::roundHalfUp(x) : x;
        double py = pixelPerfectPosition ? runtime::roundHalfUp(y) : y;
        if (camera) {
            px -= camera->scroll->x * scrollFactor->x;
            py -= camera->scroll->y * scrollFactor->y;
        }
        result->x = px;
        result->y = py;
        return result;
    }
    result->set(x, y);
    if (pixelPerfectPosition) result->set(runtime::roundHalfUp(result->x), runtime::roundHalfUp(result->y));
    // Without any camera there is no scroll to take off.
    if (camera) {
        result->set(result->x - camera->scroll->x * scrollFactor->x,
                    result->y - camera->scroll->y * scrollFactor->y);
    }
    return result;
}

QvPoint* QvObject::getViewPosition(QvCamera* camera, QvPoint* result) {
    if (!result) result = QvPoint::get();
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(*this, camera, holder);
    result->set(getViewXHelper(camera), getViewYHelper(camera));
    return result;
}

double QvObject::getViewX(QvCamera* camera) {
    std::shared_ptr<QvCamera> holder;
    return getViewXHelper(cameraOrDefault(*this, camera, holder));
}

double QvObject::getViewY(QvCamera* camera) {
    std::shared_ptr<QvCamera> holder;
    return getViewYHelper(cameraOrDefault(*this, camera, holder));
}

// Unlike getScreenPosition, this takes off the view margin and applies the zoom: x 120, scroll 20,
// factor 1, margin 10 and zoom 2 give (120 - 20 - 10) * 2 = 180. Without a camera it is the world
// position, rounded if the object asks for it.
double QvObject::getViewXHelper(QvCamera* camera) {
    double position = roundIf(pixelPerfectPosition, x);
    if (!camera) return position;
    return (position - camera->scroll->x * scrollFactor->x - camera->viewMarginX) * camera->zoom;
}

double QvObject::getViewYHelper(QvCamera* camera) {
    double position = roundIf(pixelPerfectPosition, y);
    if (!camera) return position;
    return (position - camera->scroll->y * scrollFactor->y - camera->viewMarginY) * camera->zoom;
}

QvPoint* QvObject::getPosition(QvPoint* result) {
    if (!result) result = QvPoint::get();
    return result->set(x, y);
}

QvPoint* QvObject::getMidpoint(QvPoint* point) {
    if (!point) point = QvPoint::get();
    return point->set(x + get_width() * 0.5, y + get_height() * 0.5);
}

QvRect* QvObject::getHitbox(QvRect* rect) {
    if (!rect) rect = QvRect::get();
    return rect->set(x, y, get_width(), get_height());
}

QvRect* QvObject::getRotatedBounds(QvRect* newRect) {
    if (!newRect) newRect = QvRect::get(0, 0, 0, 0);
    newRect->set(x, y, get_width(), get_height());
    // The same rectangle is source and destination, so a caller's rectangle loses its earlier
    // contents.
    return newRect->getRotatedBounds(angle, nullptr, newRect);
}

QvRect* QvObject::getBoundingBox(QvCamera* camera) {
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(*this, camera, holder);
    getScreenPosition(_point, camera);
    _rect->set(_point->x, _point->y, get_width(), get_height());
    QvRect* box = camera ? camera->transformRect(_rect) : _rect;
    // Rounds after the camera's transform, so the final box is the one on whole pixels. The caller
    // must not put the result back in a pool, and should copy it if it has to last.
    if (isPixelPerfectRender(camera)) box->round();
    return box;
}

bool QvObject::isOnScreen(QvCamera* camera) {
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(*this, camera, holder);
    // With no camera there is no view to be in.
    if (!camera) return false;
    getScreenPosition(_point, camera);
    return camera->containsPoint(_point, get_width(), get_height());
}

// The object's own setting wins; otherwise the camera decides, and having no camera means false.
bool QvObject::isPixelPerfectRender(QvCamera* camera) {
    if (pixelPerfectRender.has_value()) return *pixelPerfectRender;
    std::shared_ptr<QvCamera> holder;
    camera = cameraOrDefault(*this, camera, holder);
    return camera && camera->pixelPerfectRender;
}

// Works from the game size and ignores the camera: at game width 640 a box 100 wide goes to x 270,
// which is the middle of the view only while no scroll shifts the object.
QvObject* QvObject::screenCenter(util::QvAxes axes) {
    int value = axes;
    if (value == util::QvAxes::X || value == util::QvAxes::XY) set_x((QvG::width - get_width()) * 0.5);
    if (value == util::QvAxes::Y || value == util::QvAxes::XY) set_y((QvG::height - get_height()) * 0.5);
    return this;
}

// One matching side is enough when direction combines several. Update clears the flags, so ask
// after collisions have run.
bool QvObject::isTouching(int direction) const { return (touching & direction) > 0; }

// With two sides combined, a new contact on one is not reported if the other was already touching
// in the step before; ask for each side separately to see it.
bool QvObject::justTouched(int direction) const {
    return (touching & direction) > 0 && (wasTouching & direction) <= 0;
}

}  // namespace quorvane
