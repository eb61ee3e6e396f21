#include "GameDriver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "ApplicationMain.h"
#include "GameState.h"
#include "InitState.h"
#include "InputManager.h"
#include "ManifestResources.h"
#include "game/Fonts.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/state/GameStateStack.h"
#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/FrameCapture.h"
#include "kit/events/Event.h"
#include "kit/utils/Assets.h"
#include "platform/ui/Window.h"
#include "platform/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/support/EngineReset.h"

namespace game::testbed {

using quorvane::QvG;

GameDriver::GameDriver(const std::function<void(GameDriver&)>& prepare) {
    char pattern[] = "/tmp/qvwalk-XXXXXX";
    root_ = mkdtemp(pattern);
    if (const char* xdg = getenv("XDG_DATA_HOME")) oldXdg_ = xdg;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    // The game binds the slot only when nothing earlier left it bound elsewhere.
    if (QvG::save) QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    tile_ = QvG::renderTile, blit_ = QvG::renderBlit;
    pixelPerfect_ = quorvane::QvObject::defaultPixelPerfectPosition;
    InputManager::usingGamepad = false;
    // As a player's build runs: the log's debugging echo would add its lines to the standard error
    // the tests read.
    echo_ = QvG::log->echo;
    QvG::log->echo = false;
    InputManager::prevStickX = InputManager::prevStickY = 0;

    // What ApplicationMain::create does before the loop, without the loop and the preloader: the
    // tests step frames themselves and the asset library loads on first use.
    app = std::make_unique<kit::display::Application>();
    ManifestResources::init(runtime::Dynamic());
    ApplicationMain::writeSettings(app->meta);
    if (prepare) prepare(*this);
    window = app->createWindow(ApplicationMain::windowAttributes(runtime::Dynamic()));
    // A test sees the game only through readFrame, which draws the stage itself: drawing every
    // frame into the window as well was half of what the game's tests cost. A test of the drawing
    // thread or of the display going draws as the program does (drawsLikeThePlayer).
    window->__drawsFrames = false;
    gputest::pinGraphicsDriver();

    game = std::make_shared<InitState>();
    // Milliseconds just past `steps_` whole update steps, so every frame runs exactly one step.
    game->getTimer = runtime::Callback<int()>(
        [this] { return steps_ == 0 ? 0 : static_cast<int>(std::floor(steps_ * 1000.0 / 60.0)) + 1; });
    app->get_current()->addChild(game);
    // The engine drops owed time beyond two draw periods; the script owes it exactly what it wants.
    game->_maxAccumulation = 1e9;
}

GameDriver::~GameDriver() {
    using quorvane::QvCamera;
    // Every sound lets go of its channel while the audio service that made it is still there.
    if (QvG::sound) {
        if (QvG::sound->music) quorvane::tweens::QvTween::cancelTweensOf(runtime::Dynamic(QvG::sound->music));
        QvG::sound->destroy(true);
    }
    if (game) app->get_current()->removeChild(game);
    if (QvG::game) QvG::game->setFilters(std::nullopt);
    QvG::game = nullptr;
    QvG::state = nullptr;
    game = nullptr;
    tests::releaseGameGlobals();
    QvG::renderTile = tile_, QvG::renderBlit = blit_;
    QvG::log->echo = echo_;
    quorvane::QvObject::defaultPixelPerfectPosition = pixelPerfect_;
    // The game object leaves the bitmap cache listening to asset library changes for good.
    kit::utils::Assets::removeEventListener(
        kit::events::Event::CHANGE,
        kit::events::Listener::bind(QvG::bitmap.get(),
                                    &quorvane::system::frontEnds::BitmapFrontEnd::onAssetsReload));
    QvG::bitmap->reset();
    // The graphics let go of their bitmaps, the asset cache's among them, and the fonts' sheets went
    // with them: the next game reads its pictures and fonts again, as a new run would.
    kit::utils::Assets::cache.clear();
    Fonts::_glasstown = nullptr;
    Fonts::_glasstownBold = nullptr;
    QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    platform::utils::Assets::libraryPaths.erase("default");
    window.reset();
    app.reset();
    if (oldXdg_)
        setenv("XDG_DATA_HOME", oldXdg_->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    if (atEnd) atEnd();
}

void GameDriver::drawsLikeThePlayer() { window->__drawsFrames = true; }

void GameDriver::frame(int steps) {
    steps_ += steps > 0 ? steps : std::max(1, stride);
    app->step();
    if (afterFrame) afterFrame();
}

std::string GameDriver::saveFile() { return quorvane::util::QvSharedObject::getPath("", "Pawrindle"); }

void GameDriver::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

bool GameDriver::runUntil(const std::function<bool()>& test, double seconds) {
    const int last = steps_ + static_cast<int>(std::ceil(seconds * 60));
    while (!test()) {
        if (steps_ >= last) return false;
        frame();
    }
    return true;
}

void GameDriver::pushKey(SDL_Keycode key, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window->get_platformWindow().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void GameDriver::keyDown(SDL_Keycode key) { pushKey(key, true); }
void GameDriver::keyRepeat(SDL_Keycode key) { pushKey(key, true, true); }
void GameDriver::keyUp(SDL_Keycode key) { pushKey(key, false); }

void GameDriver::tap(SDL_Keycode key) {
    keyDown(key);
    frame();
    keyUp(key);
    frame();
}

quorvane::QvState* GameDriver::state() const { return QvG::state.get(); }

World* GameDriver::world() const {
    auto* play = dynamic_cast<GameState*>(state());
    return play ? play->world.get() : nullptr;
}

std::string GameDriver::mode() const {
    World* w = world();
    if (!w || !w->stack) return "";
    const auto top = w->stack->current();
    return top ? std::string(top->getClass().name()) : std::string("(no mode)");
}

namespace {

void collectTexts(quorvane::QvBasic* basic, std::vector<std::string>& out) {
    if (!basic || !basic->exists || !basic->visible) return;
    if (auto* text = dynamic_cast<quorvane::text::QvBitmapText*>(basic)) {
        if (text->text && !text->text->empty()) out.push_back(*text->text);
        return;
    }
    if (auto* group = quorvane::group::QvTypedGroupBase::resolveGroup(basic))
        for (int i = 0; i < group->length; ++i) collectTexts(group->memberAt(i), out);
}

}  // namespace

std::vector<std::string> GameDriver::textsOnScreen() const {
    std::vector<std::string> out;
    collectTexts(state(), out);
    return out;
}

std::string GameDriver::describe() const {
    std::ostringstream out;
    out << "at " << seconds() << " s: ";
    quorvane::QvState* s = state();
    if (!s) {
        out << "no screen";
        return out.str();
    }
    out << "screen " << s->getClass().name();
    if (World* w = world()) {
        out << ", mode " << mode();
        if (w->player) {
            const double x = w->player->x, y = w->player->y;
            out << ", cat (" << x << ", " << y << ") in tile (" << std::floor(x / 8) << ", "
                << std::floor(y / 8) << ")" << (w->player->frozen ? " frozen" : "");
            std::shared_ptr<location::Location> nearest;
            double best = std::numeric_limits<double>::infinity();
            for (const auto& [id, place] : w->locationManager->locations) {
                const double d = std::hypot(place->x - x, place->y - y);
                if (d < best) best = d, nearest = place;
            }
            if (nearest) out << ", nearest place " << nearest->id << " at " << std::round(best) << " px";
        }
    }
    out << "; on screen:";
    for (const std::string& text : textsOnScreen()) out << " [" << text << "]";
    return out.str();
}

std::shared_ptr<kit::display::BitmapData> GameDriver::readFrame() { return window->readPixels(); }

void GameDriver::shot(const std::string& name) {
    const char* folder = ::getenv("PAWRINDLE_SHOTS");
    if (!folder || !*folder) return;
    const auto frame = readFrame();
    if (!frame ||
        !kit::display::opengl::FrameCapture::writePNG(*frame, std::string(folder) + "/" + name + ".png"))
        ADD_FAILURE() << "could not write the picture " << name << " into " << folder;
}

}  // namespace game::testbed
