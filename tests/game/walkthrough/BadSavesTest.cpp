#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../GameTestSupport.h"
#include "Walkthrough.h"
#include "game/World.h"
#include "game/store/CurrencyRenderer.h"
#include "game/store/StoreManager.h"
#include "game/time/TimeController.h"
#include "kit/display/Application.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvSaveWriter.h"
#include "quorvane/util/QvSharedObject.h"
#include "tests/support/SmallDisk.h"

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
    // What must hold of the file at the end, beyond the line.
    std::function<void(const std::string& file)> after = nullptr;
};

// A text of the player's, outside the save's folder.
std::string notesBeside(const std::string& file) {
    return (std::filesystem::path(file).parent_path().parent_path() / "notes.txt").string();
}

// The slot as the sound settings leave it before any game: no "game" record, so the title offers
// NEW GAME.
const std::string SOUND_ONLY =
    quorvane::util::QvSaveWriter::write(runtime::Dynamic::object({{"mute", true}}));

// While set, syncing a folder fails as a failing disk would; files still sync.
bool folderSyncFails = false;

const BadSave BAD_SAVES[] = {
    {"Damaged", [](const std::string& file) { writeText(file, "game over"); },
     [](const std::string& file) {
         return "The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": ";
     },
     "; starting from empty data.", false, true},
    // A whole value that is no record: nothing could ever be saved into it.
    {"LoneValue", [](const std::string& file) { writeText(file, "n"); },
     [](const std::string& file) {
         return "The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": ";
     },
     "; starting from empty data.", false, true,
     [](const std::string& file) { EXPECT_EQ(readText(file + ".damaged"), "n"); }},
    // A link to the player's own text: the link is set aside, the text stays as it was.
    {"LinkToAPlayersText",
     [](const std::string& file) {
         writeText(notesBeside(file), "my notes");
         std::filesystem::create_directories(std::filesystem::path(file).parent_path());
         std::filesystem::create_symlink(notesBeside(file), file);
     },
     [](const std::string& file) {
         return "The damaged save file \"" + file + "\" was kept as \"" + file + ".damaged\": ";
     },
     "; starting from empty data.", false, true,
     [](const std::string& file) {
         EXPECT_EQ(readText(notesBeside(file)), "my notes");
         EXPECT_TRUE(std::filesystem::is_symlink(file + ".damaged"));
         EXPECT_FALSE(std::filesystem::is_symlink(file));
     }},
    {"Unreadable", [](const std::string& file) { std::filesystem::create_directories(file); },
     [](const std::string& file) { return "Cannot read \"" + file + "\": "; },
     "; starting from empty data, and nothing will be saved.", true, false},
    {"Unwritable",
     [](const std::string& file) {
         writeText(std::filesystem::path(file).parent_path().string(), "in the way");
     },
     [](const std::string& file) { return "Cannot write \"" + file + "\": Not a directory"; },
     "; the data stays in memory but is not saved.", true, true},
    // The player's own choice: the file and its mode stay, as for a folder that takes no file.
    {"ReadOnly",
     [](const std::string& file) {
         writeText(file, SOUND_ONLY);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
     },
     [](const std::string& file) { return "Cannot write \"" + file + "\": the file is read-only"; },
     "; the data stays in memory but is not saved.", true, true,
     [](const std::string& file) {
         EXPECT_EQ(readText(file), SOUND_ONLY);
         EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                   std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                       std::filesystem::perms::others_read);
     }},
    // The rename may not have reached the disk: the file holds the save, which is not counted as
    // made until a later one is confirmed.
    {"FolderNotSynced", [](const std::string&) { folderSyncFails = true; },
     [](const std::string& file) {
         return "The save file \"" + file +
                "\" was written, but the disk did not confirm it (its folder could not be synced: "
                "Input/output error)";
     },
     "; it is written again at the next save.", true, true,
     [](const std::string& file) {
         const runtime::Dynamic saved = quorvane::util::QvSharedObject::readWritable(readText(file));
         EXPECT_EQ(saved.field("game").field("tasks").field("intro").toString(), "Accepted");
     }},
};

class BadSaves : public Walkthrough, public ::testing::WithParamInterface<BadSave> {
protected:
    BadSaves()
        : Walkthrough([](GameDriver&) {
              GetParam().make(GameDriver::saveFile());
              ::testing::internal::CaptureStderr();
          }) {}
    ~BadSaves() override { folderSyncFails = false; }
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
    if (bad.after) bad.after(file);
}

INSTANTIATE_TEST_SUITE_P(Save, BadSaves, ::testing::ValuesIn(BAD_SAVES),
                         [](const auto& info) { return std::string(info.param.name); });

// What the title knows before anything is played.
struct SaveAtStart {
    const char* name;
    std::function<void(const std::string& file)> make;
    bool cannotSave;
};

const SaveAtStart SAVES_AT_START[] = {
    {"Fine", [](const std::string& file) { writeText(file, SOUND_ONLY); }, false},
    {"NoFolderYet", [](const std::string&) {}, false},
    {"FolderIsAFile",
     [](const std::string& file) {
         writeText(std::filesystem::path(file).parent_path().string(), "in the way");
     },
     true},
    {"ReadOnlyFile",
     [](const std::string& file) {
         writeText(file, SOUND_ONLY);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read);
     },
     true},
};

class SavesAtStart : public Walkthrough, public ::testing::WithParamInterface<SaveAtStart> {
protected:
    SavesAtStart() : Walkthrough([](GameDriver&) { GetParam().make(GameDriver::saveFile()); }) {}
};

// A save folder or file that takes no write is shown on the first title, before any play.
TEST_P(SavesAtStart, TheFirstTitleSaysWhetherItCanSave) {
    MenuState* menu = title();
    ASSERT_NE(menu, nullptr) << driver.describe();
    EXPECT_EQ(menu->note != nullptr, GetParam().cannotSave);
}

INSTANTIATE_TEST_SUITE_P(Save, SavesAtStart, ::testing::ValuesIn(SAVES_AT_START),
                         [](const auto& info) { return std::string(info.param.name); });

// A small disk of the test's own where the save lies, for as long as the game runs.
class FullDisk : public Walkthrough {
protected:
    FullDisk()
        : Walkthrough([](GameDriver&) {
              disk.emplace(std::filesystem::path(GameDriver::saveFile()).parent_path().string(), 128);
          }) {}
    ~FullDisk() override { disk.reset(); }
    static std::optional<tests::SmallDisk> disk;
};

std::optional<tests::SmallDisk> FullDisk::disk;

// The disk fills up during play and is freed again: the save after that writes, and the title
// says "Cannot save" only while saving fails.
TEST_F(FullDisk, TheSaveAfterSpaceCameBackWrites) {
    if (!disk->mounted()) GTEST_SKIP() << disk->whyNot();
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(takeTheFirstTask());
    const double acceptedAt = savedRecord().field("time").toNumber();
    ASSERT_TRUE(disk->fill("filler"));

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(quitToTitle());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr(": No space left on device; the data stays in memory but is not saved."));
    ASSERT_NE(driver.stateAs<MenuState>()->note, nullptr);
    EXPECT_DOUBLE_EQ(savedRecord().field("time").toNumber(), acceptedAt);

    std::filesystem::remove(std::filesystem::path(GameDriver::saveFile()).parent_path() / "filler");
    driver.tap(SDLK_e);  // CONTINUE, from what stayed in memory
    ASSERT_TRUE(play());
    fadeIn();
    ASSERT_TRUE(quitToTitle());
    EXPECT_EQ(driver.stateAs<MenuState>()->note, nullptr);
    const runtime::Dynamic record = savedRecord();
    EXPECT_GT(record.field("time").toNumber(), acceptedAt);
    EXPECT_EQ(record.field("tasks").field("intro").toString(), "Accepted");
}

// Where the save lies when play ends: on a small disk of the test's own that fills up in play, or one
// that takes no write from the start; or on a disk that stops confirming writes in play.
struct UnsavedEnd {
    const char* name;
    enum { FILLS_UP, READ_ONLY, NOT_SYNCED } disk;
    // The one line that names the file, before and after the file's name.
    const char* before;
    const char* after;
    // Whether the file keeps the last save of the play; else it holds the play up to the exit.
    bool keepsLastSave;
};

const UnsavedEnd UNSAVED_ENDS[] = {
    {"FullDisk", UnsavedEnd::FILLS_UP, "Cannot write \"",
     "\": No space left on device; the game ends unsaved, and the play since the last save is lost.", true},
    {"ReadOnlyFolder", UnsavedEnd::READ_ONLY, "Cannot write \"",
     "\": Read-only file system; the game ends unsaved, and the play since the last save is lost.", true},
    // The file holds the play, but nothing makes sure that it stays: a status that tells a script
    // so, and a line that says what is true.
    {"FolderNotSynced", UnsavedEnd::NOT_SYNCED, "The save file \"",
     "\" was written, but the disk did not confirm it (its folder could not be synced: Input/output error); "
     "the game ends, and the save is not certain to be on the disk.",
     false},
};

class UnsavedEnds : public Walkthrough, public ::testing::WithParamInterface<UnsavedEnd> {
protected:
    UnsavedEnds()
        : Walkthrough([](GameDriver&) {
              const std::string file = GameDriver::saveFile();
              if (GetParam().disk != UnsavedEnd::NOT_SYNCED)
                  disk.emplace(std::filesystem::path(file).parent_path().string(), 128);
              writeText(file, SOUND_ONLY);
              if (GetParam().disk == UnsavedEnd::READ_ONLY && disk->mounted()) {
                  ASSERT_TRUE(disk->makeReadOnly());
              }
          }) {}
    ~UnsavedEnds() override {
        disk.reset();
        folderSyncFails = false;
    }
    static std::optional<tests::SmallDisk> disk;
};

std::optional<tests::SmallDisk> UnsavedEnds::disk;

// The window is closed in play and the save at exit cannot be written, or is not confirmed: one line
// says what became of the play since the last save, and the run ends with status 3 rather than 0.
TEST_P(UnsavedEnds, SayWhatBecameOfThePlayAndEndWithStatus3) {
    const UnsavedEnd& end = GetParam();
    if (disk && !disk->mounted()) GTEST_SKIP() << disk->whyNot();
    const std::string file = GameDriver::saveFile();
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(takeTheFirstTask());
    driver.frame();
    if (end.disk == UnsavedEnd::FILLS_UP) {
        ASSERT_TRUE(disk->fill("filler"));
    }
    folderSyncFails = end.disk == UnsavedEnd::NOT_SYNCED;
    const std::string lastSave = readText(file);
    const double lastTime = savedRecord().field("time").toNumber();
    driver.frames(30);  // the clock runs on past the last save

    ::testing::internal::CaptureStderr();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_EQ(driver.app->exec(), 3);
    EXPECT_EQ(linesNaming(::testing::internal::GetCapturedStderr(), file),
              std::vector<std::string>{end.before + file + end.after});
    if (end.keepsLastSave) {
        EXPECT_EQ(readText(file), lastSave);
    } else {
        EXPECT_GT(savedRecord().field("time").toNumber(), lastTime);
    }
}

INSTANTIATE_TEST_SUITE_P(Save, UnsavedEnds, ::testing::ValuesIn(UNSAVED_ENDS),
                         [](const auto& info) { return std::string(info.param.name); });

class FolderSync : public Walkthrough {
protected:
    ~FolderSync() override { folderSyncFails = false; }
};

// What becomes of each save is said when it changes: a save written but not confirmed, then one
// not written at all, is said twice, although a failure was said before the second.
TEST_F(FolderSync, ASaveNotWrittenAfterOneNotConfirmedIsSaidToo) {
    const std::string file = GameDriver::saveFile();
    ASSERT_TRUE(newGame());
    ASSERT_TRUE(takeTheFirstTask());
    folderSyncFails = true;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(quitToTitle());
    folderSyncFails = false;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    driver.tap(SDLK_e);  // CONTINUE
    ASSERT_TRUE(play());
    fadeIn();
    ASSERT_TRUE(quitToTitle());
    EXPECT_EQ(linesNaming(::testing::internal::GetCapturedStderr(), file),
              (std::vector<std::string>{
                  "The save file \"" + file +
                      "\" was written, but the disk did not confirm it (its folder could not be synced: "
                      "Input/output error); it is written again at the next save.",
                  "Cannot write \"" + file +
                      "\": the file is read-only; the data stays in memory but is not saved."}));
}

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

// A record the reader takes, with one token of its text changed by a byte, and what of it the game
// then cannot use: the line names the first thing and counts the rest.
struct PartlyRead {
    const char* name;
    std::vector<std::pair<std::string, std::string>> flips;
    // What the line names; empty when nothing is left unused and nothing is said.
    const char* unused;
};

const PartlyRead PARTLY_READ[] = {
    {"AsWritten", {}, ""},
    {"PurchasedKey", {{"y9:purchased", "y9:purchaqed"}}, "the field \"purchaqed\""},
    {"CoinsKey", {{"y5:coins", "y5:coinq"}}, "the field \"coinq\""},
    {"TaskState", {{"y8:Accepted", "y8:Acceqted"}}, "the state of the task \"intro\""},
    {"TaskId", {{"y5:intro", "y5:intqo"}}, "the task \"intqo\""},
    {"ItemId", {{"y8:backpack", "y8:backpacq"}}, "the item \"backpacq\""},
    {"TimeKind", {{"y4:time", "y4:timq"}}, "the field \"timq\""},
    // Values the restore would change without a word: a part of a coin, an item bought twice.
    {"FractionOfACoin", {{"y5:coinsi70", "y5:coinsd70.75"}}, "the value of \"coins\""},
    {"BoughtTwice",
     {{"y8:backpack", "y8:backpacky8:backpack"}},
     "the item \"backpack\" listed more than once"},
    {"Two",
     {{"y9:purchased", "y9:purchaqed"}, {"y8:Accepted", "y8:Acceqted"}},
     "the field \"purchaqed\" and 1 more"},
};

class PartlyReadSaves : public Walkthrough, public ::testing::WithParamInterface<PartlyRead> {
protected:
    PartlyReadSaves()
        : Walkthrough([](GameDriver&) {
              writeText(GameDriver::saveFile(), partlyReadText(GetParam()));
              ::testing::internal::CaptureStderr();
          }) {}
    // The record as the game writes it, flipped.
    static std::string partlyReadText(const PartlyRead& row) {
        std::string text = quorvane::util::QvSaveWriter::write(runtime::Dynamic::object(
            {{"game", record(70, {{"intro", "Accepted"}}, 40, {"running_shoes", "backpack"})}}));
        for (const auto& [from, to] : row.flips) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from << " in " << text;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        return text;
    }
};

// What the game cannot use is not lost: before the first save replaces the record, the file's
// bytes as they were are copied beside it, and one line says what and where. A record the game
// wrote itself is left alone.
TEST_P(PartlyReadSaves, KeepTheOriginalBeforeSavingOver) {
    const PartlyRead& row = GetParam();
    const std::string file = GameDriver::saveFile();
    ASSERT_TRUE(continueGame());
    // Without the opening task's state the opening line plays again.
    if (driver.mode() == "game.state.DialogueState") {
        ASSERT_TRUE(talkThrough(driver));
    }
    ASSERT_TRUE(quitToTitle());
    const std::vector<std::string> told = linesNaming(::testing::internal::GetCapturedStderr(), file);

    EXPECT_EQ(savedRecord().field("version").toNumber(), 1);
    if (*row.unused == '\0') {
        EXPECT_EQ(told, std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(file + ".original"));
        return;
    }
    EXPECT_EQ(told,
              std::vector<std::string>{"The save file \"" + file + "\" holds what this game cannot use (" +
                                       row.unused + "); it was kept as \"" + file + ".original\"."});
    EXPECT_EQ(readText(file + ".original"), partlyReadText(row));
    EXPECT_NE(readText(file), partlyReadText(row));
}

INSTANTIATE_TEST_SUITE_P(Save, PartlyReadSaves, ::testing::ValuesIn(PARTLY_READ),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnknownVersion {
    const char* name;
    runtime::Dynamic version;
    const char* named;
    // What stands under "game" in place of a record of that version, when not null.
    runtime::Dynamic instead = runtime::Dynamic();
};

const UnknownVersion UNKNOWN_VERSIONS[] = {
    {"Newer", runtime::Dynamic(2), "of version 2"},
    {"Text", runtime::Dynamic("1"), "of version \"1\""},
    {"None", runtime::Dynamic(), "without a version"},
    {"NotARecord", runtime::Dynamic(), "as a single string value rather than a record",
     runtime::Dynamic("hello")},
};

class UnknownVersions : public Walkthrough, public ::testing::WithParamInterface<UnknownVersion> {
protected:
    UnknownVersions()
        : Walkthrough([](GameDriver&) {
              runtime::Dynamic game = record(70, {{"intro", "Delivered"}}, 40, {"backpack"});
              game.setField("version", GetParam().version);
              if (!GetParam().instead.isNull()) game = GetParam().instead;
              writeText(GameDriver::saveFile(),
                        quorvane::util::QvSaveWriter::write(runtime::Dynamic::object({{"game", game}})));
              ::testing::internal::CaptureStderr();
          }) {}
};

// A game record this game cannot use, of a version it does not know or no record at all: one line
// names it, the title offers NEW GAME alone, and the file stays as it is until NEW GAME is pressed a
// second time.
TEST_P(UnknownVersions, AreNamedAndKeptUntilNewGameIsConfirmed) {
    const std::string file = GameDriver::saveFile();
    const std::string before = readText(file);
    MenuState* menu = title();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->options.front(), MenuOption::NewGame);
    const auto asked = [this] {
        const auto texts = driver.textsOnScreen();
        return std::find(texts.begin(), texts.end(), "> ERASE SAVE? PRESS AGAIN <") != texts.end();
    };
    driver.tap(SDLK_e);
    EXPECT_TRUE(asked()) << driver.describe();
    driver.shot(std::string("erase-asked-") + GetParam().name);
    EXPECT_EQ(readText(file), before);
    // Turning away and back asks again.
    driver.tap(SDLK_DOWN);
    driver.tap(SDLK_UP);
    EXPECT_FALSE(asked());
    driver.tap(SDLK_e);
    EXPECT_TRUE(asked()) << driver.describe();
    EXPECT_EQ(readText(file), before);
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
    const std::vector<std::string> told = linesNaming(::testing::internal::GetCapturedStderr(), file);
    EXPECT_EQ(told,
              std::vector<std::string>{"The save file \"" + file + "\" holds a game " + GetParam().named +
                                       ", which this game cannot use; it is kept until NEW GAME is "
                                       "confirmed."});
    EXPECT_TRUE(savedRecord().isNull());
}

INSTANTIATE_TEST_SUITE_P(Save, UnknownVersions, ::testing::ValuesIn(UNKNOWN_VERSIONS),
                         [](const auto& info) { return std::string(info.param.name); });

// A save the game keeps until NEW GAME is confirmed, what the player does short of that, and the
// file when the game has ended.
struct KeptSave {
    const char* name;
    const char* text;
    // A minus on the title: the sound tray writes the volume when it has gone.
    bool volumeDown;
    const char* atTheEnd;
};

const KeptSave KEPT_SAVES[] = {
    // Reads as no save at all: there is nothing in it to write.
    {"Empty", "", false, ""},
    // Spelt as the writer would not: a whole float as "d50", a text with "+" and a lower-case escape.
    {"AnotherVersion", "oy4:gameoy7:versioni2y4:timed50y4:namey6:a+b%2bgg", false,
     "oy4:gameoy7:versioni2y4:timed50y4:namey6:a+b%2bgg"},
    {"NotARecord", "oy4:gamey6:a+b%2bg", false, "oy4:gamey6:a+b%2bg"},
    // The volume is saved beside the record, which keeps its bytes.
    {"VolumeOnTheTitle", "oy4:gameoy7:versioni2y4:timed50gg", true,
     "oy4:gameoy7:versioni2y4:timed50gy4:mutefy6:volumed0.9g"},
    {"VolumeSavedBefore", "oy6:volumed0.5y4:gameoy7:versioni2y4:timed50gg", true,
     "oy6:volumed0.4y4:gameoy7:versioni2y4:timed50gy4:mutefg"},
};

class KeptSaves : public Walkthrough, public ::testing::WithParamInterface<KeptSave> {
protected:
    KeptSaves()
        : Walkthrough([](GameDriver&) {
              const std::string file = GameDriver::saveFile();
              writeText(file, GetParam().text);
              // A day old, so that a write, even of the same bytes, shows in its time.
              std::filesystem::last_write_time(
                  file, std::filesystem::last_write_time(file) - std::chrono::hours(24));
          }) {}
};

// The game starts, shows the title without CONTINUE and ends as the program does (its exit event):
// the kept record is in the file byte for byte as it was, and a file nothing changed is not written
// at all.
TEST_P(KeptSaves, StayByteForByteUntilNewGameIsConfirmed) {
    const KeptSave& kept = GetParam();
    const std::string file = GameDriver::saveFile();
    const auto written = std::filesystem::last_write_time(file);
    MenuState* menu = title();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->options.front(), MenuOption::NewGame);
    if (kept.volumeDown) {
        driver.tap(SDLK_MINUS);
        EXPECT_TRUE(driver.runUntil([&] { return readText(file) != kept.text; }, 5)) << readText(file);
    }
    EXPECT_EQ(driver.app->dispatchExit(0), 0);
    EXPECT_EQ(readText(file), kept.atTheEnd);
    if (!kept.volumeDown) {
        EXPECT_EQ(std::filesystem::last_write_time(file), written);
    }
}

INSTANTIATE_TEST_SUITE_P(Save, KeptSaves, ::testing::ValuesIn(KEPT_SAVES),
                         [](const auto& info) { return std::string(info.param.name); });

class LeftTemporaries : public Walkthrough {
protected:
    static constexpr const char* STALE = ".tmp-Ab12Cd";
    LeftTemporaries()
        : Walkthrough([](GameDriver&) {
              const std::string file = GameDriver::saveFile();
              writeText(file, SOUND_ONLY);
              for (const char* end : {STALE, ".tmp-Zz0099", ".tmp-Ab12C", ".tmp-Ab12Cd7", ".tmp-Ab_2Cd"})
                  writeText(file + end, "half a save");
              std::filesystem::create_directories(file + ".tmp-Qq11Qq");
              writeText(std::filesystem::path(file).replace_filename("Other.sol").string() + STALE,
                        "its own");
          }) {}
};

// A run killed in the middle of a save left its temporary files: the next start takes away those
// of this save, by the exact name a write makes, and nothing else.
TEST_F(LeftTemporaries, GoAtTheNextStart) {
    ASSERT_NE(title(), nullptr);
    const std::string file = GameDriver::saveFile();
    const struct {
        std::string path;
        bool stays;
    } cases[] = {
        {file + STALE, false},
        {file + ".tmp-Zz0099", false},
        {file + ".tmp-Ab12C", true},
        {file + ".tmp-Ab12Cd7", true},
        {file + ".tmp-Ab_2Cd", true},
        // Only plain files: a folder of that name is not a save's leftover.
        {file + ".tmp-Qq11Qq", true},
        {std::filesystem::path(file).replace_filename("Other.sol").string() + STALE, true},
        {file, true},
    };
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(c.path), c.stays) << c.path;
}

class LinkedSave : public Walkthrough {
protected:
    // The save is a link, relative to its folder, to a file two folders away.
    LinkedSave()
        : Walkthrough([](GameDriver& driver) {
              const std::string target = driver.saveRoot() + "/elsewhere/kept/Pawrindle.sol";
              writeText(target, quorvane::util::QvSaveWriter::write(runtime::Dynamic::object(
                                    {{"game", record(25, {{"intro", "Accepted"}}, 30)}})));
              const std::filesystem::path file = GameDriver::saveFile();
              std::filesystem::create_directories(file.parent_path());
              std::filesystem::create_symlink(std::filesystem::relative(target, file.parent_path()), file);
              ::testing::internal::CaptureStderr();
          }) {}
};

// Read through the link and written through it: the link stays as the player made it, the file it
// points at holds the new record, no temporary file is left on either side, and nothing is said.
TEST_F(LinkedSave, IsWrittenThroughToItsTarget) {
    const std::filesystem::path file = GameDriver::saveFile();
    const std::filesystem::path link = std::filesystem::read_symlink(file);
    ASSERT_TRUE(continueGame());
    EXPECT_EQ(driver.world()->storeManager->coins, 25);
    ASSERT_TRUE(walkTo(driver, "school"));
    const double clock = driver.world()->timeController->time;
    ASSERT_TRUE(quitToTitle());
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesNaming(told, "Pawrindle.sol"), std::vector<std::string>{}) << told;

    ASSERT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), link);
    EXPECT_GE(savedRecord().field("time").toNumber(), clock);
    for (const auto& folder : {file.parent_path(), std::filesystem::canonical(file).parent_path()})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

}  // namespace

}  // namespace game::testbed

// The system's fsync, seen through this test program: a folder's sync fails while the test asks for
// it, everything else reaches the real call.
extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (game::testbed::folderSyncFails && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}
