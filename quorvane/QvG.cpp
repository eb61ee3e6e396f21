#include "quorvane/QvG.h"

#include "platform/app/Application.h"
#include "quorvane/QvCamera.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/QvVersion.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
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

// Set by init and the engine as it runs.
int QvG::width = 0;
int QvG::height = 0;
int QvG::updateFramerate = 0;
int QvG::drawFramerate = 0;
std::shared_ptr<QvCamera> QvG::camera;
std::shared_ptr<input::gamepad::QvGamepadManager> QvG::gamepads;

void QvG::initSave() {
    if (save->get_isBound()) return;
    const platform::app::Application* app = platform::app::Application::current();
    const std::string file = app ? app->meta.get("file").value_or("") : std::string();
    save->bind(util::QvSave::validate(file));
    if (save->isEmpty()) save->mergeDataFrom("quorvane", std::nullopt, false, false);
}

}  // namespace quorvane
