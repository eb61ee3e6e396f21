/*
 * Drives the game from the stage's frame event: elapsed time becomes update steps, then one draw.
 * Set-up runs once the object is on the stage, and it makes the first state before the frame
 * listener is attached. State switches and resets are not done on the spot: a request waits in
 * _nextState or _resetGame until a step picks it up, so a state is not destroyed halfway through
 * its own update. The current state is held both here and in QvG::state, which setState keeps
 * equal. Focus and resize events arrive separately from the frame and act on the same state,
 * cameras and overlay.
 */
#include "quorvane/QvGame.h"

#include <algorithm>
#include <cmath>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvIntroSplash.h"
#include "quorvane/QvState.h"
#include "quorvane/graphics/tile/QvDrawBaseItem.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/frontEnds/VCRFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/system/ui/QvFocusLostScreen.h"
#include "quorvane/system/ui/QvSoundTray.h"
#include "runtime/Error.h"

namespace quorvane {

using kit::events::Event;
using kit::events::Listener;
using util::typeLimit::InitialState;
using util::typeLimit::NextState;

QvGame::QvGame(int gameWidth, int gameHeight, std::optional<InitialState> initialState, int updateFramerate,
               int drawFramerate, bool skipSplash, bool startFullscreen)
    : getTimer([] { return kit::Lib::getTimer(); }),
      _customSoundTray([] { return std::make_shared<system::ui::QvSoundTray>(); }),
      _customFocusLostScreen([] { return std::make_shared<system::ui::QvFocusLostScreen>(); }) {
    _startFullscreen = startFullscreen;
    _inputContainer = std::make_shared<kit::display::Sprite>();
    kit::display::Stage* stage = QvG::get_stage();
    if (gameWidth == 0) gameWidth = stage ? stage->get_stageWidth() : 0;
    if (gameHeight == 0) gameHeight = stage ? stage->get_stageHeight() : 0;
    // init registers the game object in QvG, so it comes before the frame rate setters and
    // anything else that may look the game up there.
    QvG::init(this, gameWidth, gameHeight);
    QvG::set_updateFramerate(updateFramerate);
    QvG::set_drawFramerate(drawFramerate);
    // Starting with one full step owed lets the very first frame update before it draws, as long
    // as _maxAccumulation is not below one step.
    _accumulator = _stepMS;
    _skipSplash = skipSplash;
    if (initialState) {
        _initialState = InitialState::toNextState(*initialState);
    } else {
        _initialState =
            NextState::fromMaker(util::typeLimit::StateMaker([] { return std::make_shared<QvState>(); }));
    }
    addEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &QvGame::onAddedToStage));
}

QvGame::~QvGame() {
    // Clears the global pointer only while it still names this object, so destroying any other
    // game object leaves it alone.
    if (QvG::game.get() == this) QvG::game = nullptr;
}

void QvGame::setState(std::shared_ptr<QvState> state) {
    _state = std::move(state);
    QvG::state = _state;
}

void QvGame::create(Event&) {
    kit::display::Stage* stage = get_stage();
    if (!stage) return;
    // Removed at once so that taking the object off the stage and adding it again does not repeat
    // the set-up.
    removeEventListener(Event::ADDED_TO_STAGE, Listener::bind(this, &QvGame::onAddedToStage));
    // On the stage the object is held by its parent: the access point may own it from now on.
    if (QvG::game.get() == this) QvG::game = std::static_pointer_cast<QvGame>(shared_from_this());

    _startTime = getTimer();
    _total = getTimer() - _startTime;
    QvG::set_fullscreen(_startFullscreen);
    stage->set_scaleMode(kit::display::StageScaleMode::NO_SCALE);
    stage->set_align(kit::display::StageAlign::TOP_LEFT);
    stage->set_frameRate(QvG::drawFramerate);
    addChild(_inputContainer);
    soundTray = _customSoundTray();
    addChild(soundTray);
    _focusLostScreen = _customFocusLostScreen();
    addChild(_focusLostScreen);
    stage->get_nativeWindow()->addEventListener(Event::DEACTIVATE,
                                                Listener::bind(this, &QvGame::onFocusLost));
    stage->get_nativeWindow()->addEventListener(Event::ACTIVATE, Listener::bind(this, &QvGame::onFocus));

    // resetGame must come first: it fills _nextState, which switchState dereferences without a
    // check.
    resetGame();
    switchState();

    if (QvG::updateFramerate < QvG::drawFramerate) {
        QvG::log->advanced(
            runtime::Dynamic(std::string("QvG.updateFramerate: The update framerate shouldn't be smaller") +
                             " than the draw framerate, since it can slow down your game."),
            QvG::log->styles->warning, true,
            system::debug::log::QvSourcePos("quorvane/QvGame", 343, "quorvane.QvGame", "create"));
    }
    stage->addEventListener(Event::ENTER_FRAME, Listener::bind(this, &QvGame::onEnterFrame));
    stage->addEventListener(Event::RESIZE, Listener([this](Event& event) { onResize(&event); }));
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
    kit::utils::Assets::addEventListener(
        Event::CHANGE, Listener::bind(QvG::bitmap.get(), &system::frontEnds::BitmapFrontEnd::onAssetsReload));
}

void QvGame::onEnterFrame(Event&) {
    const int t = getTimer() - _startTime;
    ticks = t;
    _elapsedMS = t - _total;
    // The total moves on even in frames that return early below, so time spent paused is never
    // owed to the update loop afterwards.
    _total = t;

    if (soundTray && soundTray->active) soundTray->update(static_cast<int>(_elapsedMS));
    if (_lostFocus && QvG::autoPause) return;
    // While paused, a frame passes only for a requested single step, which is used up here, or for
    // a pending state, so that a switch still goes through.
    if (QvG::vcr && QvG::vcr->paused) {
        if (QvG::vcr->stepRequested) {
            QvG::vcr->stepRequested = false;
        } else if (!_nextState) {
            return;
        }
    }
    if (QvG::fixedTimestep) {
        // Time left over carries into the next frame. With a step of 20 ms, 5 ms left over and a
        // frame of 47 ms, 52 ms are owed: two steps run and 12 ms remain. The cap limits how many
        // steps one slow frame can cause, and the time beyond it is dropped.
        _accumulator = std::min(_maxAccumulation, _accumulator + _elapsedMS);
        // An infinite step (an update rate of 0) never comes due.
        while (std::isfinite(_stepMS) && _accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

void QvGame::step() {
    if (_resetGame) {
        // Only makes the first state pending; the update below performs the switch within this
        // same step, provided the current state is active and exists.
        resetGame();
        _resetGame = false;
    }
    if (_state && _state->active && _state->exists) update();
}

void QvGame::update() {
    if (!_state || !_state->active || !_state->exists) return;
    // Switching before anything else means the new state gets its first update in this very step,
    // and the old one gets none.
    if (_nextState) switchState();
    updateElapsed();
    updateInput();
    QvG::signals->preUpdate->dispatch();
    if (QvG::sound) QvG::sound->update(QvG::elapsed);
    if (QvG::plugins) QvG::plugins->update(QvG::elapsed);
    if (_state) _state->tryUpdate(QvG::elapsed);
    QvG::cameras->update(QvG::elapsed);
    QvG::signals->postUpdate->dispatch();

    // The count is taken up front, so the loop ends even if destroying a swipe adds another. Each
    // swipe leaves the list before it is destroyed.
    for (std::size_t i = QvG::swipes.size(); i > 0 && !QvG::swipes.empty(); --i) {
        std::shared_ptr<input::QvSwipe> swipe = QvG::swipes.back();
        QvG::swipes.pop_back();
        if (swipe) swipe->destroy();
    }
    set_filters(filtersEnabled ? _filters : std::nullopt);
}

void QvGame::updateElapsed() {
    if (QvG::fixedTimestep) {
        QvG::elapsed = QvG::timeScale * _stepSeconds;
    } else {
        // Both sides carry the time scale, so the cap applies to unscaled time. With timeScale
        // 0.5, maxElapsed 0.1 and a 250 ms frame, the result is min(0.05, 0.125) = 0.05 seconds.
        QvG::elapsed = std::min(QvG::timeScale * QvG::maxElapsed, QvG::timeScale * _elapsedMS / 1000);
    }
}

void QvGame::updateInput() { QvG::inputs->update(); }

namespace {

// Stage pixels per game pixel while the screen is scaled by a whole number and every camera drawn
// shows the world at a whole zoom, upright: the kit may then draw the game at its own size (it
// checks each draw itself, so a sprite off the grid only costs that frame the full-size drawing).
int pictureScale() {
    if (!QvG::renderTile || !QvG::scaleMode || !QvG::cameras) return 1;
    const double sx = QvG::scaleMode->scale->x, sy = QvG::scaleMode->scale->y;
    // Written as !(sx >= 2) so that NaN is rejected too. A scale of 3 by 3 passes, while 2.5 by
    // 2.5 or 3 by 2 gives 1.
    if (sx != sy || !(sx >= 2) || sx > 64 || sx != std::floor(sx)) return 1;
    for (const auto& camera : QvG::cameras->list) {
        if (!camera || !camera->exists || !camera->visible) continue;
        if (camera->angle != 0 || camera->scaleX != camera->scaleY || !(camera->scaleX >= 1) ||
            camera->scaleX != std::floor(camera->scaleX))
            return 1;
    }
    return static_cast<int>(sx);
}

}  // namespace

void QvGame::draw() {
    if (!_state || !_state->visible || !_state->exists) return;
    QvG::signals->preDraw->dispatch();
    if (QvG::renderTile) graphics::tile::QvDrawBaseItem::drawCalls = 0;
    // Drawing by the state and plugins has to happen between lock and unlock; with the tile
    // method, render follows once both have drawn.
    QvG::cameras->lock();
    const bool onTop = QvG::plugins && QvG::plugins->drawOnTop;
    if (onTop) {
        _state->draw();
        QvG::plugins->draw();
    } else {
        if (QvG::plugins) QvG::plugins->draw();
        _state->draw();
    }
    if (QvG::renderTile) QvG::cameras->render();
    QvG::cameras->unlock();
    if (kit::display::Stage* shown = get_stage()) shown->__pictureScale = pictureScale();
    QvG::signals->postDraw->dispatch();
}

int QvGame::getTicks() { return getTimer() - _startTime; }

void QvGame::switchState() {
    QvG::cameras->reset();
    QvG::inputs->onStateSwitch();
    if (QvG::sound) QvG::sound->destroy();
    QvG::signals->preStateSwitch->dispatch();
    // The old state is torn down before the cache is cleared, while cached graphics are still
    // there for its destroy.
    if (_state) _state->destroy();
    QvG::bitmap->clearCache();

    // A failing maker must not leave the destroyed state current or the request pending.
    NextState next = *_nextState;
    // Cleared before the new state is made, so a switch requested from its maker or its create
    // stays pending for the next update instead of being wiped.
    _nextState.reset();
    setState(nullptr);
    std::shared_ptr<QvState> made = NextState::createInstance(next);
    if (!made) throw runtime::Error("The next state's maker gave no state");
    // Made current before create runs, so code in create already finds the new state in
    // QvG::state.
    setState(made);
    made->_constructor = NextState::getConstructor(next).toMaker();

    if (_gameJustStarted) QvG::signals->preGameStart->dispatch();
    QvG::signals->preStateCreate->dispatch(made);
    made->create();
    if (_gameJustStarted) gameStart();
    QvG::signals->postStateSwitch->dispatch();
}

void QvGame::resetGame() {
    QvG::signals->preGameReset->dispatch();
    // With the splash skipped, the initial state is marked as the game's start. On the splash path
    // the flag is not set here, so switching to the splash does not itself fire the start signals.
    if (_skipSplash) {
        _gameJustStarted = true;
        _nextState = _initialState;
    } else {
        NextState first = _initialState;
        // The maker captures its own copy of the initial state, which the splash receives as the
        // state to follow it.
        _nextState = NextState::fromMaker(
            util::typeLimit::StateMaker([first] { return std::make_shared<QvIntroSplash>(first); }));
        _skipSplash = true;
    }
    QvG::reset();
    QvG::signals->postGameReset->dispatch();
}

void QvGame::gameStart() {
    QvG::signals->postGameStart->dispatch();
    // Cleared after the dispatch, so listeners of postGameStart still see the flag set.
    _gameJustStarted = false;
}

void QvGame::onFocusLost(Event&) {
    // Set whether or not autoPause is on; the frame loop tests both every frame, so turning
    // autoPause on while unfocused stops updates from the next frame.
    _lostFocus = true;
    QvG::signals->focusLost->dispatch();
    if (_state) _state->onFocusLost();
    if (!QvG::autoPause) return;
    if (_focusLostScreen) _focusLostScreen->set_visible(true);
    if (kit::display::Stage* stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    if (QvG::sound) QvG::sound->onFocusLost();
    QvG::inputs->onFocusLost();
}

void QvGame::onFocus(Event&) {
    _lostFocus = false;
    QvG::signals->focusGained->dispatch();
    if (_state) _state->onFocus();
    if (!QvG::autoPause) return;
    if (_focusLostScreen) _focusLostScreen->set_visible(false);
    // Reads the current draw rate rather than a saved one, so a change to QvG::drawFramerate made
    // while unfocused takes effect here.
    if (kit::display::Stage* stage = get_stage()) stage->set_frameRate(QvG::drawFramerate);
    if (QvG::sound) QvG::sound->onFocus();
    QvG::inputs->onFocus();
}

void QvGame::onResize(Event*) {
    kit::display::Stage* stage = get_stage();
    if (!stage) return;
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void QvGame::resizeGame(int width, int height) {
    // The scale mode measures first, so the state, the cameras and the signal's listeners find it
    // already fitted to the new size.
    QvG::scaleMode->onMeasure(width, height);
    if (_state) _state->onResize(width, height);
    QvG::cameras->resize();
    QvG::signals->gameResized->dispatch(width, height);
    if (_focusLostScreen) _focusLostScreen->draw();
    if (soundTray) soundTray->screenCenter();
}

}  // namespace quorvane
