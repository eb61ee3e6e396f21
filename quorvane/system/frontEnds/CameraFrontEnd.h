#pragma once

#include <memory>

#include "quorvane/QvBasic.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/Callback.h"

namespace quorvane::system::frontEnds {

/// The game's cameras: every camera in display order (a camera's index is its ID), the default draw
/// targets (shared with QvCamera::_defaultCameras) and whole-game camera operations. It never makes
/// a camera except the default one of `reset`, and never draws anything itself.
class CameraFrontEnd {
public:
    using Callback = runtime::Callback<void()>;
    using CameraSignal = util::QvSignal1<QvCamera*>;

    CameraFrontEnd();
    CameraFrontEnd(const CameraFrontEnd&) = delete;
    CameraFrontEnd& operator=(const CameraFrontEnd&) = delete;

    /// Appends the camera; its sprite goes directly below the game object's input container.
    std::shared_ptr<QvCamera> add(const std::shared_ptr<QvCamera>& camera, bool defaultDrawTarget = true);
    /// A negative position counts from the end (and below the start means 0); at or past the end adds.
    std::shared_ptr<QvCamera> insert(const std::shared_ptr<QvCamera>& camera, int position,
                                     bool defaultDrawTarget = true);
    void remove(const std::shared_ptr<QvCamera>& camera, bool destroy = true);
    void setDefaultDrawTarget(const std::shared_ptr<QvCamera>& camera, bool value);
    /// Removes and destroys every camera, then adds the given one (or a new default camera) as QvG.camera.
    void reset(std::shared_ptr<QvCamera> newCamera = nullptr);

    void flash(int color = static_cast<int>(0xFFFFFFFFu), double duration = 1,
               const Callback& onComplete = {}, bool force = false);
    void fade(int color = static_cast<int>(0xFF000000u), double duration = 1, bool fadeIn = false,
              const Callback& onComplete = {}, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, const Callback& onComplete = {},
               bool force = true, util::QvAxes axes = util::QvAxes::XY);

    /// Once per draw: prepare, render (tile mode) and finish every drawable camera.
    void lock();
    void render();
    void unlock();
    void update(double elapsed);
    void resize();

    /// The main camera's colour (opaque black without one); writing sets every camera's.
    int get_bgColor() const;
    int set_bgColor(int color);

    QvCameraList list;
    std::shared_ptr<QvCameraList> defaults;
    std::shared_ptr<CameraSignal> cameraAdded;
    std::shared_ptr<CameraSignal> cameraRemoved;
    std::shared_ptr<CameraSignal> cameraResized;
    bool useBufferLocking = false;
};

}  // namespace quorvane::system::frontEnds
