#include "quorvane/input/QvPointer.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::input {

using math::QvPoint;

math::QvPoint* QvPointer::_cachedPoint = QvPoint::get(0, 0);

namespace {

QvCamera* cameraOrMain(QvCamera* camera) { return camera ? camera : QvG::camera.get(); }

// Without a scale mode (before the engine is set up) window and game pixels are the same.
double scaleX() { return QvG::scaleMode ? QvG::scaleMode->scale->x : 1; }
double scaleY() { return QvG::scaleMode ? QvG::scaleMode->scale->y : 1; }

QvPoint* orNew(QvPoint* result) { return result ? result : QvPoint::get(); }

// A game position's view position plus the view margin along one axis. Each rounded on its own, the
// view's thirds and a margin of 53.33 at zoom 3 came to 335.99999999999994 for 336, which the
// truncated x and y made 335; so where the margin is the camera's own (size / 2 × (zoom −
// initialZoom) / zoom) it is added in game pixels and divided once. A margin written by hand, or
// one of a scale set apart from the zoom (setScale), is added as it is.
double viewPlusMargin(double game, double cameraAt, double zoom, double scale, double initialZoom, int size,
                      double margin) {
    const double own = size * 0.5 * (scale - initialZoom);
    if (scale != zoom || margin != own / scale) return (game - cameraAt) / zoom + margin;
    return (game - cameraAt + own) / zoom;
}

}  // namespace

void QvPointer::setRawPositionUnsafe(double x, double y) {
    _rawX = x / scaleX();
    _rawY = y / scaleY();
    updatePositions();
}

void QvPointer::updatePositions() {
    getGamePosition(_cachedPoint);
    gameX = runtime::toInt(_cachedPoint->x);
    gameY = runtime::toInt(_cachedPoint->y);
    QvCamera* camera = QvG::camera.get();
    if (!camera) return;
    camera->gameToViewHelper(gameX, gameY, _cachedPoint);
    viewX = runtime::toInt(_cachedPoint->x);
    viewY = runtime::toInt(_cachedPoint->y);
    getWorldPosition(camera, _cachedPoint);
    this->x = runtime::toInt(_cachedPoint->x);
    this->y = runtime::toInt(_cachedPoint->y);
}

QvPoint* QvPointer::getGamePosition(QvPoint* result) const {
    return orNew(result)->set(runtime::toInt(_rawX), runtime::toInt(_rawY));
}

QvPoint* QvPointer::getViewPosition(QvCamera* camera, QvPoint* result) const {
    return cameraOrMain(camera)->gameToViewHelper(gameX, gameY, result);
}

QvPoint* QvPointer::getWorldPosition(QvCamera* camera, QvPoint* result) const {
    camera = cameraOrMain(camera);
    const double viewX =
        viewPlusMargin(gameX, camera->x, camera->zoom, camera->scaleX, camera->initialZoom, camera->width,
                       camera->viewMarginX);
    const double viewY =
        viewPlusMargin(gameY, camera->y, camera->zoom, camera->scaleY, camera->initialZoom, camera->height,
                       camera->viewMarginY);
    return orNew(result)->set(viewX + camera->scroll->x, viewY + camera->scroll->y);
}

QvPoint* QvPointer::getScreenPosition(QvCamera* camera, QvPoint* result) const {
    camera = cameraOrMain(camera);
    result = orNew(result);
    result->set_x((camera->width * 0.5 * (camera->zoom - camera->initialZoom) + (gameX - camera->x)) /
                  camera->zoom);
    result->set_y((camera->height * 0.5 * (camera->zoom - camera->initialZoom) + (gameY - camera->y)) /
                  camera->zoom);
    return result;
}

QvPoint* QvPointer::getPositionInCameraView(QvCamera* camera, QvPoint* result) const {
    camera = cameraOrMain(camera);
    return orNew(result)->set((gameX - camera->x) / camera->zoom + camera->viewMarginX,
                              (gameY - camera->y) / camera->zoom + camera->viewMarginY);
}

QvPoint* QvPointer::getPosition(QvPoint* result) const { return orNew(result)->set(x, y); }

bool QvPointer::overlaps(QvBasic* objectOrGroup, QvCamera* camera) const {
    if (!objectOrGroup) return false;
    if (auto* group = group::QvTypedGroupBase::resolveGroup(objectOrGroup)) {
        // The length is read again after every member, as a test may change the group.
        for (int i = 0; i < group->length; ++i) {
            QvBasic* member = group->memberAt(i);
            if (member && overlaps(member, camera)) return true;
        }
        return false;
    }
    getWorldPosition(camera, _cachedPoint);
    auto* object = dynamic_cast<QvObject*>(objectOrGroup);
    if (!object) throw runtime::Error("Invalid Cast");
    return object->overlapsPoint(_cachedPoint, true, camera);
}

std::string QvPointer::toString() const {
    return util::QvStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

int QvPointer::set__globalScreenX(int value) {
    _rawX = value * scaleX();
    return value;
}

int QvPointer::set__globalScreenY(int value) {
    _rawY = value * scaleY();
    return value;
}

}  // namespace quorvane::input
