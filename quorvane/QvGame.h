#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/display/Sprite.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Callback.h"

namespace kit::events {
class Event;
}

namespace quorvane {

class QvState;
namespace system::ui {
class QvSoundTray;
class QvFocusLostScreen;
}  // namespace system::ui

/// The game object: the display container on the stage that owns the current state and drives the
/// main loop. Every host frame it measures the time, runs as many fixed update steps as the time
/// owed allows and draws once. It switches states and resets the game only at fixed points of the
/// loop, pauses on focus loss and fits the picture to the window. Made once per process; its
/// constructor initialises QvG with it.
class QvGame : public kit::display::Sprite {
public:
    /// What a state switch takes: a ready state, a state class or a maker.
    using NextState = util::typeLimit::NextState;
    /// What the constructor takes as the first state: a state class or a maker.
    using InitialState = util::typeLimit::InitialState;
    /// Display filters, as setFilters takes them.
    using FilterList = kit::display::DisplayObject::FilterList;

    /// A width or height of 0 takes the stage's current size.
    explicit QvGame(int gameWidth = 0, int gameHeight = 0,
                    std::optional<InitialState> initialState = std::nullopt, int updateFramerate = 60,
                    int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);
    ~QvGame() override;

    /// Stage set-up, game reset, the first state, then the frame and resize listeners. Runs on
    /// "addedToStage"; does nothing while the object is on no stage. An override calls it first.
    virtual void create(kit::events::Event& event);

    /// One host frame: samples ticks, then (unless paused by focus loss or the replay controls) runs
    /// every fixed step the owed time allows, capped, or one step on a variable time step; then draws.
    void onEnterFrame(kit::events::Event& event);
    /// A pending game reset, then one update step when the current state is active and exists.
    void step();
    /// One update step: a pending state switch, QvG::elapsed, the input managers, then between
    /// preUpdate and postUpdate the sounds, plugins, state and cameras; last the step's swipes are
    /// destroyed and the filters applied. Nothing unless the current state is active and exists.
    void update();
    /// Sets QvG::elapsed for the coming step: one step scaled by timeScale on a fixed time step, else the
    /// frame's time scaled and capped at maxElapsed.
    void updateElapsed();
    /// update of every input manager, in the order they were added (keyboard, mouse, controllers).
    void updateInput();
    /// One picture of the current state, with the plugins drawn below it (or above, drawOnTop), between
    /// preDraw and postDraw. Nothing unless the state is visible and exists.
    void draw();
    /// Milliseconds since create, at the moment of the call (ticks is the frame's sample).
    int getTicks();
    /// Does nothing: no replay is recorded or played back from the loop.
    void handleReplayRequests() {}

    /// Replaces the current state by the pending one (_nextState, which must be set): resets cameras
    /// and inputs, destroys the sounds and the old state and clears the bitmap cache, then makes the
    /// new one and runs its create. The first switch after a start or reset fires the game-start signals.
    void switchState();
    /// Resets the engine (QvG::reset) and makes the first state pending: the intro splash the first time
    /// unless skipped, the initial state afterwards. Run at the start of the next step when requested.
    void resetGame();
    /// Fires postGameStart once the first state after a start or reset has been created.
    void gameStart();

    /// The window lost the focus: tells the state; while QvG::autoPause is set, also shows the overlay,
    /// drops the frame rate to focusLostFramerate, pauses the loop, the sounds and the inputs.
    void onFocusLost(kit::events::Event& event);
    /// The window has the focus again: undoes onFocusLost, the draw frame rate back.
    void onFocus(kit::events::Event& event);
    /// The stage changed size: resizeGame with its new size; nothing while the object is on no stage.
    void onResize(kit::events::Event* event = nullptr);
    /// Fits the game to a window of that size (in window pixels): the scale mode, the state, the
    /// cameras, the gameResized signal, the overlay and the sound tray.
    void resizeGame(int width, int height);
    /// Takes effect at the end of the next update step.
    void setFilters(std::optional<FilterList> filters) { _filters = std::move(filters); }

    /// Milliseconds from any fixed origin; replaceable (tests script it).
    runtime::Callback<int()> getTimer;

    /// The stage's frame rate while the window is out of focus and QvG::autoPause is set.
    int focusLostFramerate = 10;
    /// The volume display, made in create (null before); updated every frame while active.
    std::shared_ptr<system::ui::QvSoundTray> soundTray;
    /// Milliseconds since create, sampled once at the start of each host frame, so every step of a
    /// frame sees the same value; the engine's clock for input times.
    int ticks = 0;
    /// Whether the filters of setFilters are applied; false applies none, whatever was set.
    bool filtersEnabled = true;
    bool _gameJustStarted = false;
    NextState _initialState;
    std::shared_ptr<QvState> _state;
    int _total = 0;
    int _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    bool _lostFocus = false;
    std::optional<FilterList> _filters;
    std::shared_ptr<system::ui::QvFocusLostScreen> _focusLostScreen;
    std::shared_ptr<kit::display::Sprite> _inputContainer;
    /// Makers of the tray and the overlay; a subclass may replace them before create runs.
    std::function<std::shared_ptr<system::ui::QvSoundTray>()> _customSoundTray;
    std::function<std::shared_ptr<system::ui::QvFocusLostScreen>()> _customFocusLostScreen;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    std::optional<NextState> _nextState;
    bool _resetGame = false;

private:
    void onAddedToStage(kit::events::Event& event) { create(event); }
    void setState(std::shared_ptr<QvState> state);
};

}  // namespace quorvane
