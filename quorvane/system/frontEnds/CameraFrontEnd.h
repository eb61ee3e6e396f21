#pragma once

#include <memory>

#include "quorvane/QvBasic.h"
#include "quorvane/QvCameraEffectDefaults.h"
#include "quorvane/util/QvAxes.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/Callback.h"

namespace quorvane::system::frontEnds {

/// The game's cameras: every camera in display order (a camera's index is its ID), the default draw
/// targets (shared with QvCamera::_defaultCameras) and whole-game camera operations. It never makes
/// a camera except the default one of `reset`, and never draws anything itself.
///
/// The game object resets it at every state switch, before the next state's `create`: the cameras
/// a state added are destroyed with it, and the next state starts with one main camera, QvG::camera,
/// the size of the game, on opaque black.
class CameraFrontEnd {
public:
    /// An effect's completion callback.
    using Callback = runtime::Callback<void()>;
    /// A signal carrying the camera concerned.
    using CameraSignal = util::QvSignal1<QvCamera*>;

    CameraFrontEnd();
    CameraFrontEnd(const CameraFrontEnd&) = delete;
    CameraFrontEnd& operator=(const CameraFrontEnd&) = delete;

    /// Shows the camera on the game screen, over the cameras already there (under the engine's own
    /// screens), and appends it to the list: its ID is its index. With defaultDrawTarget, every object
    /// without cameras of its own draws into it, the HUD and a sub-state's background too; without,
    /// only the objects whose `cameras` name it do. A minimap that shows the world and nothing else:
    ///
    ///     // 640 × 480 world pixels in 80 × 60 game pixels at (236, 4)
    ///     auto minimap = std::make_shared<quorvane::QvCamera>(236, 4, 640, 480, 0.125);
    ///     QvG::cameras->add(minimap, false);
    ///     map->set_cameras(std::make_shared<quorvane::QvCameraList>(
    ///         quorvane::QvCameraList{QvG::camera, minimap}));
    ///
    /// The camera is the state's: the next state switch destroys it. Returns the camera.
    std::shared_ptr<QvCamera> add(const std::shared_ptr<QvCamera>& camera, bool defaultDrawTarget = true);
    /// A negative position counts from the end (and below the start means 0); at or past the end adds.
    std::shared_ptr<QvCamera> insert(const std::shared_ptr<QvCamera>& camera, int position,
                                     bool defaultDrawTarget = true);
    /// Takes the camera out of the list and the default targets, its sprite off the game, and destroys it
    /// when asked; a camera not in the game is refused with a warning (logged once).
    void remove(const std::shared_ptr<QvCamera>& camera, bool destroy = true);
    /// Whether objects without cameras of their own draw into this camera; a camera not in the game is
    /// refused with a warning (logged once).
    void setDefaultDrawTarget(const std::shared_ptr<QvCamera>& camera, bool value);
    /// Removes and destroys every camera, then adds the given one (or a new default camera) as
    /// QvG.camera; the game object calls it at every state switch.
    void reset(std::shared_ptr<QvCamera> newCamera = nullptr);

    /// Flashes every camera with the ARGB colour, fading over duration seconds; onComplete is called by each
    /// camera. Without force a camera already flashing keeps its flash.
    void flash(int color = QvCameraEffectDefaults::FLASH_COLOR,
               double duration = QvCameraEffectDefaults::FLASH_DURATION, const Callback& onComplete = {},
               bool force = QvCameraEffectDefaults::FLASH_FORCE);
    /// Fades every camera to the ARGB colour over duration seconds (from it when fadeIn); onComplete is
    /// called by each camera. Without force a camera already fading keeps its fade.
    void fade(int color = QvCameraEffectDefaults::FADE_COLOR,
              double duration = QvCameraEffectDefaults::FADE_DURATION,
              bool fadeIn = QvCameraEffectDefaults::FADE_IN, const Callback& onComplete = {},
              bool force = QvCameraEffectDefaults::FADE_FORCE);
    /// Shakes every camera by intensity (a share of its view size) for duration seconds along the axes;
    /// onComplete is called by each camera. With force a new shake replaces one under way.
    void shake(double intensity = QvCameraEffectDefaults::SHAKE_INTENSITY,
               double duration = QvCameraEffectDefaults::SHAKE_DURATION, const Callback& onComplete = {},
               bool force = QvCameraEffectDefaults::SHAKE_FORCE,
               util::QvAxes axes = QvCameraEffectDefaults::SHAKE_AXES);

    /// Once per draw: prepare, render (tile mode) and finish every drawable camera.
    void lock();
    /// Tile mode only: every drawable camera sends its frame's batches to the display.
    void render();
    /// Draws every drawable camera's flash and fade; in blit mode also unlocks its buffer and marks its
    /// screen changed.
    void unlock();
    /// Updates every existing, active camera by elapsed seconds.
    void update(double elapsed);
    /// Fits every camera to a new game or window size.
    void resize();

    /// The main camera's colour (opaque black without one); a camera made now starts with it.
    int get_bgColor() const;
    /// Sets the ARGB background colour of every camera in the list and answers it; a state's
    /// set_bgColor comes here. One camera alone takes its own colour in its `bgColor` field.
    int set_bgColor(int color);

    /// Every camera in display order; a camera's index is its ID.
    QvCameraList list;
    /// The default draw targets, shared with QvCamera::_defaultCameras.
    std::shared_ptr<QvCameraList> defaults;
    /// Sent with each camera added or inserted, after it is in the list.
    std::shared_ptr<CameraSignal> cameraAdded;
    /// Sent with each camera removed, after it is out of the list (and destroyed, when asked).
    std::shared_ptr<CameraSignal> cameraRemoved;
    /// Sent when a camera's size changes.
    std::shared_ptr<CameraSignal> cameraResized;
    /// Blit mode: each camera's buffer is locked from lock to unlock, so a frame's drawing counts as one
    /// change of the bitmap.
    bool useBufferLocking = false;
};

}  // namespace quorvane::system::frontEnds
