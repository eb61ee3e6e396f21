/*
 * Drives a whole game on a fake stage and clock and checks what it does from start to state
 * switch, step, draw, pause and resize. Signals, states and probes all write to one log, so most
 * checks compare the order or the number of its entries. The fixture hooks the signals before a
 * game exists; start() then builds the game and adds it to the stage, which makes the first state,
 * and frame() moves the clock and delivers one host frame. Much of what the game touches is
 * global, so TearDown and the tests themselves put settings back for the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/VCRFrontEnd.h"
#include "quorvane/system/QvSplash.h"
#include "quorvane/system/scaleModes/RatioScaleMode.h"
#include "quorvane/system/ui/QvFocusLostScreen.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Error.h"
#include "tests/quorvane/support/LogCapture.h"

using namespace quorvane;
using kit::events::Event;
using util::typeLimit::InitialState;
using util::typeLimit::NextState;
using util::typeLimit::StateMaker;
using Log = std::vector<std::string>;

namespace {

// Writes its updates and draws to a borrowed log, which makes its place in the order of a frame
// visible. It serves both as a state's member and as a plugin.
class Probe : public QvBasic {
public:
    Probe(std::string name, Log* log) : name(std::move(name)), log(log) {}
    void update(double) override { log->push_back("update " + name); }
    void draw() override { log->push_back("draw " + name); }
    std::string name;
    Log* log;
};

// Logs its creation and resizes, and adds a probe of its own name, so that "update first" in the
// log means the members of the state "first" were updated.
class LoggedState : public QvState {
public:
    LoggedState(std::string name, Log* log) : name(std::move(name)), log(log) {}
    void create() override {
        log->push_back("create " + name);
        // Taken during create, to show that the camera is already there when a state builds its
        // members.
        cameras = QvG::cameras->list.size();
        add(std::make_shared<Probe>(name, log));
    }
    void onResize(int width, int height) override {
        log->push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    std::string name;
    Log* log;
    std::size_t cameras = 0;
};

// Owns the stage, the clock and the log of one case, and clears the global state a game leaves
// behind.
struct GameCase : ::testing::Test {
    void SetUp() override {
        // The render flags and the pixel-perfect default are globals that TearDown writes back,
        // since a game may change them while it is built.
        tile = QvG::renderTile;
        blit = QvG::renderBlit;
        pixelPerfect = QvObject::defaultPixelPerfectPosition;
        stage = std::make_shared<kit::display::Stage>(960, 640);
        root = std::make_shared<kit::display::MovieClip>();
        stage->addChild(root);
        kit::Lib::current = root;
        // Hooked before any game is built, so the signals of construction and of the first switch
        // reach the log too.
        listen("preGameReset", QvG::signals->preGameReset);
        listen("postGameReset", QvG::signals->postGameReset);
        listen("preStateSwitch", QvG::signals->preStateSwitch);
        listen("postStateSwitch", QvG::signals->postStateSwitch);
        listen("preGameStart", QvG::signals->preGameStart);
        listen("postGameStart", QvG::signals->postGameStart);
        listen("preUpdate", QvG::signals->preUpdate);
        listen("postUpdate", QvG::signals->postUpdate);
        listen("preDraw", QvG::signals->preDraw);
        listen("postDraw", QvG::signals->postDraw);
        // This signal and gameResized carry arguments, so they do not fit listen() and keep their
        // callbacks in members for removal.
        preCreate = runtime::Callback<void(std::shared_ptr<QvState>)>(
            [this](std::shared_ptr<QvState>) { log.push_back("preStateCreate"); });
        QvG::signals->preStateCreate->add(preCreate);
        resized = runtime::Callback<void(int, int)>([this](int w, int h) {
            log.push_back("gameResized " + std::to_string(w) + "x" + std::to_string(h));
        });
        QvG::signals->gameResized->add(resized);
    }
    void TearDown() override {
        // The signals outlive the case while the callbacks hold this fixture, so each must be
        // removed before the fixture goes.
        for (auto& [signal, cb] : listeners) signal->remove(cb);
        QvG::signals->preStateCreate->remove(preCreate);
        QvG::signals->gameResized->remove(resized);
        // A case may end without having built a game.
        if (game) root->removeChild(game);
        QvG::game = nullptr;
        game = nullptr;
        kit::Lib::current = nullptr;
        QvG::inputs->destroy();
        QvG::inputs->list.clear();
        QvG::keys = nullptr;
        QvG::mouse = nullptr;
        QvG::gamepads = nullptr;
        // Loops over a copy, so that a change to the camera list during destroy() cannot upset the
        // iteration.
        for (auto& camera : std::vector<std::shared_ptr<QvCamera>>(QvG::cameras->list))
            if (camera && camera->exists) camera->destroy();
        QvG::cameras->list.clear();
        // The default cameras are emptied in place, then QvCamera is pointed at that same list
        // again.
        QvG::cameras->defaults->clear();
        QvCamera::_defaultCameras = QvG::cameras->defaults;
        QvG::camera = nullptr;
        QvG::renderTile = tile;
        QvG::renderBlit = blit;
        QvObject::defaultPixelPerfectPosition = pixelPerfect;
        // The scale mode is shared by all cases, so the sizes and offset of the last stage are
        // zeroed for the next one.
        for (auto* p : {QvG::scaleMode->deviceSize, QvG::scaleMode->gameSize, QvG::scaleMode->scale,
                        QvG::scaleMode->offset})
            p->set(0, 0);
    }
    bool tile = true;
    bool blit = false;
    bool pixelPerfect = false;
    // Keeps the signal together with the very callback it was given, since TearDown needs both to
    // unhook it. The name is copied into the lambda.
    void listen(const char* name, const std::shared_ptr<util::QvSignal0>& signal) {
        runtime::Callback<void()> cb([this, n = std::string(name)] { log.push_back(n); });
        signal->add(cb);
        listeners.emplace_back(signal, cb);
    }
    // Every run of the maker builds a new state and stores it in last, so last also tells whether
    // a maker has run at all.
    StateMaker maker(const std::string& name) {
        return StateMaker([this, name]() -> std::shared_ptr<QvState> {
            auto state = std::make_shared<LoggedState>(name, &log);
            last = state;
            return state;
        });
    }
    // Builds a 240 by 160 game whose first state is "first". With the splash skipped, that state
    // exists as soon as this returns, with no frame run.
    void start(bool skipSplash = true, int updateRate = 60, int drawRate = 60) {
        game = std::make_shared<QvGame>(240, 160, InitialState(maker("first")), updateRate, drawRate,
                                        skipSplash);
        // The clock is replaced before the game joins the stage, so that nothing done on joining
        // reads the real time.
        game->getTimer = runtime::Callback<int()>([this] { return now; });
        root->addChild(game);
    }
    // One host frame after that many milliseconds; answers the update steps it ran.
    int frame(int ms) {
        now += ms;
        // Each update step fires preUpdate once, so the growth of that count over the frame is the
        // number of steps. Entries logged earlier do not matter.
        const auto steps = std::count(log.begin(), log.end(), "preUpdate");
        Event event(Event::ENTER_FRAME);
        game->onEnterFrame(event);
        return static_cast<int>(std::count(log.begin(), log.end(), "preUpdate") - steps);
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    std::shared_ptr<kit::display::Stage> stage;
    std::shared_ptr<kit::display::MovieClip> root;
    std::shared_ptr<QvGame> game;
    std::shared_ptr<LoggedState> last;
    // Each signal with the callback added to it, for removal.
    std::vector<std::pair<std::shared_ptr<util::QvSignal0>, runtime::Callback<void()>>> listeners;
    runtime::Callback<void(std::shared_ptr<QvState>)> preCreate;
    runtime::Callback<void(int, int)> resized;
    // The clock starts away from zero, so a tick count taken from the raw timer would show up as
    // 5017 instead of 17.
    int now = 5000;
    Log log;
};

}  // namespace

TEST_F(GameCase, StartWithTheSplashSkippedFiresTheStartSignalsAroundTheFirstCreate) {
    start();
    // The state is created between preGameStart and postGameStart, all of it inside the state
    // switch. The resize comes last, when the new state is already current.
    const Log expected{"preGameReset",   "postGameReset",      "preStateSwitch", "preGameStart",
                       "preStateCreate", "create first",       "postGameStart",  "postStateSwitch",
                       "resize 960x640", "gameResized 960x640"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(last->cameras, 1u);
    EXPECT_EQ(QvG::state, last);
    // 960 by 640 is exactly four times 240 by 160, so no bar is left at the side and the game sits
    // at x 0.
    EXPECT_EQ(game->get_x(), 0);
}

TEST_F(GameCase, StartThroughTheSplashFiresTheStartSignalsOnlyOnTheSwitchToTheFirstState) {
    quorvane::system::QvSplash::muted = true;
    start(false);
    EXPECT_EQ(count("preGameStart"), 0);
    // No maker of this case has run yet: the splash is the current state and does not count as the
    // start of the game.
    EXPECT_EQ(last, nullptr);
    // The splash asks for the switch once its fade has ended, some 3.6 seconds in.
    for (int i = 0; i < 300 && !last; ++i) frame(17);
    quorvane::system::QvSplash::muted = false;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(count("preGameStart"), 1);
    EXPECT_EQ(count("postGameStart"), 1);
    // A later reset goes straight to the first state and fires them again.
    QvG::resetGame();
    frame(17);
    EXPECT_EQ(count("create first"), 2);
    EXPECT_EQ(count("preGameStart"), 2);
}

TEST_F(GameCase, FixedStepsAt60) {
    start();
    // A step is 1000 / 60, about 16.67 ms. 16.67 owed plus 16 makes 32.67, enough for one step but
    // not for two.
    EXPECT_EQ(frame(16), 1);  // the accumulator starts one step owed
    game->_accumulator = 10;
    // 10 + 5 = 15 ms is less than a step, so none runs.
    EXPECT_EQ(frame(5), 0);
    EXPECT_EQ(count("postDraw"), 2);  // drawn anyway
    // A long frame does not cause a burst of steps: the accumulator is capped at 2000 / 60 - 1,
    // about 32.33 ms, which pays for one step and leaves about 15.67.
    EXPECT_EQ(frame(1000), 1);
    EXPECT_NEAR(game->_accumulator, 2000.0 / 60 - 1 - 1000.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(QvG::elapsed, 1.0 / 60);
}

TEST_F(GameCase, At120UpdatesALateFrameRunsThreeSteps) {
    start(true, 120, 60);
    game->_accumulator = 0;
    // The cap follows the draw rate and stays at about 32.33 ms, while a step is now 8.33 ms:
    // three steps take 25 and a fourth does not fit.
    EXPECT_EQ(frame(500), 3);
}

TEST_F(GameCase, TimeScaleAndUnfixedSteps) {
    start();
    QvG::timeScale = 0;
    // A time scale of 0 does not stop the steps; they run with no time passing.
    EXPECT_EQ(frame(17), 1);
    EXPECT_EQ(QvG::elapsed, 0);
    QvG::timeScale = 1;
    QvG::fixedTimestep = false;
    frame(250);
    // Without fixed steps the elapsed time is that of the frame, cut off at 0.1 seconds: 250 ms
    // counts as 100.
    EXPECT_DOUBLE_EQ(QvG::elapsed, 0.1);
    frame(10);
    EXPECT_DOUBLE_EQ(QvG::elapsed, 0.01);
    // The timestep mode is global and TearDown does not touch it, so the case sets it back itself.
    QvG::fixedTimestep = true;
}

TEST_F(GameCase, OrderOfAStepAndADraw) {
    start();
    auto plugin = std::make_shared<Probe>("plugin", &log);
    QvG::plugins->addPlugin(plugin);
    // Drops the entries of the start, so that only this frame is compared.
    log.clear();
    frame(17);
    // Plugins come before the state in both halves of the frame, and each half lies between its
    // own pair of signals.
    EXPECT_EQ(log, (Log{"preUpdate", "update plugin", "update first", "postUpdate", "preDraw", "draw plugin",
                        "draw first", "postDraw"}));
    log.clear();
    // The flag changes only the draw order: the plugin is now drawn after the state and so lies
    // over it.
    QvG::plugins->drawOnTop = true;
    game->draw();
    EXPECT_EQ(log, (Log{"preDraw", "draw first", "draw plugin", "postDraw"}));
    QvG::plugins->drawOnTop = false;
    QvG::plugins->remove(plugin);
}

TEST_F(GameCase, SwipesGoAfterPostUpdateLastFirstWithTheFramesTicks) {
    // Logs a destroy only while the swipe still has its start position, so a call on one without
    // it adds no line.
    struct Swipe : input::QvSwipe {
        Swipe(int id, Log* log) : QvSwipe(id, math::QvPoint::get(), math::QvPoint::get(), 0), log(log) {}
        void destroy() override {
            if (startPosition) log->push_back("destroy " + std::to_string(ID));
            QvSwipe::destroy();
        }
        Log* log;
    };
    start();
    QvG::swipes.push_back(std::make_shared<Swipe>(1, &log));
    // An empty entry between two swipes must be passed over, not dereferenced.
    QvG::swipes.push_back(nullptr);
    std::shared_ptr<Swipe> late;
    // Adds a swipe while postUpdate is being fired. It is still handled in the same frame, which
    // shows that the list is walked after the signal.
    runtime::Callback<void()> release([&] {
        late = std::make_shared<Swipe>(2, &log);
        QvG::swipes.push_back(late);
    });
    QvG::signals->postUpdate->add(release);
    log.clear();
    frame(17);
    QvG::signals->postUpdate->remove(release);
    // Swipe 2 was added last and goes first, and both are gone before drawing begins.
    EXPECT_EQ(log, (Log{"preUpdate", "update first", "postUpdate", "destroy 2", "destroy 1", "preDraw",
                        "draw first", "postDraw"}));
    EXPECT_TRUE(QvG::swipes.empty());
    // The test's own pointer keeps the swipe readable after the list is emptied. Its end time is
    // the tick count of this frame, 17, counted from the start of the game.
    EXPECT_EQ(late->_endTimeInTicks, 17);
    EXPECT_EQ(game->ticks, 17);
}

TEST_F(GameCase, InactiveStatesAreNotUpdatedAndInvisibleOnesNotDrawn) {
    start();
    last->active = false;
    QvG::switchState(maker("second"));
    // An inactive state stops the step before preUpdate, yet the frame still draws.
    EXPECT_EQ(frame(17), 0);
    EXPECT_EQ(count("create second"), 0);  // waits for the state to be active
    EXPECT_EQ(count("postDraw"), 1);
    last->visible = false;
    frame(17);
    // Still the one draw of the frame before: an invisible state keeps even the preDraw signal
    // from firing.
    EXPECT_EQ(count("preDraw"), 1);
}

TEST_F(GameCase, TwoRequestsMakeOnlyTheSecondState) {
    start();
    QvG::switchState(maker("a"));
    QvG::switchState(maker("b"));
    frame(17);
    // The second request replaces the first before any frame takes it up, so the maker of "a"
    // never runs.
    EXPECT_EQ(count("create a"), 0);
    EXPECT_EQ(count("create b"), 1);
    EXPECT_EQ(count("preGameStart"), 1);  // only the first switch after a reset
}

// A ready state of a subclass and a lambda answering one are taken as they are, with no
// conversion spelled out.
TEST_F(GameCase, SwitchesTakeReadySubclassStatesAndMakerLambdas) {
    start();
    auto ready = std::make_shared<LoggedState>("ready", &log);
    QvG::switchState(ready);
    frame(17);
    // The very object handed in becomes current; no copy is made.
    EXPECT_EQ(game->_state, ready);
    QvG::switchState([this] { return std::make_shared<LoggedState>("lambda", &log); });
    frame(17);
    EXPECT_EQ(count("create lambda"), 1);
    // The first state of a game, from a lambda too.
    const InitialState initial([this] { return std::make_shared<LoggedState>("initial", &log); });
    // Converts the initial state into a next state and runs its maker directly, without a game
    // switching to it.
    const auto made = NextState::createInstance(InitialState::toNextState(initial));
    ASSERT_NE(std::dynamic_pointer_cast<LoggedState>(made), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<LoggedState>(made)->name, "initial");
}

TEST_F(GameCase, FailingMakersLeaveNoDestroyedStateAndNoRequest) {
    start();
    QvG::switchState(StateMaker([]() -> std::shared_ptr<QvState> { throw runtime::Error("broken maker"); }));
    EXPECT_THROW(frame(17), runtime::Error);
    // The old state is not left in place after the maker throws, and the request is used up. With
    // neither of them, the next frame must still get through.
    EXPECT_EQ(game->_state, nullptr);
    EXPECT_FALSE(game->_nextState.has_value());
    EXPECT_NO_THROW(frame(17));
    // A maker that gives no state fails clearly instead of making nothing current.
    game->_resetGame = false;
    // Sets the request by hand and calls switchState() directly, so the error is caught here and
    // not inside a frame.
    game->_nextState = NextState::fromMaker(StateMaker([] { return std::shared_ptr<QvState>(); }));
    try {
        game->switchState();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "The next state's maker gave no state");
    }
}

TEST_F(GameCase, FocusPausesOnlyWithAutoPause) {
    start();
    Event lost(Event::DEACTIVATE);
    Event gained(Event::ACTIVATE);
    // Focus events come through the window of the stage, so they are sent there and not to the
    // game.
    stage->get_nativeWindow()->dispatchEvent(lost);
    EXPECT_TRUE(game->_focusLostScreen->get_visible());
    // While focus is lost the stage is slowed to 10 frames a second, and a frame then neither
    // updates nor draws.
    EXPECT_EQ(stage->get_frameRate(), 10);
    EXPECT_EQ(frame(100), 0);
    EXPECT_EQ(count("postDraw"), 0);
    stage->get_nativeWindow()->dispatchEvent(gained);
    EXPECT_FALSE(game->_focusLostScreen->get_visible());
    EXPECT_EQ(stage->get_frameRate(), 60);
    EXPECT_EQ(frame(17), 1);

    // With auto pause off, losing focus changes nothing: no screen, the full frame rate, and steps
    // as before. The flag is global and is set back below.
    QvG::autoPause = false;
    stage->get_nativeWindow()->dispatchEvent(lost);
    EXPECT_FALSE(game->_focusLostScreen->get_visible());
    EXPECT_EQ(stage->get_frameRate(), 60);
    EXPECT_EQ(frame(17), 1);
    QvG::autoPause = true;
}

TEST_F(GameCase, ReplayPauseRunsRequestedStepsAndPendingSwitches) {
    start();
    QvG::vcr->paused = true;
    EXPECT_EQ(frame(17), 0);
    // One requested step runs although the replay is paused, and running it clears the request.
    QvG::vcr->stepRequested = true;
    EXPECT_EQ(frame(17), 1);
    EXPECT_FALSE(QvG::vcr->stepRequested);
    QvG::switchState(maker("second"));
    // A pending switch gets its step even while paused; otherwise the new state would wait until
    // the replay went on.
    EXPECT_EQ(frame(17), 1);
    EXPECT_EQ(count("create second"), 1);
    QvG::vcr->paused = false;
}

TEST_F(GameCase, ResizeAndFiltersAtTheEndOfTheStep) {
    start();
    log.clear();
    game->resizeGame(1920, 1080);
    EXPECT_EQ(log, (Log{"resize 1920x1080", "gameResized 1920x1080"}));
    // The smaller ratio wins: 1920 / 240 is 8 and 1080 / 160 is 6.75. The game is then 240 × 6.75
    // = 1620 wide, which leaves 300, half of it on each side.
    EXPECT_EQ(game->get_x(), 150);
    EXPECT_EQ(QvG::scaleMode->scale->x, 6.75);
    game->setFilters(kit::display::DisplayObject::FilterList{});
    // New filters are only noted at first; the display object gets them with the next frame. Even
    // an empty list counts as a value, unlike none at all.
    EXPECT_FALSE(game->get_filters().has_value());
    frame(17);
    EXPECT_TRUE(game->get_filters().has_value());
    // Switching filters off takes the list off the display object, again with a frame's delay.
    game->filtersEnabled = false;
    frame(17);
    EXPECT_FALSE(game->get_filters().has_value());
}

TEST_F(GameCase, SlowUpdateRatesWarn) {
    // Must exist before start(), because the warnings come while the game is being built.
    test::WarningCapture warnings;
    start(true, 30, 60);
    Log rates;
    std::vector<int> lines;
    for (std::size_t i = 0; i < warnings.texts.size(); ++i) {
        // Tests whether the text begins with either name, so other warnings do not disturb the
        // count.
        if (warnings.texts[i].rfind("QvG.drawFramerate", 0) != 0 &&
            warnings.texts[i].rfind("QvG.updateFramerate", 0) != 0)
            continue;
        rates.push_back(warnings.texts[i]);
        lines.push_back(warnings.positions[i].lineNumber);
    }
    // An assertion that ends the test, since the indexing below needs both entries.
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(
        rates[0],
        "QvG.drawFramerate: the update framerate shouldn't be smaller than the draw framerate, since it can "
        "stop your game from updating.");
    EXPECT_EQ(rates[1],
              "QvG.updateFramerate: The update framerate shouldn't be smaller than the draw framerate, since "
              "it can "
              "slow down your game.");
    // The positions show that each warning comes from its own place, the draw rate's first and
    // then the update rate's.
    EXPECT_EQ(lines, (std::vector<int>{705, 343}));
    // The low rate is only warned about, not corrected: the step stays at 1000 / 30, about 33.33
    // ms.
    EXPECT_NEAR(game->_stepMS, 1000.0 / 30, 1e-9);
}

TEST_F(GameCase, InitSizesInputsResetAndRates) {
    // The splash skipped: it would run on the frame time, without fixed steps.
    game = std::make_shared<QvGame>(-240, 160, InitialState(maker("first")), 60, 60, true);
    EXPECT_EQ(QvG::width, 240);
    EXPECT_EQ(QvG::initialWidth, 240);
    EXPECT_EQ(QvG::initialHeight, 160);
    // No platform application here, so no controller manager.
    ASSERT_EQ(QvG::inputs->list.size(), 2u);
    EXPECT_EQ(QvG::inputs->list[0].get(), QvG::keys.get());
    EXPECT_EQ(QvG::inputs->list[1].get(), QvG::mouse.get());
    EXPECT_EQ(QvG::gamepads, nullptr);
    EXPECT_TRUE(QvG::renderBlit);  // no render context type
    EXPECT_EQ(QvG::renderMethod, QvRenderMethod::BLITTING);
    QvG::worldDivisions = 3;
    QvG::reset();
    EXPECT_EQ(QvG::worldDivisions, 6);
    // The bounds reach 10 beyond the game on every side: 240 + 20 = 260 and 160 + 20 = 180.
    EXPECT_EQ(QvG::worldBounds->x, -10);
    EXPECT_EQ(QvG::worldBounds->y, -10);
    EXPECT_EQ(QvG::worldBounds->width, 260);
    EXPECT_EQ(QvG::worldBounds->height, 180);
    root->addChild(game);
    // The setter answers the value it was given, while the stored rate and that of the stage are
    // its absolute value.
    EXPECT_EQ(QvG::set_drawFramerate(-50), -50);
    EXPECT_EQ(QvG::drawFramerate, 50);
    EXPECT_EQ(stage->get_frameRate(), 50);
    // The accumulation cap follows the new draw rate: 2000 / 50 - 1 = 39 ms.
    EXPECT_DOUBLE_EQ(game->_maxAccumulation, 39);
    QvG::set_updateFramerate(0);  // an infinite step: frames draw, no step runs
    // This case does not replace the game's timer, so the 100 ms do not reach it; no step runs
    // however much time has passed.
    EXPECT_EQ(frame(100), 0);
    QvG::set_updateFramerate(60);
    QvG::set_drawFramerate(60);
}

TEST_F(GameCase, ChildrenBelowTheMouse) {
    start();
    // Cameras lie below the input container, then the tray and the overlay.
    const int input = game->getChildIndex(game->_inputContainer);
    const int total = game->get_numChildren();
    auto below = std::make_shared<kit::display::Sprite>();
    QvG::addChildBelowMouse(below);
    // The new child takes the place of the input container and moves it up by one.
    EXPECT_EQ(game->getChildIndex(below), input);
    EXPECT_EQ(game->getChildIndex(game->_inputContainer), input + 1);
    auto bottom = std::make_shared<kit::display::Sprite>();
    QvG::addChildBelowMouse(bottom, -10);
    // Positions outside the list are clamped: -10 ends at the bottom and 10, below, at the top.
    EXPECT_EQ(game->getChildIndex(bottom), 0);
    auto top = std::make_shared<kit::display::Sprite>();
    QvG::addChildBelowMouse(top, 10);
    // Two children were added before this one, so the last free index is the old count plus 2.
    EXPECT_EQ(game->getChildIndex(top), total + 2);
    auto stranger = std::make_shared<kit::display::Sprite>();
    // Removing something that was never a child does no harm and hands it back.
    EXPECT_EQ(QvG::removeChild(stranger), stranger);
}

TEST_F(GameCase, LateOutroIsIgnoredWithAWarning) {
    // Keeps the completion instead of calling it, so the test decides when the outro ends and can
    // call it a second time.
    class Slow : public QvState {
    public:
        void startOutro(const Completion& done) override { pending = done; }
        Completion pending;
    };
    // Held here as well, because the state must outlive its own switch for the late call.
    auto slow = std::make_shared<Slow>();
    game =
        std::make_shared<QvGame>(240, 160, InitialState(StateMaker([slow] { return slow; })), 60, 60, true);
    game->getTimer = runtime::Callback<int()>([this] { return now; });
    root->addChild(game);
    QvG::switchState(maker("a"));
    // The outro is still open, so the switch is not yet requested; the completion call below makes
    // the request.
    EXPECT_FALSE(game->_nextState.has_value());
    slow->pending();
    EXPECT_TRUE(game->_nextState.has_value());
    frame(17);
    test::WarningCapture warnings;
    // The state has been replaced by now. A request made here would switch away from the new
    // state.
    slow->pending();
    EXPECT_EQ(warnings.texts,
              (Log{"`onOutroComplete` was called after the state was switched. This will be ignored"}));
    EXPECT_EQ(warnings.positions[0].lineNumber, 387);
    EXPECT_FALSE(game->_nextState.has_value());
}
