#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioManager.h"
#include "platform/media/AudioSource.h"

namespace {

using platform::app::Application;
using platform::media::AudioBuffer;
using platform::media::AudioManager;
using platform::media::AudioSource;
using LoopClock = std::chrono::steady_clock;

// A frame every 20 s: a loop that only woke for its frames would keep these tests that long.
constexpr double kFarFrames = 0.05;
constexpr auto kWellBeforeTheNextFrame = std::chrono::seconds(10);

platform::ui::WindowAttributes loopWindow(double frameRate) {
    platform::ui::WindowAttributes a;
    a.title = "Loop";
    a.width = 64;
    a.height = 48;
    a.frameRate = frameRate;
    return a;
}

// Started on the first frame; joined when the test ends.
struct Later {
    std::thread thread;
    ~Later() {
        if (thread.joinable()) thread.join();
    }
};

// Runs a loop of far frames in which, 30 ms after the first frame, another thread does `end`:
// the run must end at once with exit code 0, after that one frame.
void expectEndedLongBeforeAFarFrame(void (*end)()) {
    Application app;
    app.createWindow(loopWindow(kFarFrames));
    Later later;
    int frames = 0;
    std::vector<int> exits;
    app.onFrame.add([&](double) {
        if (++frames > 1) return;
        later.thread = std::thread([end] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            end();
        });
    });
    app.onExit.add([&](int code) { exits.push_back(code); });
    const auto start = LoopClock::now();
    EXPECT_EQ(app.exec(), 0);
    EXPECT_LT(LoopClock::now() - start, kWellBeforeTheNextFrame);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST(SleepingLoop, AnEventFromAnotherThreadIsHandledLongBeforeAFarFrame) {
    expectEndedLongBeforeAFarFrame([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
}

// Frames never come before their time; after a frame longer than the period one frame comes at
// once and the count starts again from it, instead of a rush of frames making up for the time.
TEST(SleepingLoop, FramesKeepThePeriodAndNeverRushAfterALongFrame) {
    constexpr double kRate = 50;
    constexpr auto kPeriod = std::chrono::milliseconds(20);
    constexpr auto kSlack = std::chrono::milliseconds(8);  // a frame's listener starts a little after its wake
    Application app;
    app.createWindow(loopWindow(kRate));
    std::vector<LoopClock::time_point> at;
    app.onFrame.add([&](double) {
        at.push_back(LoopClock::now());
        if (at.size() == 4) std::this_thread::sleep_for(kPeriod * 3);  // a long frame
        if (at.size() == 12) app.quit(5);
    });
    EXPECT_EQ(app.exec(), 5);
    ASSERT_EQ(at.size(), 12u);
    for (std::size_t k = 1; k < 4; ++k) EXPECT_GE(at[k] - at[0], kPeriod * k - kSlack) << "frame " << k;
    // Frame 5 (index 4) follows the long one at once; from there the frames keep the period again.
    EXPECT_LT(at[4] - at[3], kPeriod * 3 + kPeriod) << "the frame after the long one waits for nothing";
    for (std::size_t k = 5; k < at.size(); ++k)
        EXPECT_GE(at[k] - at[4], kPeriod * (k - 4) - kSlack) << "frame " << k;
}

// Sleeping to the next frame, the loop still looks at a hang-up and keeps sound going: a frame
// rate far below the sound's length neither delays the end of the run nor starves a sound.
TEST(SleepingLoop, AHangUpEndsTheRunLongBeforeAFarFrame) {
    struct sigaction before {};
    sigaction(SIGHUP, nullptr, &before);
    if (before.sa_handler == SIG_IGN) GTEST_SKIP() << "started with hang-ups ignored";
    expectEndedLongBeforeAFarFrame([] { std::raise(SIGHUP); });
}

TEST(SleepingLoop, ASoundIsFedAndCompletesBetweenFarFrames) {
    AudioManager::shutdown();  // the device that plays in real time, not a loopback left open
    Application app;
    app.createWindow(loopWindow(kFarFrames));
    constexpr int kRate = 48000;
    // Longer than a source's queue, so it is heard to its end only when fed between frames.
    std::vector<std::int16_t> pcm(kRate, 1000);
    AudioSource source(std::make_shared<AudioBuffer>(1, kRate, std::move(pcm)));
    int frames = 0;
    int completions = 0;
    source.onComplete.add([&] {
        ++completions;
        app.quit(3);
    });
    app.onFrame.add([&](double) {
        if (++frames == 1) {
            ASSERT_TRUE(source.play());
        }
    });
    const auto start = LoopClock::now();
    EXPECT_EQ(app.exec(), 3);
    EXPECT_LT(LoopClock::now() - start, kWellBeforeTheNextFrame);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(completions, 1);
    AudioManager::shutdown();
}

}  // namespace
