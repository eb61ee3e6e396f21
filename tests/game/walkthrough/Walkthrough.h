#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "MenuState.h"
#include "Walk.h"
#include "game/World.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskState.h"
#include "quorvane/QvG.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "runtime/Dynamic.h"

namespace game::testbed {

using task::TaskState;

// The day-night tint at the start of each quarter of the day, as red, green, blue multipliers and
// a brightness; a phase between two starts mixes them linearly.
constexpr double QUARTERS[4][4] = {
    {1.0, 0.97, 0.92, 0.98}, {1.0, 1.0, 1.0, 1.0}, {1.0, 0.88, 0.78, 0.92}, {0.78, 0.83, 0.95, 0.78}};

inline std::uint32_t tinted(std::uint32_t argb, double phase) {
    const int q = std::min(3, static_cast<int>(phase / 0.25));
    const double t = (phase - q * 0.25) / 0.25;
    const double* a = QUARTERS[q];
    const double* b = QUARTERS[(q + 1) % 4];
    const double light = a[3] + (b[3] - a[3]) * t;
    std::uint32_t out = argb & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const int shift = 16 - 8 * c;
        const double value = ((argb >> shift) & 0xFF) * (a[c] + (b[c] - a[c]) * t) * light;
        out |= static_cast<std::uint32_t>(std::lround(value)) << shift;
    }
    return out;
}

// Within 3 in each colour channel.
inline bool near(std::uint32_t got, std::uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

// The real game from its first frame to the play screen and back, by the keys a player presses.
class Walkthrough : public ::testing::Test {
protected:
    // `prepare` leaves files in the save folder before the game starts (GameDriver).
    explicit Walkthrough(const std::function<void(GameDriver&)>& prepare = nullptr) : driver(prepare) {}

    // Splash, then the title once its fade-in is over; null when it does not come. The splash is
    // looked at by its own tests: here it goes by in few frames, each worth many steps.
    MenuState* title() {
        const int stride = driver.stride;
        driver.stride = 16;
        const bool came = driver.runUntil([this] { return driver.stateAs<MenuState>() != nullptr; }, 7);
        driver.stride = stride;
        if (!came) return nullptr;
        auto* menu = driver.stateAs<MenuState>();
        return driver.runUntil([menu] { return menu->ready; }, 1) ? menu : nullptr;
    }

    // The title's choice made, until the play screen stands (at most one frame into it).
    ::testing::AssertionResult play() {
        if (!driver.runUntil([this] { return driver.world() != nullptr; }, 1))
            return ::testing::AssertionFailure() << "no play screen: " << driver.describe();
        return ::testing::AssertionSuccess();
    }

    // Past the play screen's 0.4 s fade-in.
    void fadeIn() { driver.frame(30); }

    // The cat's picture in the middle of the last frame, with what it wears over it.
    void expectCatInTheMiddle(const std::vector<std::string>& images);

    // Four steps a frame: the walkthrough looks at no timing finer than that.
    void SetUp() override { driver.stride = 4; }

    GameDriver driver;

    TaskState taskState(const std::string& id) {
        for (const auto& task : driver.world()->taskManager->tasks)
            if (task->id == id) return task->state;
        ADD_FAILURE() << "no task " << id;
        return TaskState::Idle;
    }

    // Interact where the cat stands, then reads the conversation that follows to its end.
    ::testing::AssertionResult interact(std::vector<std::string>* said) {
        driver.tap(SDLK_e);
        if (!driver.runUntil([this] { return driver.mode() == "game.state.DialogueState"; }, 1))
            return ::testing::AssertionFailure() << "Interact started no dialogue: " << driver.describe();
        return talkThrough(driver, said);
    }

    // Presses `key` until a row of the open panel reads "> " and the label, at most ten times.
    ::testing::AssertionResult choose(const std::string& label, SDL_Keycode key = SDLK_DOWN) {
        for (int i = 0; i <= 10; ++i) {
            for (const std::string& text : driver.textsOnScreen())
                if (text.rfind("> " + label, 0) == 0) return ::testing::AssertionSuccess();
            driver.tap(key);
        }
        return ::testing::AssertionFailure() << "no row " << label << ": " << driver.describe();
    }

    // The pause menu's "Quit to Title" (the menu opened first unless it is), then the title once its
    // fade-in is over.
    ::testing::AssertionResult quitToTitle() {
        if (driver.mode() != "game.state.PauseState") {
            driver.tap(SDLK_ESCAPE);
            if (!driver.runUntil([this] { return driver.mode() == "game.state.PauseState"; }, 1))
                return ::testing::AssertionFailure() << "no pause: " << driver.describe();
            driver.frames(10);
        }
        auto chosen = choose("Quit to Title");
        if (!chosen) return chosen;
        driver.tap(SDLK_e);
        if (!driver.runUntil([this] { return driver.stateAs<MenuState>() != nullptr; }, 2))
            return ::testing::AssertionFailure() << "no title after quitting: " << driver.describe();
        auto* menu = driver.stateAs<MenuState>();
        if (!driver.runUntil([menu] { return menu->ready; }, 1))
            return ::testing::AssertionFailure() << "title not ready: " << driver.describe();
        return ::testing::AssertionSuccess();
    }

    // The slot as written to disk.
    static runtime::Dynamic savedSlot() {
        using quorvane::util::QvSharedObject;
        const auto text = QvSharedObject::getData("Pawrindle", QvSharedObject::getDefaultLocalPath());
        return text ? QvSharedObject::readWritable(*text) : runtime::Dynamic();
    }
    static runtime::Dynamic savedRecord() {
        const runtime::Dynamic slot = savedSlot();
        return slot.hasFields() ? slot.field("game") : runtime::Dynamic();
    }

    // A game record as the game writes it, put into the save slot and its file before the title looks
    // for one: the coins, the tasks that left Idle with their states, the clock, the items bought.
    static runtime::Dynamic record(int coins, const std::vector<std::pair<std::string, std::string>>& tasks,
                                   double time, const std::vector<std::string>& purchased = {}) {
        runtime::Dynamic states = runtime::Dynamic::object();
        for (const auto& [id, state] : tasks) states.setField(id, runtime::Dynamic(state));
        runtime::Array bought;
        for (const std::string& id : purchased) bought.push_back(runtime::Dynamic(id));
        return runtime::Dynamic::object({{"purchased", runtime::Dynamic::array(bought)},
                                         {"tasks", states},
                                         {"coinsEarnedToday", runtime::Dynamic(0)},
                                         {"tasksCompletedToday", runtime::Dynamic(0)},
                                         {"coins", runtime::Dynamic(coins)},
                                         {"time", runtime::Dynamic(time)},
                                         {"version", runtime::Dynamic(1)}});
    }
    static void writeSave(const runtime::Dynamic& game) {
        quorvane::QvG::save->data.setField("game", game);
        quorvane::QvG::save->flush();
    }

    // Splash and title without a save, then NEW GAME, past the play screen's fade-in.
    ::testing::AssertionResult newGame() {
        MenuState* menu = title();
        if (!menu) return ::testing::AssertionFailure() << "no title: " << driver.describe();
        if (menu->options.empty() || menu->options.front() != MenuOption::NewGame)
            return ::testing::AssertionFailure() << "NEW GAME is not first: " << driver.describe();
        driver.tap(SDLK_e);
        auto playing = play();
        if (!playing) return playing;
        fadeIn();
        return ::testing::AssertionSuccess();
    }

    // The opening line read, then Vuvoz's errand taken as a new game starts it.
    ::testing::AssertionResult takeTheFirstTask() {
        auto done = talkThrough(driver);
        if (done) done = walkTo(driver, "vuvoz_house");
        if (done) done = interact(nullptr);
        return done;
    }

    // At the store, its panel open and slid in.
    ::testing::AssertionResult openTheStore() {
        auto walked = walkTo(driver, "store");
        if (!walked) return walked;
        driver.tap(SDLK_e);
        if (!driver.runUntil([this] { return driver.mode() == "game.state.StoreState"; }, 1))
            return ::testing::AssertionFailure() << "no store: " << driver.describe();
        driver.frames(10);
        return ::testing::AssertionSuccess();
    }

    // Splash and title, then CONTINUE, past the play screen's fade-in.
    ::testing::AssertionResult continueGame() {
        MenuState* menu = title();
        if (!menu) return ::testing::AssertionFailure() << "no title: " << driver.describe();
        if (menu->options.empty() || menu->options.front() != MenuOption::Continue)
            return ::testing::AssertionFailure() << "no CONTINUE: " << driver.describe();
        driver.tap(SDLK_e);
        auto playing = play();
        if (!playing) return playing;
        fadeIn();
        return ::testing::AssertionSuccess();
    }
};

}  // namespace game::testbed
