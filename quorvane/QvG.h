#pragma once

#include <memory>

namespace quorvane {

class QvCamera;

namespace system {
class QvVersion;
namespace frontEnds {
class AssetFrontEnd;
class BitmapFrontEnd;
class DebuggerFrontEnd;
class LogFrontEnd;
class SignalFrontEnd;
}  // namespace frontEnds
}  // namespace system
namespace math {
class QvRandom;
}
namespace input::gamepad {
class QvGamepadManager;
}
namespace util {
class QvSave;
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
};

}  // namespace quorvane
