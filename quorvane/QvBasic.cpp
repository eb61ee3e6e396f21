/*
 * Holds what the engine's updated and drawn objects have in common: life-cycle flags, camera
 * lookup and teardown. kill, revive and destroy change the flags through the virtual setters
 * rather than the fields, so a class that overrides a setter sees those changes too. The camera
 * lookups share one optional list and differ in their fallback: getCameras asks the container
 * before the defaults, while get_cameras and getCamerasLegacy go straight to the static defaults
 * of QvCamera.
 */
#include "quorvane/QvBasic.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"

namespace quorvane {

int QvBasic::idEnumerator = 0;

const runtime::Class& QvBasic::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvBasic>("quorvane.QvBasic").factory().done();
    return c;
}
QV_REGISTER_CLASS(QvBasic)

QvBasic::QvBasic()
    : ID(idEnumerator++),
      active(true),
      visible(true),
      alive(true),
      exists(true),
      quorvaneType(BASIC_KIND),
      container(nullptr) {}

void QvBasic::destroy() {
    // Before anything is released: a tween left running would write into what destroy frees.
    tweens::QvTweenManager::cancelTweensOfDestroyed(this);
    // The container cuts the object from its list; the link is then null, so a second destroy does
    // not reach the container again.
    if (container) container->removeMember(*this);
    container = nullptr;
    set_exists(false);
    _cameras = nullptr;
}

void QvBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void QvBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void QvBasic::update(double) {}

void QvBasic::draw() {}

bool QvBasic::set_visible(bool value) { return visible = value; }
bool QvBasic::set_active(bool value) { return active = value; }
bool QvBasic::set_exists(bool value) { return exists = value; }
bool QvBasic::set_alive(bool value) { return alive = value; }

std::shared_ptr<QvCamera> QvBasic::get_camera() {
    // An own list that is empty counts as none here, so front is never called on an empty vector.
    if (_cameras && !_cameras->empty()) return _cameras->front();
    const auto& defaults = QvCamera::_defaultCameras;
    if (defaults && !defaults->empty()) return defaults->front();
    return nullptr;
}

std::shared_ptr<QvCamera> QvBasic::set_camera(const std::shared_ptr<QvCamera>& value) {
    if (!_cameras) {
        _cameras = std::make_shared<QvCameraList>(QvCameraList{value});
    } else {
        // The list is changed in place, so other objects holding the same list get the new first
        // camera too.
        if (_cameras->empty()) _cameras->resize(1);
        _cameras->front() = value;
    }
    return value;
}

std::shared_ptr<QvCameraList> QvBasic::getCameras() {
    if (_cameras) return _cameras;
    // A container answers as its own getCameras does, so the question can climb through nested
    // groups.
    if (container) return container->containerCameras();
    return QvCamera::_defaultCameras;
}

std::shared_ptr<QvCameraList> QvBasic::get_cameras() {
    return _cameras ? _cameras : QvCamera::_defaultCameras;
}

std::shared_ptr<QvCameraList> QvBasic::set_cameras(const std::shared_ptr<QvCameraList>& value) {
    _cameras = value;
    return value;
}

std::string QvBasic::toString() const {
    using util::LabelValuePair;
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("active", active), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("alive", alive), LabelValuePair::weak("exists", exists)});
}

std::shared_ptr<QvCamera> QvBasic::getDefaultCamera() {
    auto list = getCameras();
    if (list && !list->empty()) return list->front();
    return QvG::camera;
}

// The reference points at the member or the static list, so it must not outlive this object or be
// kept across a camera change.
const std::shared_ptr<QvCameraList>& QvBasic::getCamerasLegacy() const {
    return _cameras ? _cameras : QvCamera::_defaultCameras;
}

}  // namespace quorvane
