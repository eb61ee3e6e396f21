#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CreditsState.h"
#include "GameState.h"
#include "MenuState.h"
#include "SplashState.h"
#include "game/save/SaveManager.h"
#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Dynamic.h"
#include "walkthrough/GameDriver.h"

namespace {

using game::testbed::GameDriver;
using quorvane::QvG;

// The front screens in the real game, by its scripted clock: 60 update steps a second.
class FrontScreens : public ::testing::Test {
protected:
    // Runs until the screen is of that class; answers the step it first showed at.
    template <class S>
    int reach(double seconds) {
        const bool reached = driver.runUntil([this] { return driver.stateAs<S>() != nullptr; }, seconds);
        EXPECT_TRUE(reached) << driver.describe();
        return driver.steps();
    }

    // Through the 5.4 s splash four steps a frame for 5 s (drawing is what costs), then step by step.
    void pastTheSplash() {
        driver.stride = 4;
        driver.frames(5 * 60 / 4);
        driver.stride = 1;
        reach<MenuState>(1);
    }

    // The title once its fade-in is over; null when it does not come.
    MenuState* title() {
        pastTheSplash();
        auto* menu = driver.stateAs<MenuState>();
        return menu && driver.runUntil([menu] { return menu->ready; }, 1) ? menu : nullptr;
    }

    static void saveSomething() {
        QvG::save->data.setField("game", runtime::Dynamic::object({{"version", 1}, {"coins", 3}}));
    }

    static double musicVolume() { return QvG::sound->music ? QvG::sound->music->get_volume() : -1; }

    GameDriver driver;
};

// The splash reads no input: with keys pressed all along, the title comes 5.4 s after the splash
// was made (within two steps). The city loop plays quietly until
// the second logo has faded out, and stops before the closing fade.
TEST_F(FrontScreens, SplashShowsBothLogosThenTheTitleAfterFivePointFourSeconds) {
    auto* splash = driver.stateAs<SplashState>();
    ASSERT_NE(splash, nullptr) << driver.describe();
    const auto city = splash->citySound;
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(city->get_playing());
    EXPECT_DOUBLE_EQ(city->get_volume(), 0.35);
    EXPECT_EQ(splash->sprite->x, (240 - 128) * 0.5);
    EXPECT_EQ(splash->sprite->y, (160 - 64) * 0.5);

    for (SDL_Keycode key : {SDLK_e, SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_DOWN}) {
        driver.tap(key);
        driver.frames(30);
    }
    ASSERT_NE(driver.stateAs<SplashState>(), nullptr) << driver.describe();
    EXPECT_EQ(splash->currentIdx, 2);  // the second logo is up after 2.5 s
    EXPECT_TRUE(city->get_playing());

    ASSERT_TRUE(driver.runUntil([splash] { return splash->done; }, 5)) << driver.describe();
    EXPECT_NEAR(driver.seconds(), 5.0, 0.1);
    EXPECT_FALSE(city->get_playing());
    EXPECT_EQ(splash->citySound, nullptr);

    const int shown = reach<MenuState>(1);
    EXPECT_NEAR(shown, 5.4 * 60, 2);
}

// With a save: three rows from y 119, CONTINUE first; each row centred to the nearest pixel,
// also the long erase question. The real keys move the highlight round both ends; the erase needs
// a second Interact, and a move in between asks again.
TEST_F(FrontScreens, TitleWithASaveAsksBeforeErasingIt) {
    saveSomething();
    pastTheSplash();
    auto* menu = driver.stateAs<MenuState>();
    ASSERT_NE(menu, nullptr) << driver.describe();
    // Presses during the fade-in are not remembered.
    driver.tap(SDLK_e);
    ASSERT_TRUE(driver.runUntil([menu] { return menu->ready; }, 1));
    driver.frames(5);
    EXPECT_FALSE(menu->transitioning);

    auto expectRows = [menu](const std::vector<std::string>& texts) {
        ASSERT_EQ(menu->optionTexts.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& text = *menu->optionTexts[i];
            SCOPED_TRACE(texts[i]);
            EXPECT_EQ(text.text.value_or(""), texts[i]);
            EXPECT_EQ(text.y, 119 + 11 * static_cast<int>(i));
            EXPECT_EQ(text.x, std::floor((240 - text.get_width()) * 0.5 + 0.5));
        }
    };
    expectRows({"> CONTINUE <", "NEW GAME", "CREDITS"});

    struct Step {
        SDL_Keycode key;
        std::vector<std::string> rows;
    };
    const Step steps[] = {
        {SDLK_UP, {"CONTINUE", "NEW GAME", "> CREDITS <"}},
        {SDLK_DOWN, {"> CONTINUE <", "NEW GAME", "CREDITS"}},
        {SDLK_s, {"CONTINUE", "> NEW GAME <", "CREDITS"}},
        {SDLK_e, {"CONTINUE", "> ERASE SAVE? PRESS AGAIN <", "CREDITS"}},
        {SDLK_DOWN, {"CONTINUE", "NEW GAME", "> CREDITS <"}},
        {SDLK_w, {"CONTINUE", "> NEW GAME <", "CREDITS"}},
        {SDLK_SPACE, {"CONTINUE", "> ERASE SAVE? PRESS AGAIN <", "CREDITS"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(SDL_GetKeyName(step.key));
        driver.tap(step.key);
        expectRows(step.rows);
        EXPECT_TRUE(game::save::SaveManager::hasSave());
    }

    driver.tap(SDLK_RETURN);
    EXPECT_TRUE(menu->transitioning);
    EXPECT_FALSE(game::save::SaveManager::hasSave());
    const int chosen = driver.steps();
    // Nothing answers once the choice is made.
    driver.tap(SDLK_UP);
    expectRows({"CONTINUE", "> ERASE SAVE? PRESS AGAIN <", "CREDITS"});
    const int played = reach<GameState>(1);
    EXPECT_NEAR(played - chosen, 24, 2);
}

// The one track: started silent by the first title and brought to 0.5 over 1.5 s; a later visit
// keeps it playing and moves it from wherever it stands.
TEST_F(FrontScreens, TitleMusicStartsOnceAndReturnsToHalfVolume) {
    pastTheSplash();
    const int shown = driver.steps();
    const auto music = QvG::sound->music;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->get_playing());
    driver.frames(shown + 45 - driver.steps());
    EXPECT_NEAR(musicVolume(), 0.25, 0.02);
    driver.frames(50);
    EXPECT_DOUBLE_EQ(musicVolume(), 0.5);

    auto* menu = driver.stateAs<MenuState>();
    ASSERT_NE(menu, nullptr) << driver.describe();
    ASSERT_EQ(menu->options.size(), 2u);  // no save
    driver.tap(SDLK_DOWN);
    driver.tap(SDLK_e);
    reach<CreditsState>(1);
    EXPECT_TRUE(music->get_playing());
    music->set_volume(0.2);
    driver.frames(40);
    driver.tap(SDLK_ESCAPE);
    const int back = reach<MenuState>(1);
    EXPECT_EQ(QvG::sound->music, music);
    EXPECT_TRUE(music->get_playing());
    driver.frames(back + 45 - driver.steps());
    EXPECT_NEAR(musicVolume(), 0.35, 0.02);
}

class Credits : public FrontScreens {
protected:
    // The credits chosen on the title (its last entry); null when they do not come.
    CreditsState* open() {
        MenuState* menu = title();
        if (!menu || menu->options.back() != MenuOption::Credits) return nullptr;
        driver.tap(SDLK_UP);
        driver.tap(SDLK_e);
        start = reach<CreditsState>(1);
        return driver.stateAs<CreditsState>();
    }
    int start = 0;
};

// Untouched, the last line stops just past the middle (316 - 74 = 242 px at 14 px/s), stands for
// 2.01 s whatever is pressed, fades out for 0.4 s, and the title follows.
TEST_F(Credits, StopAtTheMiddleAndLeaveTwoSecondsLater) {
    CreditsState* opened = open();
    ASSERT_NE(opened, nullptr) << driver.describe();
    CreditsState& credits = *opened;
    driver.stride = 4;
    driver.frames(16 * 60 / 4);
    driver.stride = 1;
    ASSERT_TRUE(driver.runUntil([&credits] { return credits.leaving; }, 4)) << driver.describe();
    const int stopped = driver.steps();
    EXPECT_NEAR(stopped - start, 242.0 / 14 * 60, 2);
    const double y = credits.texts.back()->y;
    EXPECT_LT(y, 74);
    EXPECT_GE(y, 74 - 14.0 / 60);

    driver.frames(30);
    driver.tap(SDLK_e);
    driver.tap(SDLK_ESCAPE);
    EXPECT_EQ(credits.texts.back()->y, y);
    const int back = reach<MenuState>(3);
    EXPECT_NEAR(back - stopped, (2.01 + 0.4) * 60, 2);
}

// A key in the opening fade-in does nothing; one after it freezes the lines at once and leaves
// 0.01 s later through the 0.4 s fade.
TEST_F(Credits, AKeyAfterTheFadeInLeavesAtOnce) {
    CreditsState* opened = open();
    ASSERT_NE(opened, nullptr) << driver.describe();
    CreditsState& credits = *opened;
    driver.frames(5);
    driver.tap(SDLK_e);
    driver.frames(30);
    EXPECT_FALSE(credits.leaving) << driver.describe();

    driver.keyDown(SDLK_ESCAPE);
    driver.frame();
    EXPECT_TRUE(credits.leaving);
    const int pressed = driver.steps();
    const double y = credits.texts.front()->y;
    driver.keyUp(SDLK_ESCAPE);
    driver.frames(10);
    EXPECT_EQ(credits.texts.front()->y, y);
    const int back = reach<MenuState>(1);
    EXPECT_NEAR(back - pressed, 0.41 * 60, 2);
}

}  // namespace
