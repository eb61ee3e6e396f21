#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/store/CurrencyRenderer.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvSaveWriter.h"

namespace game::testbed {

namespace {

// The lines of standard error that name the file.
std::vector<std::string> linesNaming(const std::string& text, const std::string& file) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(file) != std::string::npos) out.push_back(line);
    return out;
}

void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A save the game cannot use, and what the player is told about it.
struct BadSave {
    const char* name;
    // Leaves the bad file (or folder) where the save lies.
    std::function<void(const std::string& file)> make;
    // The one line on standard error that names the file, as prefix and suffix round the reader's
    // or the system's words.
    std::function<std::string(const std::string& file)> prefix;
    const char* suffix;
    bool cannotSave;
    // Whether what was played comes back with CONTINUE: from the file, or from memory where the
    // file would not take it. A file that cannot be read binds no slot at all.
    bool continues;
};

const BadSave BAD_SAVES[] = {
    {"Damaged", [](const std::string& file) { writeText(file, "game over"); },
     [](const std::string& file) {
         return "The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": ";
     },
     "; starting from empty data.", false, true},
    {"Unreadable", [](const std::string& file) { std::filesystem::create_directories(file); },
     [](const std::string& file) { return "Cannot read \"" + file + "\": "; },
     "; starting from empty data, and nothing will be saved.", true, false},
    {"Unwritable",
     [](const std::string& file) {
         writeText(std::filesystem::path(file).parent_path().string(), "in the way");
     },
     [](const std::string& file) { return "Cannot write \"" + file + "\": Not a directory"; },
     "; the data stays in memory but is not saved.", true, true},
};

class BadSaves : public Walkthrough, public ::testing::WithParamInterface<BadSave> {
protected:
    BadSaves()
        : Walkthrough([](GameDriver&) {
              GetParam().make(GameDriver::saveFile());
              ::testing::internal::CaptureStderr();
          }) {}
};

// Each says so in one line on standard error, naming the file and what was done; the game starts
// afresh; a save that cannot be written shows "Cannot save" on the title, and what is played is
// kept in memory: CONTINUE comes back after "Quit to Title".
TEST_P(BadSaves, SayWhatWasDone) {
    const BadSave& bad = GetParam();
    const std::string file = GameDriver::saveFile();
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(takeTheFirstTask());
    ASSERT_TRUE(quitToTitle());

    const std::vector<std::string> told = linesNaming(::testing::internal::GetCapturedStderr(), file);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
    const std::string prefix = bad.prefix(file);
    EXPECT_EQ(told[0].substr(0, prefix.size()), prefix) << told[0];
    EXPECT_TRUE(told[0].ends_with(bad.suffix)) << told[0];

    MenuState* menu = driver.stateAs<MenuState>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->note != nullptr, bad.cannotSave);
    if (menu->note) {
        EXPECT_EQ(*menu->note->text, "Cannot save");
    }
    ASSERT_FALSE(menu->options.empty());
    EXPECT_EQ(menu->options.front() == MenuOption::Continue, bad.continues) << driver.describe();
    if (!bad.continues) return;
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    EXPECT_EQ(taskState("intro"), TaskState::Accepted);
    if (std::string(bad.name) == "Damaged") {
        EXPECT_EQ(readText(file + ".damaged"), "game over");
    }
}

INSTANTIATE_TEST_SUITE_P(Save, BadSaves, ::testing::ValuesIn(BAD_SAVES),
                         [](const auto& info) { return std::string(info.param.name); });

class HugeCoins : public Walkthrough {
protected:
    // 999999999999999999 coins, as an edited file could hold them.
    HugeCoins()
        : Walkthrough([](GameDriver&) {
              const runtime::Dynamic slot =
                  runtime::Dynamic::object({{"game", record(123456, {{"intro", "Delivered"}}, 20)}});
              std::string text = quorvane::util::QvSaveWriter::write(slot);
              const std::size_t at = text.find("i123456");
              ASSERT_NE(at, std::string::npos) << text;
              text.replace(at, 7, "i999999999999999999");
              writeText(GameDriver::saveFile(), text);
          }) {}
};

// Counted as damaged: the counter shows 0 coins, the trace says why, and 0 is what is saved next.
TEST_F(HugeCoins, RestoreAsZero) {
    TraceCapture traces;
    ASSERT_TRUE(continueGame());
    EXPECT_EQ(*driver.world()->currencyRenderer->coinsText->text, "Coins: 0");
    const auto lines = traces.take();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Saved \"coins\" is damaged (-1486618625); it restores as 0."),
        lines.end());
    driver.tap(SDLK_ESCAPE);
    ASSERT_TRUE(driver.runUntil([this] { return driver.mode() == "game.state.PauseState"; }, 1));
    EXPECT_EQ(savedRecord().field("coins").toNumber(), 0);
}

}  // namespace

}  // namespace game::testbed
