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
    using NextState = util::typeLimit::NextState;
    using InitialState = util::typeLimit::InitialState;
    using FilterList = kit::display::DisplayObject::FilterList;

    /// A width or height of 0 takes the stage's current size.
    explicit QvGame(int gameWidth = 0, int gameHeight = 0,
                    std::optional<InitialState> initialState = std::nullopt, int updateFramerate = 60,
                    int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);
    ~QvGame() override;

    /// Stage set-up, game reset, the first state, then the frame and resize listeners. Runs on
    /// "addedToStage"; does nothing while the object is on no stage. An override calls it first.
    virtual void create(kit::events::Event& event);

    void onEnterFrame(kit::events::Event& event);
    void step();
    void update();
    void updateElapsed();
    void updateInput();
    void draw();
    int getTicks();
    void handleReplayRequests() {}

    void switchState();
    void resetGame();
    void gameStart();

    void onFocusLost(kit::events::Event& event);
    void onFocus(kit::events::Event& event);
    void onResize(kit::events::Event* event = nullptr);
    void resizeGame(int width, int height);
    /// Takes effect at the end of the next update step.
    void setFilters(std::optional<FilterList> filters) { _filters = std::move(filters); }

    /// Milliseconds from any fixed origin; replaceable (tests script it).
    runtime::Callback<int()> getTimer;

    int focusLostFramerate = 10;
    std::shared_ptr<system::ui::QvSoundTray> soundTray;
    int ticks = 0;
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
