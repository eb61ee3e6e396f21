/*
 * Holds the engine's shared state as static members, with the calls that act on the game as a
 * whole: state switches, overlap tests, sizes, frame rates and input. The members are filled in
 * two stages: programStart makes those that need no game during static initialization, and init
 * adds the ones that need the game object, the stage or a render method. reset puts the run-time
 * settings back, and releaseEngine lets the objects go at exit. State switches and game resets
 * only leave a request in the game object, which acts on it later.
 */
#include "quorvane/QvG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/net/URLRequest.h"
#include "platform/app/Application.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvQuadTree.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/frontEnds/BitmapLogFrontEnd.h"
#include "quorvane/system/frontEnds/ConsoleFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/frontEnds/VCRFrontEnd.h"
#include "quorvane/system/frontEnds/WatchFrontEnd.h"
#include "quorvane/system/scaleModes/RatioScaleMode.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvUtilHost.h"

namespace quorvane {

// Every static starts as 0, false or null; programStart below fills them in the engine's order.
bool QvG::autoPause;
bool QvG::fixedTimestep;
int QvG::worldDivisions;
double QvG::timeScale;
double QvG::animationTimeScale;
std::shared_ptr<system::QvVersion> QvG::VERSION;
double QvG::elapsed;
double QvG::maxElapsed;
std::shared_ptr<system::scaleModes::BaseScaleMode> QvG::scaleMode;
math::QvRect* QvG::worldBounds;
std::shared_ptr<util::QvSave> QvG::save;
std::shared_ptr<math::QvRandom> QvG::random;
std::vector<std::shared_ptr<input::QvSwipe>> QvG::swipes;
std::shared_ptr<system::frontEnds::InputFrontEnd> QvG::inputs;
std::shared_ptr<system::frontEnds::ConsoleFrontEnd> QvG::console;
std::shared_ptr<system::frontEnds::LogFrontEnd> QvG::log;
std::shared_ptr<system::frontEnds::BitmapLogFrontEnd> QvG::bitmapLog;
std::shared_ptr<system::frontEnds::WatchFrontEnd> QvG::watch;
std::shared_ptr<system::frontEnds::DebuggerFrontEnd> QvG::debugger;
std::shared_ptr<system::frontEnds::BitmapFrontEnd> QvG::bitmap;
std::shared_ptr<system::frontEnds::CameraFrontEnd> QvG::cameras;
int QvG::initialWidth;
int QvG::initialHeight;
std::shared_ptr<system::frontEnds::SignalFrontEnd> QvG::signals;
std::shared_ptr<system::frontEnds::AssetFrontEnd> QvG::assets;

int QvG::width;
int QvG::height;
int QvG::updateFramerate;
int QvG::drawFramerate;
std::optional<QvRenderMethod> QvG::renderMethod;
// After initRenderMethod exactly one of renderTile and renderBlit is true; before it both are
// false.
bool QvG::renderTile;
bool QvG::renderBlit;
std::shared_ptr<QvGame> QvG::game;
std::shared_ptr<QvCamera> QvG::camera;
std::shared_ptr<QvState> QvG::state;
std::shared_ptr<input::keyboard::QvKeyboard> QvG::keys;
std::shared_ptr<input::mouse::QvMouse> QvG::mouse;
std::shared_ptr<input::gamepad::QvGamepadManager> QvG::gamepads;
std::shared_ptr<system::frontEnds::PluginFrontEnd> QvG::plugins;
std::shared_ptr<system::frontEnds::VCRFrontEnd> QvG::vcr;
std::shared_ptr<system::frontEnds::SoundFrontEnd> QvG::sound;

namespace {

// The engine as the utilities see it: they log, size and bound through it and never include this hub.
class UtilHost final : public util::QvUtilHost {
public:
    // Static objects going after it that still log find no host rather than a gone one.
    ~UtilHost() override {
        // Clears the host only while this one is installed, so a host put in its place later
        // stays.
        if (current() == this) install(nullptr);
    }
    void log(Level level, const runtime::Dynamic& data, const system::debug::log::QvSourcePos& pos) override {
        if (!QvG::log) return;
        const auto& styles = QvG::log->styles;
        QvG::log->advanced(data, level == Level::WARNING ? styles->warning : styles->error, true, pos);
    }
    int gameWidth() override { return QvG::width; }
    int gameHeight() override { return QvG::height; }
    math::QvRect* worldBounds() override { return QvG::worldBounds; }
    std::shared_ptr<util::QvSignal0> preStateSwitch() override {
        return QvG::signals ? QvG::signals->preStateSwitch : nullptr;
    }
    int debugPrecision() override { return QvG::debugger ? QvG::debugger->precision : 3; }
};

// Gives the statics their starting values and makes the front ends. The utility host is installed
// first, so whatever is made after it finds a host when it calls the utilities, and the host's
// methods cope with front ends that are still null.
void programStart() {
    static UtilHost utilHost;
    util::QvUtilHost::install(&utilHost);
    using namespace system::frontEnds;
    QvG::autoPause = true;
    QvG::fixedTimestep = true;
    QvG::worldDivisions = 6;
    QvG::timeScale = 1;
    QvG::animationTimeScale = 1;
    QvG::VERSION = std::make_shared<system::Version__quorvane>();
    QvG::elapsed = 0;
    QvG::maxElapsed = 0.1;
    QvG::scaleMode = std::make_shared<system::scaleModes::RatioScaleMode>(false);
    QvG::worldBounds = math::QvRect::get(0, 0, 0, 0);
    QvG::save = std::make_shared<util::QvSave>();
    QvG::random = std::make_shared<math::QvRandom>();
    QvG::swipes.clear();
    QvG::inputs = std::make_shared<InputFrontEnd>();
    QvG::console = std::make_shared<ConsoleFrontEnd>();
    QvG::log = std::make_shared<LogFrontEnd>();
    QvG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    QvG::watch = std::make_shared<WatchFrontEnd>();
    QvG::debugger = std::make_shared<DebuggerFrontEnd>();
    QvG::bitmap = std::make_shared<BitmapFrontEnd>();
    QvG::cameras = std::make_shared<CameraFrontEnd>();
    QvG::initialWidth = 0;
    QvG::initialHeight = 0;
    QvG::signals = std::make_shared<SignalFrontEnd>();
    QvG::assets = std::make_shared<AssetFrontEnd>();
}

// The comma expression is there to run programStart during static initialization; it stands below
// the statics because objects in one source file are initialized in the order written.
const bool programStarted = (programStart(), true);

}  // namespace

// Binds the shared save once: a save bound earlier is left alone. The name comes from the
// application's file entry, or is empty text without one, and goes through validate first. A save
// that turns out empty then takes in data from the "quorvane" save.
void QvG::initSave() {
    if (save->get_isBound()) return;
    const platform::app::Application* app = platform::app::Application::current();
    const std::string file = app ? app->meta.get("file").value_or("") : std::string();
    save->bind(util::QvSave::validate(file));
    if (save->isEmpty()) save->mergeDataFrom("quorvane", std::nullopt, false, false);
}


namespace {

// One quad-tree run: the record of a run in progress (a callback may start another) is set
// aside and brought back, and the tree goes back to its cache also when a callback throws.
class QuadTreeRun {
public:
    QuadTreeRun()
        : _saved(std::exchange(system::QvQuadTree::_run, system::QvQuadTree::Run{})),
          _divisions(system::QvQuadTree::divisions) {
        system::QvQuadTree::divisions = QvG::worldDivisions;
        const math::QvRect* bounds = QvG::worldBounds;
        tree = system::QvQuadTree::recycle(bounds->x, bounds->y, bounds->width, bounds->height, nullptr);
    }
    // The tree is destroyed while _run still belongs to it; only then does the outer run's record
    // return. A run started inside a callback therefore hands the outer one back its own record
    // and division count.
    ~QuadTreeRun() {
        tree->destroy();
        system::QvQuadTree::_run = std::move(_saved);
        system::QvQuadTree::divisions = _divisions;
    }
    QuadTreeRun(const QuadTreeRun&) = delete;
    QuadTreeRun& operator=(const QuadTreeRun&) = delete;

    system::QvQuadTree* tree = nullptr;

private:
    system::QvQuadTree::Run _saved;
    int _divisions;
};

}  // namespace

// Loads both sides into a quad tree set up for this call and returns its result. No first object
// means the whole current state. The same object on both sides becomes a first side alone, and the
// null default is filled in before that comparison, so passing null and the state also ends up as
// the state alone.
bool QvG::overlap(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2, const NotifyCallback& notifyCallback,
                  const ProcessCallback& processCallback) {
    if (!objectOrGroup1) objectOrGroup1 = state.get();
    if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
    QuadTreeRun run;
    run.tree->load(objectOrGroup1, objectOrGroup2, notifyCallback, processCallback);
    return run.tree->execute();
}

// An overlap with QvObject::separate as its process callback, so the handling of null, equal
// objects, world bounds and divisions is the same.
bool QvG::collide(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2, const NotifyCallback& notifyCallback) {
    return overlap(objectOrGroup1, objectOrGroup2, notifyCallback, QvObject::separate);
}

// --- start-up, reset and the game object's side

namespace {

using system::debug::log::QvSourcePos;

// Lets go of the engine's objects in the reverse of their making, while the signal front end, the
// pools and the platform's controller layer that their destructors use still exist.
void releaseEngine() {
    // May run twice, from the exit handler and from ProgramEnd: clearing a null pointer does
    // nothing, and cameras is checked before its lists are touched. log, debugger and random are
    // not dropped here, so destructors started from this function can still log.
    QvG::game = nullptr;
    QvG::state = nullptr;
    QvG::camera = nullptr;
    QvCamera::_defaultCameras = nullptr;
    if (QvG::cameras) {
        QvG::cameras->list.clear();
        QvG::cameras->defaults->clear();
    }
    QvG::swipes.clear();
    QvG::sound = nullptr;
    QvG::vcr = nullptr;
    // The managers it made stay with their classes' shared pointers; theirs are let go later and
    // find the signal front end gone.
    QvG::plugins = nullptr;
    QvG::gamepads = nullptr;
    QvG::mouse = nullptr;
    QvG::keys = nullptr;
    QvG::inputs = nullptr;
    QvG::scaleMode = nullptr;
    QvG::assets = nullptr;
    QvG::cameras = nullptr;
    QvG::bitmap = nullptr;
    QvG::watch = nullptr;
    QvG::bitmapLog = nullptr;
    QvG::console = nullptr;
    QvG::save = nullptr;
    QvG::signals = nullptr;
}

// line and method give the place shown with the entry. The log front end is used without a null
// check, because programStart makes it and releaseEngine leaves it alone.
void warnOnce(const std::string& text, int line, const char* method) {
    QvG::log->advanced(runtime::Dynamic(text), QvG::log->styles->warning, true,
                       QvSourcePos("quorvane/QvG", line, "quorvane.QvG", method));
}

// Negates as unsigned, since negating the lowest int directly would overflow. -5 gives 5, while
// the lowest int comes back unchanged, having no positive twin.
int absInt(int value) { return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }

}  // namespace

kit::display::Stage* QvG::get_stage() { return kit::Lib::current ? kit::Lib::current->get_stage() : nullptr; }

std::shared_ptr<QvState> QvG::get_state() { return game ? game->_state : nullptr; }

// Ties the engine to a new game object and makes what programStart could not. The sizes and the
// render method are settled first, then the scale mode measures the stage, and the input managers
// join inputs as they are made. newGame must not be null, as its input container is read.
void QvG::init(QvGame* newGame, int newWidth, int newHeight) {
    width = absInt(newWidth);
    // Not owned here until the object is on the stage; see QvGame::create.
    game = std::shared_ptr<QvGame>(std::shared_ptr<QvGame>(), newGame);
    height = absInt(newHeight);
    initRenderMethod();
    bitmap->get_maxTextureSize();
    initialHeight = height;
    initialWidth = width;
    kit::display::Stage* stage = get_stage();
    scaleMode->onMeasure(stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0);
    keys = inputs->addInput(std::make_shared<input::keyboard::QvKeyboard>());
    set_mouse(inputs->addInput(std::make_shared<input::mouse::QvMouse>(newGame->_inputContainer)));
    // The controller manager needs the platform's controller layer, which the application brings.
    if (platform::app::Application::current())
        gamepads = inputs->addInput(std::make_shared<input::gamepad::QvGamepadManager>());
    initSave();
    // The system screens (sound tray, focus-lost screen, splash) draw in the engine's own fonts.
    system::QvAssets::registerEmbeddedFonts();
    plugins = std::make_shared<system::frontEnds::PluginFrontEnd>();
    vcr = std::make_shared<system::frontEnds::VCRFrontEnd>();
    sound = std::make_shared<system::frontEnds::SoundFrontEnd>();
    // Registered once the managers' own statics are made, so it runs before they are torn down.
    static const bool releaseAtExit = std::atexit(releaseEngine) == 0;
    (void)releaseAtExit;
}

// Tile drawing needs an OpenGL type of window context; any other type, or no stage or window at
// all, falls back to blitting.
void QvG::initRenderMethod() {
    std::optional<std::string> type;
    if (kit::display::Stage* stage = get_stage()) {
        if (kit::display::Window* window = stage->get_window()) type = window->get_context().type;
    }
    const bool tiles = type && (*type == "opengl" || *type == "opengles" || *type == "webgl");
    renderMethod = tiles ? QvRenderMethod::DRAW_TILES : QvRenderMethod::BLITTING;
    renderBlit = renderMethod == QvRenderMethod::BLITTING;
    renderTile = renderMethod == QvRenderMethod::DRAW_TILES;
    QvObject::defaultPixelPerfectPosition = renderBlit;
}

// Puts settings back to the values programStart gave them, so the two lists have to be changed
// together. The world bounds differ, as they are built from the game's size here.
void QvG::reset() {
    random->resetInitialSeed();
    bitmap->reset();
    inputs->reset();
    if (sound) sound->destroy(true);
    autoPause = true;
    fixedTimestep = true;
    maxElapsed = 0.1;
    timeScale = 1;
    animationTimeScale = 1;
    elapsed = 0;
    worldDivisions = 6;
    // Ten units of room on each side: a 640 by 480 game gives -10, -10 to 650, 490.
    worldBounds->set(-10, -10, width + 20, height + 20);
}

// Asks the current state to play its outro, and only when that reports completion does the next
// state go to the game. Without a current state nothing happens.
void QvG::switchState(const util::typeLimit::NextState& nextState) {
    std::shared_ptr<QvState> current = get_state();
    if (!current) return;
    // The state may keep this callback, and a shared pointer in it would then keep the state alive
    // through itself.
    std::weak_ptr<QvState> weakCurrent = current;
    current->startOutro(QvState::Completion([weakCurrent, nextState] {
        std::shared_ptr<QvState> outgoing = weakCurrent.lock();
        // Completion can come late; if the game has moved on to another state by then, the request
        // is dropped with a warning.
        if (game && outgoing && game->_state == outgoing) {
            game->_nextState = nextState;
        } else {
            warnOnce("`onOutroComplete` was called after the state was switched. This will be ignored", 387,
                     "switchState");
        }
    }));
}

void QvG::switchState(std::shared_ptr<QvState> state) {
    switchState(util::typeLimit::NextState(std::move(state)));
}

void QvG::switchState(const util::typeLimit::StateMaker& maker) {
    switchState(util::typeLimit::NextState(maker));
}

void QvG::switchState(const runtime::Class* stateClass) {
    switchState(util::typeLimit::NextState(stateClass));
}

void QvG::resetState() {
    std::shared_ptr<QvState> current = get_state();
    if (!current) return;
    switchState(util::typeLimit::NextState::fromMaker(current->_constructor));
}

// Only raises a flag for the game to act on; nothing is torn down during this call.
void QvG::resetGame() {
    if (game) game->_resetGame = true;
}

void QvG::resizeGame(int newWidth, int newHeight) { scaleMode->onMeasure(newWidth, newHeight); }

void QvG::resizeWindow(int newWidth, int newHeight) {
    kit::display::Application* application = kit::Lib::get_application();
    if (!application) return;
    if (std::shared_ptr<kit::display::Window> window = application->get_window()) window->resize(newWidth, newHeight);
}

// Inserting at the input container's own index pushes that container up by one, so the child is
// drawn under it. A modifier moves the spot, up to the child count: container at 2, modifier 10
// and 5 children give index 5. The game must exist already.
std::shared_ptr<kit::display::DisplayObject> QvG::addChildBelowMouse(
    const std::shared_ptr<kit::display::DisplayObject>& child, int indexModifier) {
    int index = game->getChildIndex(game->_inputContainer);
    index = math::QvMath::maxAdd(index, indexModifier, game->get_numChildren());
    game->addChildAt(child, index);
    return child;
}

std::shared_ptr<kit::display::DisplayObject> QvG::removeChild(
    const std::shared_ptr<kit::display::DisplayObject>& child) {
    if (game && child && game->contains(child)) game->removeChild(child);
    return child;
}

void QvG::openURL(std::string url, const std::optional<std::string>& target) {
    // "^.\w+?:/*": any first character but a line break, word characters, then a colon.
    std::size_t i = 1;
    auto word = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    while (i < url.size() && word(url[i])) ++i;
    const bool scheme = !url.empty() && url[0] != '\n' && i > 1 && i < url.size() && url[i] == ':';
    if (!scheme) url = "https://" + url;
    // The kit runs the desktop's opener directly with the address as its one argument.
    kit::Lib::getURL(kit::net::URLRequest(url), target.value_or("_blank"));
}

bool QvG::get_fullscreen() {
    kit::display::Stage* stage = get_stage();
    if (!stage) return false;
    using kit::display::StageDisplayState;
    return stage->get_displayState() == StageDisplayState::FULL_SCREEN ||
           stage->get_displayState() == StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

bool QvG::set_fullscreen(bool value) {
    if (kit::display::Stage* stage = get_stage()) {
        stage->set_displayState(value ? kit::display::StageDisplayState::FULL_SCREEN
                                      : kit::display::StageDisplayState::NORMAL);
    }
    return value;
}

std::shared_ptr<system::scaleModes::BaseScaleMode> QvG::set_scaleMode(
    const std::shared_ptr<system::scaleModes::BaseScaleMode>& value) {
    scaleMode = value;
    // An existing game has to lay itself out again under the new mode; before init the mode is
    // just stored.
    if (game) game->onResize();
    return value;
}

// The first mouse is added to inputs; a later one takes the current one's place there. If inputs
// does not make the exchange, the old mouse stays and is returned.
std::shared_ptr<input::mouse::QvMouse> QvG::set_mouse(const std::shared_ptr<input::mouse::QvMouse>& newMouse) {
    if (!mouse) {
        mouse = inputs->addUniqueType(newMouse);
        return mouse;
    }
    if (std::shared_ptr<input::mouse::QvMouse> replaced = inputs->replace(mouse, newMouse, true)) {
        mouse = replaced;
        return newMouse;
    }
    return mouse;
}

int QvG::set_updateFramerate(int value) {
    if (value < drawFramerate) {
        warnOnce("QvG.framerate: the game's framerate shouldn't be smaller than the flash framerate,"
                 " since it can stop your game from updating.",
                 689, "set_updateFramerate");
    }
    updateFramerate = value;
    if (game) {
        // A rate of 0 makes the step infinite: frames are drawn and no update step runs.
        game->_stepMS = value != 0 ? std::abs(1000.0 / value) : std::numeric_limits<double>::infinity();
        game->_stepSeconds = game->_stepMS / 1000;
        // The cap is kept at one step or more, or the accumulated time could not reach a full
        // step: a rate of 10 raises a cap of 32.33 to 100.
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return value;
}

int QvG::set_drawFramerate(int value) {
    if (updateFramerate < value) {
        warnOnce("QvG.drawFramerate: the update framerate shouldn't be smaller than the draw framerate,"
                 " since it can stop your game from updating.",
                 705, "set_drawFramerate");
    }
    drawFramerate = absInt(value);
    if (game) {
        if (kit::display::Stage* stage = game->get_stage()) stage->set_frameRate(drawFramerate);
        // A draw rate of 0 gives an unbounded cap rather than a division by zero.
        const double cap = drawFramerate != 0 ? 2000.0 / drawFramerate - 1 : std::numeric_limits<double>::infinity();
        // The cap is two draw frames less 1 ms, so a rate of 60 gives 32.33. An update step longer
        // than that wins.
        game->_maxAccumulation = std::max(game->_stepMS, cap);
    }
    return value;
}

namespace {

// Made after every static above, so torn down before them.
struct ProgramEnd {
    // After init the exit handler, registered later, runs first, and this call then finds the
    // members already empty. If init never ran, this is the only release.
    ~ProgramEnd() { releaseEngine(); }
} programEnd;

}  // namespace

}  // namespace quorvane
