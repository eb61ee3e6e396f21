#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "quorvane/QvRenderMethod.h"
#include "quorvane/util/typeLimit/StateMaker.h"
#include "runtime/Callback.h"

namespace runtime {
class Class;
}
namespace kit::display {
class DisplayObject;
class Stage;
}  // namespace kit::display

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
class BitmapLogFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;
}  // namespace frontEnds
}  // namespace system
namespace input {
class QvSwipe;
namespace keyboard {
class QvKeyboard;
}
namespace mouse {
class QvMouse;
}
}  // namespace input
namespace util::typeLimit {
class NextState;
}
namespace math {
class QvRandom;
class QvRect;
}  // namespace math
namespace input::gamepad {
class QvGamepadManager;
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

/// The engine's one global access point: every member is static. Front ends made at program start
/// exist before any state or preloader code runs and are never replaced.
class QvG {
public:
    QvG() = delete;

    /// Logical game size in pixels.
    static int width;
    /// The game's height in game pixels.
    static int height;
    /// The game's width as it was made, before any resizeGame.
    static int initialWidth;
    /// The game's height as it was made, before any resizeGame.
    static int initialHeight;

    /// Main loop settings.
    static int updateFramerate;
    /// Frames drawn a second.
    static int drawFramerate;
    /// Length of the current update step in seconds, time scale applied.
    static double elapsed;
    /// The longest step, in seconds: a slow frame is not made up for beyond it.
    static double maxElapsed;
    /// Multiplies elapsed: below 1 slows the game, above 1 speeds it up.
    static double timeScale;
    /// Multiplies the time animations advance by, on top of timeScale.
    static double animationTimeScale;
    /// Whether each update step is exactly 1 / updateFramerate seconds long, however long the frame took.
    static bool fixedTimestep;
    /// Whether the game pauses while its window is out of focus.
    static bool autoPause;
    /// How many times the collision quad tree divides the world bounds.
    static int worldDivisions;

    /// The engine's version record.
    static std::shared_ptr<system::QvVersion> VERSION;

    /// The engine's shared save slot, unbound until initSave.
    static std::shared_ptr<util::QvSave> save;
    /// Binds `save` to the application's "file" setting unless it is bound already; a new, empty
    /// slot takes in the data of the older slot "quorvane", which keeps its file.
    static void initSave();

    /// The shared random generator: seeded from the platform at start-up, from one fixed seed in a
    /// run with --frames, and from N with --seed=N, so such runs repeat.
    static std::shared_ptr<math::QvRandom> random;

    /// The default camera.
    static std::shared_ptr<QvCamera> camera;

    /// Front ends.
    static std::shared_ptr<system::frontEnds::LogFrontEnd> log;
    /// The debugger overlay (reachable with --debug).
    static std::shared_ptr<system::frontEnds::DebuggerFrontEnd> debugger;
    /// The game's signals: state switches, steps, focus, resizes.
    static std::shared_ptr<system::frontEnds::SignalFrontEnd> signals;

    /// The controller manager: null until the engine makes it, then the same one for the whole run.
    static std::shared_ptr<input::gamepad::QvGamepadManager> gamepads;

    /// Asset lookup by id, from the manifest beside the program.
    static std::shared_ptr<system::frontEnds::AssetFrontEnd> assets;
    /// The graphics cache: graphics by key, shared between sprites.
    static std::shared_ptr<system::frontEnds::BitmapFrontEnd> bitmap;

    /// The render method, exactly one true: tile (cameras draw through draw batches, the default)
    /// or blit (cameras copy pixels).
    static bool renderTile;
    /// Whether cameras copy pixels (the blit render method).
    static bool renderBlit;


    /// The area of the collision quad tree and of inWorldBounds; never null.
    static math::QvRect* worldBounds;
    /// The current state, the default first side of overlap and collide.
    static std::shared_ptr<QvState> state;

    // --- world queries
    /// Told of each overlapping pair.
    using NotifyCallback = runtime::Callback<void(QvObject*, QvObject*)>;
    /// Decides whether an overlapping pair counts (and may separate it).
    using ProcessCallback = runtime::Callback<bool(QvObject*, QvObject*)>;
    /// Every pair of overlapping objects between the two sides (or within the first, when there
    /// is no second or it is the first itself) is offered to process; a pair it accepts (or every
    /// pair without one) goes to notify and counts. Both callbacks take the pair in the order of the
    /// sides, `(object of the first, object of the second)`; within one side the earlier member
    /// comes first. A pair is offered once for each node of the collision tree the two share, so
    /// it may come more than once in a call. No first side: the current state. A tile map
    /// counts here by its whole box, floor tiles too: for the objects on its solid tiles, give a
    /// process callback that asks the map, `QvG::ProcessCallback([](QvObject* a, QvObject* b) {
    /// return a->overlaps(b); })` (see tile::QvTilemap), or collide to push them out.
    static bool overlap(QvBasic* objectOrGroup1 = nullptr, QvBasic* objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = {},
                        const ProcessCallback& processCallback = {});
    /// overlap with the object separation as the process callback.
    static bool collide(QvBasic* objectOrGroup1 = nullptr, QvBasic* objectOrGroup2 = nullptr,
                        const NotifyCallback& notifyCallback = {});
    /// Whether some screen pixel is visible in both sprites; opaque pixels only by default.
    static bool pixelPerfectOverlap(QvSprite* sprite1, QvSprite* sprite2, int alphaTolerance = 255,
                                    QvCamera* camera = nullptr);
    /// The game object, set once by init.
    static std::shared_ptr<QvGame> game;
    /// The camera list and the default draw targets.
    static std::shared_ptr<system::frontEnds::CameraFrontEnd> cameras;
    /// How the game picture fits the window; its scale turns game pixels into window pixels.
    static std::shared_ptr<system::scaleModes::BaseScaleMode> scaleMode;

    // --- the game object's side
    /// The render method, chosen once by initRenderMethod; none before.
    static std::optional<QvRenderMethod> renderMethod;
    /// The keyboard: pressed, justPressed and justReleased lists of named keys.
    static std::shared_ptr<input::keyboard::QvKeyboard> keys;
    /// The mouse: its position in the game and its buttons.
    static std::shared_ptr<input::mouse::QvMouse> mouse;
    /// Swipes finished in the current step; emptied after every update step.
    static std::vector<std::shared_ptr<input::QvSwipe>> swipes;
    /// The input managers updated every step (keys, mouse, controllers, and any a game adds).
    static std::shared_ptr<system::frontEnds::InputFrontEnd> inputs;
    /// The debugger's console registrations.
    static std::shared_ptr<system::frontEnds::ConsoleFrontEnd> console;
    /// The debugger's window of logged pictures.
    static std::shared_ptr<system::frontEnds::BitmapLogFrontEnd> bitmapLog;
    /// The debugger's Watch window: values shown as they change.
    static std::shared_ptr<system::frontEnds::WatchFrontEnd> watch;
    /// Made by init.
    static std::shared_ptr<system::frontEnds::PluginFrontEnd> plugins;
    /// Pause and single steps of the game loop.
    static std::shared_ptr<system::frontEnds::VCRFrontEnd> vcr;
    /// Sounds and music: play an asset by id, the master volume, mute.
    static std::shared_ptr<system::frontEnds::SoundFrontEnd> sound;

    /// Start-up of the statics with the game object and its size (negative sizes count as their
    /// absolute value): render method, input managers, bound save slot, plugins, replay, sound.
    static void init(QvGame* game, int width, int height);
    /// Picks the render method once, from the window's drawing context.
    static void initRenderMethod();
    /// Back to the run-time defaults; frame rates, render method, scale mode, game size, camera,
    /// save slot and input managers are left as they are.
    static void reset();

    /// Asks the current state for its outro; when it completes with that state still current, the
    /// game object switches at its next update step.
    static void switchState(const util::typeLimit::NextState& nextState);
    /// The same for a ready state, which the switch uses as it is.
    static void switchState(std::shared_ptr<QvState> state);
    /// A ready state of a subclass: `switchState(std::make_shared<PlayState>())`.
    template <class S, std::enable_if_t<std::is_convertible_v<S*, QvState*>, int> = 0>
    static void switchState(std::shared_ptr<S> state) {
        switchState(std::shared_ptr<QvState>(std::move(state)));
    }
    /// The same for a maker, called at switch time.
    static void switchState(const util::typeLimit::StateMaker& maker);
    /// A maker lambda: `switchState([] { return std::make_shared<PlayState>(); })`.
    template <class F, std::enable_if_t<util::typeLimit::isStateMakerLike<F>, int> = 0>
    static void switchState(F&& maker) {
        switchState(util::typeLimit::StateMaker(std::forward<F>(maker)));
    }
    /// The same for a state class, a new instance of which is made with no arguments.
    static void switchState(const runtime::Class* stateClass);
    /// switchState with a maker of the current state's kind.
    static void resetState();
    /// Starts the game again from its first state, at the next step.
    static void resetGame();

    /// Fits the game picture as the scale mode does for a window of width × height.
    static void resizeGame(int width, int height);
    /// Changes the window's size in window pixels.
    static void resizeWindow(int width, int height);
    /// Inserts the object into the game object's display list just below the mouse cursor, moved by
    /// the modifier and kept within the list.
    static std::shared_ptr<kit::display::DisplayObject> addChildBelowMouse(
        const std::shared_ptr<kit::display::DisplayObject>& child, int indexModifier = 0);
    /// Takes a display object out of the game object's display list.
    static std::shared_ptr<kit::display::DisplayObject> removeChild(
        const std::shared_ptr<kit::display::DisplayObject>& child);
    /// Adds "https://" to an address without a scheme and hands it to the platform as one argument.
    static void openURL(std::string url, const std::optional<std::string>& target = std::nullopt);

    /// Whether the window fills the screen.
    static bool get_fullscreen();
    /// Fills the screen with the window, or brings it back.
    static bool set_fullscreen(bool value);
    /// The window's stage, the root of the display list.
    static kit::display::Stage* get_stage();
    /// The current state.
    static std::shared_ptr<QvState> get_state();
    /// Always false: the engine runs on desktops.
    static bool get_onMobile() { return false; }
    /// How the game picture fits the window.
    static std::shared_ptr<system::scaleModes::BaseScaleMode> set_scaleMode(
        const std::shared_ptr<system::scaleModes::BaseScaleMode>& value);
    /// Replaces the mouse manager.
    static std::shared_ptr<input::mouse::QvMouse> set_mouse(const std::shared_ptr<input::mouse::QvMouse>& newMouse);
    /// Update steps a second.
    static int set_updateFramerate(int value);
    /// Frames drawn a second.
    static int set_drawFramerate(int value);
};

}  // namespace quorvane

#include "quorvane/util/QvCollision.h"

namespace quorvane {

/// Inline so that only programs that ask for the pixel test link it.
inline bool QvG::pixelPerfectOverlap(QvSprite* sprite1, QvSprite* sprite2, int alphaTolerance,
                                     QvCamera* camera) {
    return util::QvCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

}  // namespace quorvane
