/*
 * Keeps the camera list, the default draw targets and the camera sprites on the game in step as
 * cameras come and go. Adding and inserting follow one order, sprite, list, default targets, ID
 * and then the signal, so listeners meet a camera that is already in place. A frame passes over
 * the drawable cameras in three stages: lock clears them, render submits their batches in tile
 * mode, and unlock adds the effects. Null entries in the list are skipped.
 */
#include "quorvane/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"

namespace quorvane::system::frontEnds {

namespace {

bool drawable(const std::shared_ptr<QvCamera>& camera) { return camera && camera->exists && camera->visible; }

void warn(const char* text, const char* method, int line) {
    QvG::log->advanced(
        runtime::Dynamic(std::string(text)), QvG::log->styles->warning, true,
        debug::log::QvSourcePos(__FILE__, line, "quorvane.system.frontEnds.CameraFrontEnd", method));
}

}  // namespace

CameraFrontEnd::CameraFrontEnd()
    : defaults(std::make_shared<QvCameraList>()),
      cameraAdded(std::make_shared<CameraSignal>()),
      cameraRemoved(std::make_shared<CameraSignal>()),
      cameraResized(std::make_shared<CameraSignal>()) {
    // Both sides hold the same list object, so later pushes and erases on defaults reach QvCamera
    // without another assignment.
    QvCamera::_defaultCameras = defaults;
}

std::shared_ptr<QvCamera> CameraFrontEnd::add(const std::shared_ptr<QvCamera>& camera,
                                              bool defaultDrawTarget) {
    if (!camera) return camera;
    if (QvGame* game = QvG::game.get(); game && camera->flashSprite) {
        // Adding at the input container's own index pushes that container up by one, so the
        // camera's sprite lands directly beneath it. A negative index means the container is not
        // on the game, and the sprite goes on top.
        const int index = game->getChildIndex(game->_inputContainer.get());
        if (index >= 0)
            game->addChildAt(camera->flashSprite, index);
        else
            game->addChild(camera->flashSprite);
    }
    list.push_back(camera);
    if (defaultDrawTarget) defaults->push_back(camera);
    camera->ID = int(list.size()) - 1;
    cameraAdded->dispatch(camera.get());
    return camera;
}

std::shared_ptr<QvCamera> CameraFrontEnd::insert(const std::shared_ptr<QvCamera>& camera, int position,
                                                 bool defaultDrawTarget) {
    if (!camera) return camera;
    // With three cameras, -1 becomes 2 and lands just before the last one, while -5 becomes -2 and
    // is raised to 0.
    if (position < 0) position = std::max(0, position + int(list.size()));
    // An empty list, or a position at or past the end, goes through add, so the code below can
    // index the list at position.
    if (position >= int(list.size())) return add(camera, defaultDrawTarget);
    if (QvGame* game = QvG::game.get(); game && camera->flashSprite) {
        const auto& below = list[std::size_t(position)];
        const int index = below && below->flashSprite ? game->getChildIndex(below->flashSprite.get()) : -1;
        if (index >= 0)
            game->addChildAt(camera->flashSprite, index);
        else
            game->addChild(camera->flashSprite);
    }
    list.insert(list.begin() + position, camera);
    // Default targets stand in the order they were registered, so a camera inserted at position 0
    // still goes last here.
    if (defaultDrawTarget) defaults->push_back(camera);
    for (std::size_t i = std::size_t(position); i < list.size(); ++i)
        if (list[i]) list[i]->ID = int(i);
    cameraAdded->dispatch(camera.get());
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<QvCamera>& camera, bool destroy) {
    auto it = camera ? std::find(list.begin(), list.end(), camera) : list.end();
    if (it == list.end()) {
        warn("QvG.cameras.remove(): The camera you attempted to remove is not a part of the game.", "remove",
             __LINE__);
        return;
    }
    if (QvGame* game = QvG::game.get();
        game && camera->flashSprite && camera->flashSprite->get_parent() == game)
        game->removeChild(camera->flashSprite.get());
    list.erase(it);
    if (auto d = std::find(defaults->begin(), defaults->end(), camera); d != defaults->end())
        defaults->erase(d);
    if (QvG::renderTile)
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]) list[i]->ID = int(i);
    if (destroy) camera->destroy();
    cameraRemoved->dispatch(camera.get());
}

void CameraFrontEnd::setDefaultDrawTarget(const std::shared_ptr<QvCamera>& camera, bool value) {
    if (!camera || std::find(list.begin(), list.end(), camera) == list.end()) {
        warn("QvG.cameras.setDefaultDrawTarget(): The specified camera is not a part of the game.",
             "setDefaultDrawTarget", __LINE__);
        return;
    }
    auto d = std::find(defaults->begin(), defaults->end(), camera);
    // When the camera is already in the wanted state neither branch runs, so asking twice never
    // lists it twice.
    if (value && d == defaults->end())
        defaults->push_back(camera);
    else if (!value && d != defaults->end())
        defaults->erase(d);
}

void CameraFrontEnd::reset(std::shared_ptr<QvCamera> newCamera) {
    // Cleared first so that QvG::camera does not point at a camera being destroyed. Until it is
    // set again, get_bgColor answers opaque black and cameraAdded listeners find no main camera.
    QvG::camera = nullptr;
    while (!list.empty()) {
        // The copy keeps the camera alive, and the argument valid, after remove erases the list's
        // own entry.
        std::shared_ptr<QvCamera> first = list.front();
        // remove refuses a null camera and leaves the list as it was, so a null entry must be
        // erased here or the loop would never end.
        if (!first) {
            list.erase(list.begin());
            continue;
        }
        remove(first, true);
    }
    if (!newCamera) newCamera = std::make_shared<QvCamera>();
    add(newCamera, true);
    QvG::camera = newCamera;
    newCamera->ID = 0;
    QvCamera::_defaultCameras = defaults;
}

void CameraFrontEnd::flash(int color, double duration, const Callback& onComplete, bool force) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(int color, double duration, bool fadeIn, const Callback& onComplete, bool force) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, const Callback& onComplete, bool force,
                           util::QvAxes axes) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->shake(intensity, duration, onComplete, force, axes);
}

void CameraFrontEnd::lock() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<QvCamera>& camera = list[i];
        if (!drawable(camera)) continue;
        if (QvG::renderBlit) {
            camera->checkResize();
            if (useBufferLocking && camera->buffer) camera->buffer->lock();
            camera->fill(camera->bgColor, camera->useBgAlphaBlending);
            if (camera->screen) camera->screen->dirty = true;
        } else {
            camera->clearDrawStack();
            if (camera->canvas) camera->canvas->get_graphics().clear();
            // The unsigned copy makes the shift yield 0 to 255, where an opaque colour, negative
            // as an int, would give -1. For 0x80FF0000 the fill gets colour 0xFF0000 and alpha 128
            // / 255, about 0.5.
            const auto argb = static_cast<std::uint32_t>(camera->bgColor);
            camera->fill(static_cast<int>(argb & 0xFFFFFF), camera->useBgAlphaBlending, (argb >> 24) / 255.0);
        }
    }
}

void CameraFrontEnd::render() {
    if (!QvG::renderTile) return;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (drawable(list[i])) list[i]->render();
}

void CameraFrontEnd::unlock() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<QvCamera>& camera = list[i];
        if (!drawable(camera)) continue;
        // Effects are drawn before the buffer is unlocked, so in blit mode they fall within the
        // same locked span as the frame.
        camera->drawFX();
        if (QvG::renderBlit) {
            if (useBufferLocking && camera->buffer) camera->buffer->unlock();
            if (camera->screen) camera->screen->dirty = true;
        }
    }
}

void CameraFrontEnd::update(double elapsed) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the camera alive if its own update takes it out of the list. The size is
        // read again on each pass, so the index stays in range.
        std::shared_ptr<QvCamera> camera = list[i];
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

void CameraFrontEnd::resize() {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->onResize();
}

int CameraFrontEnd::get_bgColor() const {
    return QvG::camera ? QvG::camera->bgColor : static_cast<int>(0xFF000000u);
}

int CameraFrontEnd::set_bgColor(int color) {
    for (auto& camera : list)
        if (camera) camera->bgColor = color;
    return color;
}

}  // namespace quorvane::system::frontEnds
