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
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvState.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/QvBasePreloader.h"
#include "quorvane/system/QvCommandLine.h"
#include "runtime/Callback.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/quorvane/support/RealGame.h"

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
        {{"--seed=2147483646"}, {}, {}, false, false, false},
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
        // Quoted in part: a long argument is the user's text, not the message.
        {{"--" + std::string(120000, 'x')}, "unknown option \"--" + std::string(78, 'x') + "...\""},
        {{std::string(100, 'y')}, "unexpected argument \"" + std::string(80, 'y') + "...\""},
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
        // A second value would silently win over the first.
        {{"--frames=3", "--frames=5"}, "--frames is given twice: 3 frames, then \"5\""},
        {{"--frames=3", "--png=a.png", "--png=b.png"}, "--png is given twice: \"a.png\", then \"b.png\""},
        {{"--seed=0"}, "--seed wants a whole number from 1 to 2147483646, not \"0\""},
        {{"--seed=2147483647"}, "--seed wants a whole number from 1 to 2147483646, not \"2147483647\""},
        {{"--seed=-4"}, "--seed wants a whole number from 1 to 2147483646, not \"-4\""},
        {{"--seed"}, "--seed wants a whole number from 1 to 2147483646, as in --seed=42"},
        {{"--seed=4", "--seed=5"}, "--seed is given twice: 4, then \"5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.args));
        EXPECT_EQ(QvCommandLine::parse(c.args).error, c.error);
    }
}

// Every window key is listed; no line is wider than a terminal.
TEST(QvCommandLine, HelpNamesEveryOptionAndWindowKey) {
    const std::string text = QvCommandLine::help("pawrindle", "A game.");
    EXPECT_EQ(text.rfind("Usage: pawrindle [OPTION]...\nA game.\n\nOptions:\n", 0), 0u) << text;
    for (const char* word : {"--window-KEY=VALUE", "--frames=N", "--png=PATH", "--seed=N", "--debug",
                             "--help", "--version", "status 2"})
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

// The engine's help ends with its own options: a game maker's program has no manual page or
// documents of the tree to be pointed at. What a game has beyond them is its footer, after an empty
// line.
TEST(QvCommandLine, HelpEndsWithTheOptionsOrTheGamesFooter) {
    const std::string options = "\nA refused option ends the program with status 2.\n";
    const struct {
        const char* footer;
        std::string end;
    } cases[] = {
        {"", options},
        {"See stroll(6).", options + "\nSee stroll(6).\n"},
    };
    for (const auto& c : cases) {
        const std::string text = QvCommandLine::help("stroll", "A walk.", c.footer);
        ASSERT_GE(text.size(), c.end.size()) << text;
        EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << c.footer;
    }
    for (const char* word : {"ENVIRONMENT", "manual", "docs/"})
        EXPECT_EQ(QvCommandLine::help("stroll", "A walk.").find(word), std::string::npos) << word;
}

struct ScriptedRun : gputest::Gpu {};

// The wall clocks of the engine and of the loading displays, moved by hand: a slow start is a jump
// of them rather than a sleep. A run that took its clock from them would start well past 0.
struct HandClock {
    HandClock() {
        kit::Lib::setTimer([this] { return static_cast<int>(now); });
        quorvane::system::QvBasePreloader::clock = runtime::Callback<double()>([this] { return now; });
    }
    ~HandClock() {
        kit::Lib::setTimer(nullptr);
        quorvane::system::QvBasePreloader::clock = before;
    }
    HandClock(const HandClock&) = delete;
    HandClock& operator=(const HandClock&) = delete;

    // Loading, a window manager, a slow disk: real time the frames must not owe.
    void pass(double ms) { now += ms; }

    double now = 10000;
    runtime::Callback<double()> before = quorvane::system::QvBasePreloader::clock;
};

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
    std::filesystem::remove(png);
    auto image = platform::graphics::Image::fromBytes(bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get_width(), W);
    EXPECT_EQ(image->get_height(), H);

    line.png = ::testing::TempDir() + "no/such/folder/last.png";
    EXPECT_EQ(line.run(*app), 1);
}

// A loading display made before the frames keeps its minimum time on their clock, however long
// making it took: half a second ends on the 30th frame, at 500 ms.
TEST_F(ScriptedRun, ALoadingDisplayKeepsItsMinimumTimeOnTheFramesClock) {
    std::optional<int> unloadedAt;
    std::shared_ptr<quorvane::system::QvBasePreloader> display;
    HandClock wall;
    const auto start = [&] {
        wall.pass(150);
        display = quorvane::system::QvBasePreloader::make(0.5);
        display->addEventListener(kit::events::Event::UNLOAD, kit::events::Listener([&](kit::events::Event&) {
                                      if (!unloadedAt) unloadedAt = kit::Lib::getTimer();
                                  }));
        stage->addChild(display);
    };
    EXPECT_EQ(QvCommandLine::parse({"--frames=40"}).run(*app, start), 0);
    EXPECT_EQ(unloadedAt, 500);
    stage->removeChild(display);
}

// What the engine made before the first frame counts from it: a game put on the stage after a slow
// start updates its first state on every frame from the first, each step 16 or 17 ms of the clock
// later, and a loading display made then reads the same clock.
TEST(ScriptedGame, TheFirstStateUpdatesOnEveryFrameFromTheFirst) {
    struct Counting : quorvane::QvState {
        std::vector<int>* ticks = nullptr;
        void update(double elapsed) override {
            quorvane::QvState::update(elapsed);
            ticks->push_back(quorvane::QvG::game->ticks);
        }
    };
    std::vector<int> ticks;
    double preloaderStart = -1;
    std::shared_ptr<quorvane::QvState> state;
    tests::RealGame real;
    real.openWindow(96, 64);
    const QvCommandLine line = QvCommandLine::parse({"--frames=30"});
    HandClock wall;
    const auto start = [&] {
        wall.pass(150);
        preloaderStart = quorvane::system::QvBasePreloader::clock();
        quorvane::util::typeLimit::StateMaker maker([&]() -> std::shared_ptr<quorvane::QvState> {
            auto made = std::make_shared<Counting>();
            made->ticks = &ticks;
            state = made;
            return made;
        });
        real.show(std::make_shared<quorvane::QvGame>(96, 64, quorvane::util::typeLimit::InitialState(maker),
                                                     60, 60, true));
    };
    EXPECT_EQ(line.run(*real.app, start), 0);
    EXPECT_EQ(preloaderStart, 0);
    ASSERT_EQ(ticks.size(), 30u);
    EXPECT_EQ(ticks.front(), 16);
    EXPECT_EQ(ticks.back(), 500);
    real.stop(state);
}

// A game that never seeds draws the same numbers in two scripted runs; --seed picks the start, and
// the generator is left to its fresh seeds after the run.
TEST(ScriptedGame, RunsWithFramesRepeatTheirRandomNumbers) {
    struct Drawing : quorvane::QvState {
        std::vector<int>* draws = nullptr;
        void create() override { draws->push_back(quorvane::QvG::random->int_(0, 1000000)); }
        void update(double elapsed) override {
            quorvane::QvState::update(elapsed);
            draws->push_back(quorvane::QvG::random->int_(0, 1000000));
        }
    };
    const auto run = [&](const std::vector<std::string>& args, int* initialSeed = nullptr) {
        tests::RealGame real;
        real.openWindow(32, 32);
        std::vector<int> draws;
        std::shared_ptr<quorvane::QvState> state;
        const auto start = [&] {
            quorvane::util::typeLimit::StateMaker maker([&]() -> std::shared_ptr<quorvane::QvState> {
                auto made = std::make_shared<Drawing>();
                made->draws = &draws;
                state = made;
                return made;
            });
            real.show(std::make_shared<quorvane::QvGame>(
                32, 32, quorvane::util::typeLimit::InitialState(maker), 60, 60, true));
        };
        EXPECT_EQ(QvCommandLine::parse(args).run(*real.app, start), 0);
        if (initialSeed) *initialSeed = quorvane::QvG::random->get_initialSeed();
        real.stop(state);
        return draws;
    };
    const std::vector<int> first = run({"--frames=3"});
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(run({"--frames=3"}), first);
    EXPECT_EQ(quorvane::math::QvRandom::startSeed, std::nullopt);
    int seed = 0;
    const std::vector<int> seeded = run({"--frames=3", "--seed=42"}, &seed);
    EXPECT_EQ(seed, 42);
    EXPECT_NE(seeded, first);
    EXPECT_EQ(run({"--seed=42", "--frames=3"}), seeded);
}

}  // namespace
