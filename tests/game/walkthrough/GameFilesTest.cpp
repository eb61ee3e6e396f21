#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Walkthrough.h"
#include "kit/display/BitmapData.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "runtime/Entry.h"

namespace game::testbed {

namespace {

namespace fs = std::filesystem;

// The game's own assets seen through a folder of the test's own: every file linked to the real one,
// then one taken away or spoiled, and the library "default" read from there until the driver goes.
class OwnAssets {
public:
    explicit OwnAssets(GameDriver& driver) {
        char pattern[] = "/tmp/qvfiles-XXXXXX";
        root = mkdtemp(pattern);
        const auto real = kit::utils::Assets::getLibrary();
        std::ostringstream manifest;
        manifest << "{\"name\": \"default\", \"assets\": [";
        bool first = true;
        for (const auto& entry : real->entries()) {
            const fs::path file = fs::path(root) / entry.path;
            fs::create_directories(file.parent_path());
            fs::create_symlink(fs::path(real->rootDirectory()) / entry.path, file);
            manifest << (first ? "" : ", ") << "{\"id\": \"" << entry.id << "\", \"path\": \"" << entry.path
                     << "\", \"type\": \"" << entry.type << "\", \"size\": " << entry.size << "}";
            first = false;
        }
        manifest << "]}";
        fs::create_directories(root + "/manifest");
        std::ofstream(root + "/manifest/default.json") << manifest.str();
        const std::string folder = root;
        driver.atEnd = [folder] {
            kit::utils::Assets::registerLibrary("default", nullptr);
            std::error_code ec;
            fs::remove_all(folder, ec);
        };
    }

    void install() const {
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    }

    std::string root;
};

struct BrokenFile {
    const char* name;
    const char* id;
    // Spoils the file in place; none takes it away.
    const char* content;
    // The line on standard error after the file's name.
    const char* told;
    // The "Error : " line on standard output that ends the program, none when the game goes on.
    const char* error;
};

// The first half of a real file, as a copy cut short would hold it.
std::string firstHalf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str().substr(0, text.str().size() / 2);
}

const std::string HALF_A_FONT = firstHalf(QV_SOURCE_DIR "/assets/fonts/glasstown.fnt");

const BrokenFile BROKEN_FILES[] = {
    {"MapMissing", "assets/maps/level_1.tmx", nullptr, "not found",
     "Error : There is no map asset with the id \"assets/maps/level_1.tmx\""},
    {"MapDamaged", "assets/maps/level_1.tmx", "<map width=\"100\"\n<layer>",
     "holds bad data: XML parse error: ", "Error : XML parse error: "},
    {"FontMissing", "assets/fonts/glasstown.fnt", nullptr, "not found",
     "Error : The font description \"assets/fonts/glasstown.fnt\" cannot be read"},
    {"FontCutShort", "assets/fonts/glasstown.fnt", HALF_A_FONT.c_str(),
     "holds bad data: Invalid font data: the description is cut short: it holds ",
     "Error : Invalid font data: the description is cut short: it holds "},
    {"TileSheetMissing", "assets/maps/tilemap_packed.png", nullptr, "not found",
     "Error : The tile sheet \"assets/maps/tilemap_packed.png\" cannot be drawn"},
    {"TileSheetDamaged", "assets/maps/tilemap_packed.png", "\x89PNG\r\n\x1a\n not a picture",
     "holds bad data: ", "Error : The tile sheet \"assets/maps/tilemap_packed.png\" cannot be drawn"},
    {"FontDamaged", "assets/fonts/glasstown.fnt", "page id=0 file=\"glasstown.png\"\n",
     "holds bad data: Invalid font data: the description has no info section",
     "Error : Invalid font data: the description has no info section"},
    // Sounds the game plays on without.
    {"AmbienceMissing", "assets/sounds/ambience/city.ogg", nullptr, "not found", nullptr},
    {"MusicDamaged", "assets/sounds/music/jazzollie.ogg", "OggS not a sound", "holds bad data: ", nullptr},
    {"TaskTableDamaged", "assets/data/tasks.json", "[{\"id\": \"intro\",\n \"name\" \"Say Hello\"}]",
     "holds bad data: ", nullptr},
};

class GameFiles : public ::testing::TestWithParam<BrokenFile> {};

// NEW GAME with the broken file, as the program's entry runs the game: its status, with the
// program's error lines (the "Error : " lines of standard output) and the lines of standard error
// that name the file copied to standard error, each kind counted.
int playing(const BrokenFile& broken) {
    int code = 0;
    std::vector<std::string> errors;
    ::testing::internal::CaptureStderr();
    {
        std::string file;
        GameDriver driver([&](GameDriver& d) {
            OwnAssets assets(d);
            file = assets.root + "/" + broken.id;
            fs::remove(file);
            if (broken.content) std::ofstream(file) << broken.content;
            assets.install();
        });
        driver.stride = 4;
        ::testing::internal::CaptureStdout();
        code = runtime::runEntry([&] {
            if (!driver.runUntil(
                    [&] { return driver.stateAs<MenuState>() && driver.stateAs<MenuState>()->ready; }, 8))
                return 3;
            driver.tap(SDLK_e);
            if (!driver.runUntil([&] { return driver.world() != nullptr; }, 1)) return 4;
            driver.frames(30);
            return 0;
        });
        // The program's error line is what decides here; the trace lines of loading go with it.
        std::istringstream out(::testing::internal::GetCapturedStdout());
        for (std::string line; std::getline(out, line);)
            if (line.rfind("Error : ", 0) == 0) errors.push_back(line);
    }
    std::istringstream told(::testing::internal::GetCapturedStderr());
    int naming = 0;
    // The error line's own copy on standard error is not one of the lines that tell the file.
    for (std::string line; std::getline(told, line);)
        if (line.rfind("Error : ", 0) == 0)
            std::fprintf(stderr, "stderr: %s\n", line.c_str());
        else if (line.find(broken.id) != std::string::npos)
            ++naming, std::fprintf(stderr, "%s\n", line.c_str());
    for (const std::string& line : errors) std::fprintf(stderr, "stdout: %s\n", line.c_str());
    std::fprintf(stderr, "errors: %zu\ntold: %d\n", errors.size(), naming);
    std::fflush(stderr);
    return code;
}

// NEW GAME with one game file taken away or spoiled, in a fresh program as the player starts it: one
// line on standard error names the file and what is wrong with it; a file the play screen cannot
// do without then ends the program with status 255 and one "Error : " line on standard output, not
// said again on standard error, while a table the game can do without leaves it playing.
TEST_P(GameFiles, SayWhichFileAndWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BrokenFile& broken = GetParam();
    const auto play = [&] {
        const int code = playing(broken);
        std::exit(code & 0xFF);
    };
    const std::string told = std::string("\" ") + broken.told;
    if (broken.error)
        EXPECT_EXIT(play(), ::testing::ExitedWithCode(255),
                    ::testing::AllOf(::testing::HasSubstr(std::string(broken.id) + told),
                                     ::testing::HasSubstr(std::string("stdout: ") + broken.error),
                                     ::testing::Not(::testing::HasSubstr("stderr: Error : ")),
                                     ::testing::HasSubstr("errors: 1\n"), ::testing::HasSubstr("told: 1\n")));
    else
        EXPECT_EXIT(play(), ::testing::ExitedWithCode(0),
                    ::testing::AllOf(::testing::HasSubstr(std::string(broken.id) + told),
                                     ::testing::HasSubstr("errors: 0\n"), ::testing::HasSubstr("told: 1\n")));
}

INSTANTIATE_TEST_SUITE_P(Broken, GameFiles, ::testing::ValuesIn(BROKEN_FILES),
                         [](const auto& info) { return std::string(info.param.name); });

class TitleWithoutItsPicture : public Walkthrough {
protected:
    TitleWithoutItsPicture()
        : Walkthrough([](GameDriver& d) {
              OwnAssets assets(d);
              fs::remove(assets.root + "/assets/images/title.png");
              assets.install();
              ::testing::internal::CaptureStderr();
          }) {}
};

// The title's picture is one the game can do without: the title is drawn without it, over the
// camera's black, with the one line, and NEW GAME plays on.
TEST_F(TitleWithoutItsPicture, IsDrawnEmpty) {
    MenuState* menu = title();
    ASSERT_NE(menu, nullptr) << driver.describe();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(told, ::testing::HasSubstr("/assets/images/title.png\" not found\n"));
    auto frame = driver.readFrame();
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 240; x += 7)
            ASSERT_EQ(frame->getPixel32(x * SCALE + 2, y * SCALE + 2) & 0xFFFFFF, 0u) << x << ", " << y;
    driver.tap(SDLK_e);
    ASSERT_TRUE(play());
}

}  // namespace

}  // namespace game::testbed
