#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "ApplicationMain.h"
#include "AssetPaths.h"
#include "ManifestResources.h"
#include "platform/app/Application.h"
#include "platform/system/Switch.h"
#include "platform/system/System.h"
#include "platform/ui/WindowAttributes.h"
#include "platform/utils/Assets.h"
#include "quorvane/system/QvCommandLine.h"
#include "runtime/Dynamic.h"

namespace {

using runtime::Dynamic;

TEST(Startup, SettingsInTheirOrder) {
    platform::app::ApplicationMeta meta;
    ApplicationMain::writeSettings(meta);
    std::string out;
    for (const auto& [key, value] : meta.entries()) out += key + "=" + value + " ";
    EXPECT_EQ(out,
              "build=1 company=Marrowfen file=Pawrindle name=Pawrindle packageName=com.marrowfen.pawrindle "
              "version=0.0.1 ");
}

TEST(Startup, WindowAttributesAndOverrides) {
    const auto plain = ApplicationMain::windowAttributes(Dynamic());
    EXPECT_EQ(plain.width, 960);
    EXPECT_EQ(plain.height, 640);
    EXPECT_EQ(plain.title, "Pawrindle");
    EXPECT_TRUE(plain.resizable);
    EXPECT_EQ(plain.frameRate, 60);
    EXPECT_FALSE(plain.x.has_value());
    EXPECT_EQ(plain.context.background, 0);
    EXPECT_FALSE(plain.context.type.has_value());
    EXPECT_FALSE(plain.context.vsync);

    // A window field, a context field, a field neither has, and one only start-up reads.
    const auto changed = ApplicationMain::windowAttributes(Dynamic::object(
        {{"width", 1280}, {"vsync", true}, {"colour", "red"}, {"rootPath", "data"}, {"title", "Test"}}));
    EXPECT_EQ(changed.width, 1280);
    EXPECT_EQ(changed.height, 640);
    EXPECT_TRUE(changed.context.vsync);
    EXPECT_EQ(changed.title, "Test");
}

TEST(Startup, ManifestUnderTheRootPath) {
    ManifestResources::init(Dynamic());
    EXPECT_EQ(ManifestResources::rootPath, platform::system::System::applicationDirectory());
    EXPECT_EQ(platform::utils::Assets::libraryPaths["default"],
              platform::system::System::applicationDirectory() + "manifest/default.json");
    for (const char* root : {"data", "data/"}) {
        ManifestResources::init(Dynamic::object({{"rootPath", root}}));
        EXPECT_EQ(ManifestResources::rootPath, "data/") << root;
        EXPECT_EQ(platform::utils::Assets::libraryPaths["default"], "data/manifest/default.json") << root;
    }
    // No library of that name is known yet, so the name is queued for the preloader.
    if (!platform::utils::Assets::getLibrary("default")) {
        EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
        EXPECT_EQ(ManifestResources::preloadLibraryNames, std::vector<std::string>{"default"});
    }
    platform::utils::Assets::libraryPaths.erase("default");
}

// A build tree keeps the manifest beside the program; an install keeps it under share/, found
// relative to bin/ so that the whole prefix may move.
TEST(Startup, DataRootFromTheProgramsFolder) {
    namespace fs = std::filesystem;
    const fs::path prefix = fs::path(::testing::TempDir()) / ("qv_prefix_" + std::to_string(getpid()));
    const std::string bin = (prefix / "bin").string() + "/";
    const std::string share = (prefix / "share/pawrindle").string() + "/";
    struct Case {
        const char* name;
        bool beside, installed;
        std::string root;
        bool dataOnly = false;  // the installed folder holds data, but no manifest
    } cases[] = {
        {"beside the program", true, false, bin},
        {"installed", false, true, share},
        {"both: the program's own wins", true, true, bin},
        {"neither: the program's folder, where the loader reports it", false, false, bin},
        {"installed data without its manifest: where the loader reports it", false, false, share, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
        if (c.dataOnly) fs::create_directories(fs::path(share) / "assets");
        for (const auto& [wanted, dir] : {std::pair{c.beside, bin}, std::pair{c.installed, share}}) {
            if (!wanted) continue;
            fs::create_directories(fs::path(dir) / "manifest");
            std::ofstream(fs::path(dir) / "manifest/default.json") << "{}";
        }
        EXPECT_EQ(ManifestResources::dataRoot(bin), c.root);
    }
    fs::remove_all(prefix);
}

// The manual page is generated apart from the program: it must name every option the program takes,
// list exactly its window keys, and give the game's version.
TEST(Startup, ManualPageNamesEveryOptionAndTheVersion) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/dist/pawrindle.6");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(page.empty());
    for (const char* option : {"\\-\\-window\\- KEY = VALUE", "\\-\\-frames= N", "\\-\\-png= PATH",
                               "\\-\\-seed= N", ".B \\-\\-debug", "\\-\\-help", ".B \\-\\-version"})
        EXPECT_NE(page.find(option), std::string::npos) << option;
    // The keys are the two lists "Keys of the window: a, b." and "Keys of the drawing context: ...",
    // a value's form in brackets after its key: a key listed that the program lacks fails as much as
    // one it has that is not listed.
    std::set<std::string> listed;
    for (const std::string heading : {"Keys of the window: ", "Keys of the drawing context: "}) {
        const auto from = page.find(heading);
        ASSERT_NE(from, std::string::npos) << heading;
        const auto end = page.find(".\n", from);
        std::string list = page.substr(from + heading.size(), end - from - heading.size());
        for (char& c : list)
            if (c == '\n') c = ' ';
        for (std::size_t at = 0; at <= list.size();) {
            const auto comma = std::min(list.find(", ", at), list.size());
            const std::string item = list.substr(at, comma - at);
            listed.insert(item.substr(0, item.find(" (")));
            at = comma + 2;
        }
    }
    const std::vector<std::string>& keys = platform::ui::WindowAttributes::keys();
    EXPECT_EQ(listed, std::set<std::string>(keys.begin(), keys.end()));
    // Every switch a player may need, each value that changes it, under ENVIRONMENT; no other.
    const auto environment = page.find(".SH ENVIRONMENT"), after = page.find(".SH", environment + 1);
    ASSERT_NE(environment, std::string::npos);
    for (const platform::system::Switch& s : platform::system::Switch::all())
        for (std::string_view value : s.values) {
            if (value.empty()) continue;
            const std::string entry = ".B " + std::string(s.name) + "=" + std::string(value) + "\n";
            if (s.player)
                EXPECT_LT(page.find(entry, environment), after) << entry;
            else
                EXPECT_EQ(page.find(std::string(s.name)), std::string::npos) << entry;
        }
    const std::string version = ApplicationMain::versionText();
    EXPECT_NE(page.find("\"" + version.substr(0, version.find('\n')) + "\""), std::string::npos) << version;
}

// The game's --help ends with where its switches are listed: under ENVIRONMENT in the manual page
// it installs, which is pawrindle(6).
TEST(Startup, HelpEndsWithTheManualPageThatListsTheSwitches) {
    const quorvane::QvRunSettings settings = ApplicationMain::runSettings();
    const std::string text =
        quorvane::system::QvCommandLine::help(settings.program, settings.summary, settings.helpFooter);
    const std::string end =
        "status 2.\n\nThe environment's switches for a driver or a machine are listed under ENVIRONMENT\n"
        "in the manual page, pawrindle(6).\n";
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/dist/pawrindle.6");
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(page.rfind(".TH PAWRINDLE 6 ", 0), 0u) << page.substr(0, 40);
    EXPECT_NE(page.find("\n.SH ENVIRONMENT\n"), std::string::npos);
}

TEST(Startup, AssetPathsListEveryAssetFile) {
    EXPECT_EQ(AssetPaths::level_1__tmx, "assets/maps/level_1.tmx");
    EXPECT_EQ(AssetPaths::project__tiled_project, "assets/maps/project.tiled-project");
    EXPECT_EQ(AssetPaths::camera_shutter__ogg, "assets/sounds/sfx/camera_shutter.ogg");
    EXPECT_EQ(AssetPaths::tibby_profile__png, "assets/images/actors/tibby_profile.png");
    EXPECT_EQ(AssetPaths::allFiles.front(), AssetPaths::level_1__tmx);
    EXPECT_EQ(AssetPaths::allFiles.back(), AssetPaths::glasstown_bold__fnt);

    // The manifest lists every file under assets/ but the notes.
    std::set<std::string> onDisk;
    const std::filesystem::path root = std::string(QV_SOURCE_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "assets")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        if (name == "LICENSES.md" || name == "README.md" || name.front() == '.') continue;
        onDisk.insert(std::filesystem::relative(entry.path(), root).string());
    }
    const std::set<std::string> listed(AssetPaths::allFiles.begin(), AssetPaths::allFiles.end());
    EXPECT_EQ(listed.size(), AssetPaths::allFiles.size());  // no path twice
    EXPECT_EQ(listed, onDisk);
}

}  // namespace
