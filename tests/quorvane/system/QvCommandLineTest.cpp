#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/events/Event.h"
#include "platform/graphics/Image.h"
#include "platform/ui/WindowAttributes.h"
#include "quorvane/system/QvCommandLine.h"
#include "tests/kit/gpu/GpuFixture.h"

namespace {

using quorvane::system::QvCommandLine;

std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += a + " ";
    return out;
}

TEST(QvCommandLine, AcceptedOptions) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> frames;
        std::optional<std::string> png;
        bool debug, help, version;
    } cases[] = {
        {{}, {}, {}, false, false, false},
        {{"--frames=120", "--png=out/title.png", "--debug"}, 120, "out/title.png", true, false, false},
        // Window arguments are the platform's to apply; here they are only checked.
        {{"--window-width=1280", "--window-fullscreen=1"}, {}, {}, false, false, false},
        {{"--help"}, {}, {}, false, true, false},
        {{"-h", "--version"}, {}, {}, false, true, true},
        {{"--frames=1000000"}, 1000000, {}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const QvCommandLine line = QvCommandLine::parse(c.args);
        EXPECT_EQ(line.error, std::nullopt);
        EXPECT_EQ(line.frames, c.frames);
        EXPECT_EQ(line.png, c.png);
        EXPECT_EQ(line.debug, c.debug);
        EXPECT_EQ(line.showHelp, c.help);
        EXPECT_EQ(line.showVersion, c.version);
    }
}

TEST(QvCommandLine, RefusedOptionsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--frames=0"}, "--frames wants a whole number from 1 to 1000000, not \"0\""},
        {{"--frames=1000001"}, "--frames wants a whole number from 1 to 1000000, not \"1000001\""},
        {{"--frames=12abc"}, "--frames wants a whole number from 1 to 1000000, not \"12abc\""},
        {{"--frames=+5"}, "--frames wants a whole number from 1 to 1000000, not \"+5\""},
        {{"--frames"}, "--frames wants a whole number from 1 to 1000000, as in --frames=120"},
        {{"--png=a.png"}, "--png needs --frames: the picture is of the last of them"},
        {{"--frames=2", "--png="}, "--png wants the path of the picture to write, as in --png=last.png"},
        {{"--debug=yes"}, "--debug takes no value"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"save.sol"}, "unexpected argument \"save.sol\""},
        {{"--window-width=wide"}, "--window-width=wide: \"width\" needs a whole number from 1 to 8192"},
        {{"--window-colour=red"}, "--window-colour=red: there is no window setting \"colour\""},
        {{"--window-vsync"}, "--window-vsync: needs a value, as in --window-vsync=VALUE"},
        // Refused here as every other setting is, not later when the window cannot open.
        {{"--window-type=bogus"},
         "--window-type=bogus: \"type\" needs opengl (the only context a window opens here) or null"},
        {{"--window-type="},
         "--window-type=: \"type\" needs opengl (the only context a window opens here) or null"},
        // The first refusal is the one reported.
        {{"--frames=x", "--nope"}, "--frames wants a whole number from 1 to 1000000, not \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        EXPECT_EQ(QvCommandLine::parse(c.args).error, c.error);
    }
}

// Every window key is listed, and no line is wider than a terminal.
TEST(QvCommandLine, HelpNamesEveryOptionAndWindowKey) {
    const std::string text = QvCommandLine::help("pawrindle", "A game.");
    EXPECT_EQ(text.rfind("Usage: pawrindle [OPTION]...\nA game.\n\nOptions:\n", 0), 0u) << text;
    for (const char* word :
         {"--window-KEY=VALUE", "--frames=N", "--png=PATH", "--debug", "--help", "--version", "status 2"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    for (const std::string& key : platform::ui::WindowAttributes::keys())
        EXPECT_TRUE(text.find(" " + key + ",") != std::string::npos ||
                    text.find(" " + key + ".") != std::string::npos)
            << key;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        start = end + 1;
    }
}

struct ScriptedRun : gputest::Gpu {};

// The frames see a clock of 60 frames a second, the system clock is back afterwards, and the last
// frame is the picture.
TEST_F(ScriptedRun, FramesOnAnExactClockThenThePicture) {
    std::vector<int> readings;
    kit::events::Listener record(
        [&readings](kit::events::Event&) { readings.push_back(kit::Lib::getTimer()); });
    stage->addEventListener(kit::events::Event::ENTER_FRAME, record);
    const std::string png = ::testing::TempDir() + "qv_scripted_run_" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(png);

    QvCommandLine line = QvCommandLine::parse({"--frames=4", "--png=" + png});
    EXPECT_EQ(line.run(*app), 0);
    stage->removeEventListener(kit::events::Event::ENTER_FRAME, record);
    EXPECT_EQ(readings, (std::vector<int>{16, 33, 50, 66}));
    EXPECT_GE(kit::Lib::getTimer(), 0);
    std::ifstream in(png, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto image = platform::graphics::Image::fromBytes(bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get_width(), W);
    EXPECT_EQ(image->get_height(), H);

    line.png = ::testing::TempDir() + "no/such/folder/last.png";
    EXPECT_EQ(line.run(*app), 1);
}

}  // namespace
