/*
 * Drives splash states inside a real QvGame and checks the global settings they change, the
 * drawing they put on the stage and the hand-over to the next state. The fixture builds stage,
 * root clip and signal counters; start() then puts a game on the root, and frame() moves the fake
 * clock and calls the game's frame handler directly. The first test lets the game run the intro
 * itself. The three after it start on an ordinary state and call create, startOutro, onResize and
 * destroy on a separate splash by hand. The last one sends volume keys through the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvIntroSplash.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/QvSplash.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "quorvane/system/ui/QvSoundTray.h"
#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "tests/quorvane/system/ui/GraphicsText.h"
#include "tests/support/EngineReset.h"

using namespace quorvane;
using kit::events::Event;
using util::typeLimit::InitialState;
using util::typeLimit::NextState;
using util::typeLimit::StateMaker;

namespace {

// Stands in for the game's own first state. It adds no behaviour, so what a test observes comes
// from the splash or from the game.
class Plain : public QvState {};

// A game object on a 960 × 640 stage whose clock the test moves.
struct SplashCase : ::testing::Test {
    void SetUp() override {
        stage = std::make_shared<kit::display::Stage>(960, 640);
        root = std::make_shared<kit::display::MovieClip>();
        stage->addChild(root);
        kit::Lib::current = root;
        // A static flag, so it outlives the fixture and TearDown has to put it back. With it set,
        // the tests make no jingle unless they clear it themselves.
        system::QvSplash::muted = true;
        // Both callbacks are kept as members because TearDown must hand the same objects to
        // remove(). They capture this, and the signals are global, so a callback left behind would
        // point at a dead fixture.
        gameStarts = runtime::Callback<void()>([this] { ++preGameStarts; });
        QvG::signals->preGameStart->add(gameStarts);
        switches = runtime::Callback<void()>([this] { ++stateSwitches; });
        QvG::signals->postStateSwitch->add(switches);
    }
    void TearDown() override {
        QvG::signals->preGameStart->remove(gameStarts);
        QvG::signals->postStateSwitch->remove(switches);
        system::QvSplash::muted = false;
        // The game is null if start() never ran. It leaves the display list before the global
        // pointers are cleared.
        if (game) root->removeChild(game);
        QvG::game = nullptr;
        game = nullptr;
        kit::Lib::current = nullptr;
        tests::releaseGameGlobals();
    }
    // The test clock is installed before addChild, so the game already has it when it reaches the
    // stage. Adding it is also what starts it: tests read game->_state straight after this
    // returns, without running a frame.
    void start(bool skipSplash, InitialState first) {
        game = std::make_shared<QvGame>(240, 160, first, 60, 60, skipSplash);
        game->getTimer = runtime::Callback<int()>([this] { return now; });
        root->addChild(game);
    }
    // The clock moves first, so the handler already sees the new time. No real time passes, which
    // makes a run of several seconds exact and quick.
    void frame(int ms = 16) {
        now += ms;
        Event event(Event::ENTER_FRAME);
        game->onEnterFrame(event);
    }
    // Gives null when the current state is not a splash.
    std::shared_ptr<system::QvSplash> splash() const {
        return std::dynamic_pointer_cast<system::QvSplash>(game->_state);
    }

    std::shared_ptr<kit::display::Stage> stage;
    std::shared_ptr<kit::display::MovieClip> root;
    std::shared_ptr<QvGame> game;
    runtime::Callback<void()> gameStarts, switches;
    int preGameStarts = 0;
    int stateSwitches = 0;
    // Starts away from zero, so elapsed time has to come from the difference between two readings
    // and not from a reading itself.
    int now = 5000;
};

}  // namespace

TEST_F(SplashCase, TheIntroRunsItsPiecesFadesAndSwitchesOnce) {
    // Stays null until the maker runs, so it shows the moment at which the splash hands over.
    std::shared_ptr<QvState> first;
    start(false, InitialState(StateMaker([&]() -> std::shared_ptr<QvState> {
              first = std::make_shared<Plain>();
              return first;
          })));
    auto shown = splash();
    ASSERT_TRUE(std::dynamic_pointer_cast<QvIntroSplash>(shown));
    EXPECT_EQ(QvG::cameras->get_bgColor(), static_cast<int>(0xFF000000));
    EXPECT_FALSE(QvG::fixedTimestep);
    EXPECT_FALSE(QvG::autoPause);
    EXPECT_FALSE(QvG::keys->enabled);
    // Logo under text, both on the host stage above the game object.
    EXPECT_EQ(stage->getChildIndex(shown->_sprite), stage->get_numChildren() - 2);
    EXPECT_EQ(stage->getChildIndex(shown->_text), stage->get_numChildren() - 1);
    EXPECT_EQ(shown->_text->get_textColor(), 0xFFFFFF);
    EXPECT_EQ(preGameStarts, 0);
    // Muted: no jingle was made.
    EXPECT_EQ(QvG::sound->list->length, 0);

    // The text takes each piece's colour from the step that draws it.
    struct Step {
        int atMs;
        int parts;
        int color;
    } steps[] = {{32, 0, 0xFFFFFF},  {48, 1, 0x00B922},  {192, 2, 0xFFC132},
                 {336, 3, 0xF5274E}, {496, 4, 0x3641FF}, {640, 5, 0x04CDFB}};
    int elapsed = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.atMs);
        // Carries on from the previous row instead of starting again, so the six rows are one
        // continuous run.
        while (elapsed < s.atMs) {
            frame();
            elapsed += 16;
        }
        EXPECT_EQ(shown->_curPart, s.parts);
        EXPECT_EQ(shown->_text->get_textColor(), s.color);
    }
    // The first forty characters hold the first piece alone: its fill is the 0x00B922 that the
    // text took in the same step.
    EXPECT_EQ(graphicsText(shown->_sprite->get_graphics()).substr(0, 40),
              "fill 00b922 1 | move 0 -37 | line 1 -37 ");
    const double logoAlpha = shown->_sprite->get_alpha();
    // With the fifth piece drawn, a single further frame must already lower the alpha.
    frame();
    EXPECT_LT(shown->_sprite->get_alpha(), logoAlpha);

    // The frame run above is not added to elapsed, so this loop ends 3616 ms after the start. The
    // next state must not exist by then, and has to appear within the ten frames that follow, by
    // 3776 ms.
    while (elapsed < 3600 && !first) {
        frame();
        elapsed += 16;
    }
    EXPECT_FALSE(first);
    for (int i = 0; i < 10 && !first; ++i) frame();
    ASSERT_TRUE(first);
    EXPECT_EQ(game->_state, first);
    // One switch into the splash and one into the first state. The game start is signalled once,
    // and the earlier check of zero shows that the splash's own arrival does not count as one.
    EXPECT_EQ(stateSwitches, 2);
    EXPECT_EQ(preGameStarts, 1);
    EXPECT_TRUE(QvG::fixedTimestep);
    EXPECT_TRUE(QvG::autoPause);
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_FALSE(stage->contains(static_cast<kit::display::DisplayObject*>(shown->_text.get())));
    // Half a second more would reveal an outro that completes again after the switch.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(stateSwitches, 2);
}

TEST_F(SplashCase, OutroRestoresWhatCreateFoundAndMayRunTwice) {
    start(true, InitialState(StateMaker([] { return std::make_shared<Plain>(); })));
    // Unusual values, set before create(), because create() is where the splash notes what it will
    // put back.
    QvG::cameras->set_bgColor(0xFF336699);
    QvG::keys->enabled = false;
    QvG::fixedTimestep = false;
    // This splash is never handed to the game, so its methods run exactly when and in the order
    // the test calls them.
    auto plain =
        system::QvSplash::make(NextState::fromMaker(StateMaker([] { return std::make_shared<Plain>(); })));
    // Cleared between make() and create(), so the sound counted below shows that the flag is read
    // in create().
    system::QvSplash::muted = false;
    plain->create();
    // The jingle comes from the front end's pool, which made one sound for it.
    EXPECT_EQ(QvG::sound->list->length, 1);
    int completions = 0;
    // No frame runs between the two outros and the count of two, so the callback is called by
    // startOutro itself and not by a later update.
    plain->startOutro([&] { ++completions; });
    EXPECT_EQ(QvG::cameras->get_bgColor(), static_cast<int>(0xFF336699));
    EXPECT_FALSE(QvG::fixedTimestep);
    // On even though it was off before the splash.
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_EQ(plain->_sprite->get_parent(), nullptr);
    // The logo is already off the stage here, so a second outro has to cope with having nothing to
    // remove and must still call back.
    EXPECT_NO_THROW(plain->startOutro([&] { ++completions; }));
    EXPECT_EQ(completions, 2);
    // The plain splash never marks the game as just started.
    EXPECT_FALSE(game->_gameJustStarted);
    plain->destroy();
}

TEST_F(SplashCase, DestroyWithoutAnOutroTakesTheLogoDown) {
    start(true, InitialState(StateMaker([] { return std::make_shared<Plain>(); })));
    auto s =
        system::QvSplash::make(NextState::fromMaker(StateMaker([] { return std::make_shared<Plain>(); })));
    s->create();
    // Keeps the sprite alive after destroy() has dropped the splash's own pointer, so its parent
    // can still be read.
    auto logo = s->_sprite;
    ASSERT_TRUE(stage->contains(static_cast<kit::display::DisplayObject*>(logo.get())));
    s->destroy();
    EXPECT_EQ(logo->get_parent(), nullptr);
    EXPECT_TRUE(QvG::keys->enabled);
    EXPECT_EQ(s->_sprite, nullptr);
}

TEST_F(SplashCase, ResizeLaysOutForTheStageAndTheGameScale) {
    start(true, InitialState(StateMaker([] { return std::make_shared<Plain>(); })));
    auto s =
        system::QvSplash::make(NextState::fromMaker(StateMaker([] { return std::make_shared<Plain>(); })));
    s->create();
    game->set_scaleX(2);
    game->set_scaleY(3);
    // The two scales differ so that a mix-up of axes shows. The logo goes to half of 800 and 60
    // above half of 600, which is 240; the text sits 240 below that, at 480. A text width of 400
    // at scale 2 covers the 800 of the stage.
    s->onResize(800, 600);
    EXPECT_EQ(s->_sprite->get_x(), 400);
    EXPECT_EQ(s->_sprite->get_y(), 300 - 60);
    EXPECT_EQ(s->_text->get_x(), 0);
    EXPECT_EQ(s->_text->get_y(), 240 + 240);
    EXPECT_EQ(s->_text->get_scaleX(), 2);
    EXPECT_EQ(s->_sprite->get_scaleY(), 3);
    // The field's own width; its scale stretches it over the stage.
    EXPECT_DOUBLE_EQ(s->_text->get_width(), 400);
    s->destroy();
}

TEST_F(SplashCase, VolumeKeysShowTheGamesTrayUnlessItIsDisabled) {
    start(true, InitialState(StateMaker([] { return std::make_shared<Plain>(); })));
    ASSERT_TRUE(game->soundTray);
    game->soundTray->silent = true;
    // A frame runs after the press and another after the release, so the game sees both as
    // separate steps. 17 ms is just over 1000 / 60, while the default 16 ms falls short of one
    // step at 60 a second.
    auto release = [&](int code) {
        kit::events::KeyboardEvent down(kit::events::KeyboardEvent::KEY_DOWN, true, false, 0, code);
        stage->dispatchEvent(down);
        frame(17);
        kit::events::KeyboardEvent up(kit::events::KeyboardEvent::KEY_UP, true, false, 0, code);
        stage->dispatchEvent(up);
        frame(17);
    };
    QvG::sound->set_volume(0.5);
    // Disabling the tray must not disable the key: the volume still falls from 0.5 to 0.4, and
    // just the display is held back.
    QvG::sound->soundTrayEnabled = false;
    release(input::keyboard::QvKey::MINUS);
    EXPECT_DOUBLE_EQ(QvG::sound->volume, 0.4);
    EXPECT_FALSE(game->soundTray->get_visible());
    QvG::sound->soundTrayEnabled = true;
    release(input::keyboard::QvKey::MINUS);
    EXPECT_DOUBLE_EQ(QvG::sound->volume, 0.3);
    EXPECT_TRUE(game->soundTray->get_visible());
    EXPECT_TRUE(game->soundTray->active);
}
