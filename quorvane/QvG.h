#pragma once

#include <memory>
#include <vector>

#include "runtime/Callback.h"

namespace quorvane {

class QvBasic;
class QvCamera;
class QvObject;
class QvSprite;
class QvState;

namespace system {
class QvVersion;
namespace frontEnds {
class AssetFrontEnd;
class BitmapFrontEnd;
class DebuggerFrontEnd;
class LogFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
}  // namespace frontEnds
}  // namespace system
namespace math {
class QvRandom;
class QvRect;
}  // namespace math
namespace input::gamepad {
class QvGamepadManager;
}
namespace input {
class QvSwipe;
}
namespace input::keyboard {
class QvKeyboard;
}
namespace input::mouse {
class QvMouse;
}
namespace util {
class QvSave;
}

class QvGame;
namespace system::frontEnds {
class CameraFrontEnd;
}
namespace system::scaleModes {
class BaseScaleMode;
}
namespace math {
class QvRect;
}

// The engine's one global access point: every member is static. Front ends made at program start
// exist before any state or preloader code runs and are never replaced.
class QvG {
public:
    QvG() = delete;

    // Logical game size in pixels.
    static int width;
    static int height;
    static int initialWidth;
    static int initialHeight;

    // Main loop settings.
    static int updateFramerate;
    static int drawFramerate;
    // Length of the current update step in seconds, time scale applied.
    static double elapsed;
    static double maxElapsed;
    static double timeScale;
    static double animationTimeScale;
    static bool fixedTimestep;
    static bool autoPause;
    static int worldDivisions;

    static std::shared_ptr<system::QvVersion> VERSION;

    // The engine's shared save slot, unbound until initSave.
    static std::shared_ptr<util::QvSave> save;
    // Binds `save` to the application's "file" setting unless it is bound already; a new, empty
    // slot takes in the data of the older slot "quorvane", which keeps its file.
    static void initSave();

    // The shared random generator, seeded from the platform at start-up.
    static std::shared_ptr<math::QvRandom> random;

    // The default camera.
    static std::shared_ptr<QvCamera> camera;

    // Front ends.
    static std::shared_ptr<system::frontEnds::LogFrontEnd> log;
    static std::shared_ptr<system::frontEnds::DebuggerFrontEnd> debugger;
    static std::shared_ptr<system::frontEnds::SignalFrontEnd> signals;

    // The controller manager: null until the engine makes it, then the same one for the whole run.
    static std::shared_ptr<input::gamepad::QvGamepadManager> gamepads;
    static std::shared_ptr<system::frontEnds::AssetFrontEnd> assets;
    static std::shared_ptr<system::frontEnds::BitmapFrontEnd> bitmap;

    // The render method, exactly one true: tile (cameras draw through draw batches, the default)
    // or blit (cameras copy pixels).
    static bool renderTile;
    static bool renderBlit;


    // The area of the collision quad tree and of inWorldBounds; never null.
    static math::QvRect* worldBounds;
    // The current state, the default first side of overlap and collide.
    static std::shared_ptr<QvState> state;

    // --- world queries
    using NotifyCallback = runtime::Callback<void(QvObject*, QvObject*)>;
    using ProcessCallback = runtime::Callback<bool(QvObject*, QvObject*)>;
    // Every pair of overlapping objects between the two sides (or within the first, when there
    // is no second or it is the first itself) is offered to process; a pair it accepts (or every
    // pair without one) goes to notify and counts. No first side: the current state.
    static bool overlap(QvBasic* objectOrGroup1 = nullptr, QvBasic* objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = {},
                        const ProcessCallback& processCallback = {});
    // overlap with the object separation as the process callback.
    static bool collide(QvBasic* objectOrGroup1 = nullptr, QvBasic* objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = {});
    // Whether some screen pixel is visible in both sprites; opaque pixels only by default.
    static bool pixelPerfectOverlap(QvSprite* sprite1, QvSprite* sprite2, int alphaTolerance = 255,
                                    QvCamera* camera = nullptr);
    // The game object, set once by init.
    static std::shared_ptr<QvGame> game;
    // The camera list and the default draw targets.
    static std::shared_ptr<system::frontEnds::CameraFrontEnd> cameras;
    // How the game picture fits the window; its scale turns game pixels into window pixels.
    static std::shared_ptr<system::scaleModes::BaseScaleMode> scaleMode;

    // --- keyboard and mouse
    // The one keyboard, set once by init.
    static std::shared_ptr<input::keyboard::QvKeyboard> keys;
    // The one mouse; its buttons read it and append their swipes to `swipes`.
    static std::shared_ptr<input::mouse::QvMouse> mouse;
    // The swipes finished in the current update step; the game object destroys and empties them
    // after postUpdate.
    static std::vector<std::shared_ptr<input::QvSwipe>> swipes;
    static std::shared_ptr<system::frontEnds::SoundFrontEnd> sound;
};

}  // namespace quorvane

#include "quorvane/util/QvCollision.h"

namespace quorvane {

// Inline so that only programs that ask for the pixel test link it.
inline bool QvG::pixelPerfectOverlap(QvSprite* sprite1, QvSprite* sprite2, int alphaTolerance,
                                     QvCamera* camera) {
    return util::QvCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

}  // namespace quorvane
