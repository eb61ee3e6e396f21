#include "quorvane/QvG.h"

#include <utility>

#include "platform/app/Application.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvQuadTree.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/util/QvSave.h"

namespace quorvane {

// Program-start values, in the order the engine sets them up.
bool QvG::autoPause = true;
bool QvG::fixedTimestep = true;
int QvG::worldDivisions = 6;
double QvG::timeScale = 1;
double QvG::animationTimeScale = 1;
std::shared_ptr<system::QvVersion> QvG::VERSION = std::make_shared<system::Version__quorvane>();
double QvG::elapsed = 0;
double QvG::maxElapsed = 0.1;
std::shared_ptr<util::QvSave> QvG::save = std::make_shared<util::QvSave>();
std::shared_ptr<math::QvRandom> QvG::random = std::make_shared<math::QvRandom>();
std::shared_ptr<system::frontEnds::LogFrontEnd> QvG::log = std::make_shared<system::frontEnds::LogFrontEnd>();
std::shared_ptr<system::frontEnds::DebuggerFrontEnd> QvG::debugger =
    std::make_shared<system::frontEnds::DebuggerFrontEnd>();
int QvG::initialWidth = 0;
int QvG::initialHeight = 0;
std::shared_ptr<system::frontEnds::SignalFrontEnd> QvG::signals =
    std::make_shared<system::frontEnds::SignalFrontEnd>();
std::shared_ptr<system::frontEnds::AssetFrontEnd> QvG::assets = std::make_shared<system::frontEnds::AssetFrontEnd>();
std::shared_ptr<system::frontEnds::BitmapFrontEnd> QvG::bitmap =
    std::make_shared<system::frontEnds::BitmapFrontEnd>();
bool QvG::renderTile = true;
bool QvG::renderBlit = false;
std::shared_ptr<system::scaleModes::BaseScaleMode> QvG::scaleMode =
    std::make_shared<system::scaleModes::BaseScaleMode>();
std::shared_ptr<system::frontEnds::CameraFrontEnd> QvG::cameras =
    std::make_shared<system::frontEnds::CameraFrontEnd>();
std::shared_ptr<QvGame> QvG::game;

// Set by init and the engine as it runs.
int QvG::width = 0;
int QvG::height = 0;
int QvG::updateFramerate = 0;
int QvG::drawFramerate = 0;
std::shared_ptr<QvCamera> QvG::camera;
std::shared_ptr<input::gamepad::QvGamepadManager> QvG::gamepads;
std::shared_ptr<input::keyboard::QvKeyboard> QvG::keys;
std::shared_ptr<input::mouse::QvMouse> QvG::mouse;
std::vector<std::shared_ptr<input::QvSwipe>> QvG::swipes;
std::shared_ptr<system::frontEnds::SoundFrontEnd> QvG::sound;

void QvG::initSave() {
    if (save->get_isBound()) return;
    const platform::app::Application* app = platform::app::Application::current();
    const std::string file = app ? app->meta.get("file").value_or("") : std::string();
    save->bind(util::QvSave::validate(file));
    if (save->isEmpty()) save->mergeDataFrom("quorvane", std::nullopt, false, false);
}

// The collision area as a reset with no game size leaves it.
math::QvRect* QvG::worldBounds = math::QvRect::get(-10, -10, 20, 20);
std::shared_ptr<QvState> QvG::state;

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

bool QvG::overlap(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2, const NotifyCallback& notifyCallback,
                  const ProcessCallback& processCallback) {
    if (!objectOrGroup1) objectOrGroup1 = state.get();
    if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
    QuadTreeRun run;
    run.tree->load(objectOrGroup1, objectOrGroup2, notifyCallback, processCallback);
    return run.tree->execute();
}

bool QvG::collide(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2, const NotifyCallback& notifyCallback) {
    return overlap(objectOrGroup1, objectOrGroup2, notifyCallback, QvObject::separate);
}

namespace {

// Made after the point and rectangle pools (the statics above take from them), so torn down before
// them: cameras still held at exit give their pooled points back while the pools exist.
struct CameraExitGuard {
    ~CameraExitGuard() {
        QvG::camera = nullptr;
        QvCamera::_defaultCameras = nullptr;
        if (QvG::cameras) {
            QvG::cameras->list.clear();
            QvG::cameras->defaults->clear();
        }
    }
} cameraExitGuard;

}  // namespace

}  // namespace quorvane
