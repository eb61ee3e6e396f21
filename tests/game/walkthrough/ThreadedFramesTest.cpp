#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Walk.h"
#include "Walkthrough.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Window.h"
#include "platform/graphics/opengl/GLThread.h"
#include "tests/support/SwitchSetting.h"

namespace game::testbed {

namespace {

using platform::graphics::opengl::GLThread;

constexpr int FRAMES = 300;

// The switch QV_GL_THREAD set before a walk's game opens its window, put back after the walk.
struct ThreadSetting {
    explicit ThreadSetting(const char* value) : thread("QV_GL_THREAD", value) {}
    const qvtest::SwitchSetting thread;
};

// One run of the town's walk with the window's GL calls made as QV_GL_THREAD says ("1": on the
// drawing thread, "0": inline): a continued game, the cat walking from home across the town, four
// steps a frame, the first 300 frames drawn and read back (readFrame draws the stage) and hashed.
class TownWalk : private ThreadSetting, public Walkthrough {
public:
    explicit TownWalk(const char* glThread) : ThreadSetting(glThread) { SetUp(); }
    void TestBody() override {}

    ::testing::AssertionResult walk() {
        // The game at its own size, a window pixel for a game pixel: a sixteenth of the pixels to read
        // back, so that the walk is cheap enough for every build.
        driver.window->resize(240, 160);
        writeSave(record(25, {{"intro", "Delivered"}}, 20));
        auto done = continueGame();
        if (!done) return done;
        mode = GLThread::current() ? std::optional(GLThread::current()->mode()) : std::nullopt;
        driver.afterFrame = [this] {
            if (hashes.size() >= FRAMES) return;
            const auto frame = driver.readFrame();
            const std::string_view bytes(
                reinterpret_cast<const char*>(frame->__pixels()),
                std::size_t(frame->get_width()) * std::size_t(frame->get_height()) * 4);
            hashes.push_back(std::hash<std::string_view>()(bytes));
        };
        done = walkToPoint(driver, 380, 236, 6, true);
        while (done && hashes.size() < FRAMES) driver.frame();
        driver.afterFrame = nullptr;
        return done;
    }

    // The mode the window's calls went by, and a hash of each frame's pixels.
    std::optional<GLThread::Mode> mode;
    std::vector<std::size_t> hashes;
};

// The drawing thread changes when a frame's calls are made, never what they draw: 300 frames of the
// town's walk hash alike made on it and made inline.
TEST(ThreadedFrames, TheTownsWalkDrawsAlikeOnTheDrawingThreadAndInline) {
    const struct {
        const char* setting;
        GLThread::Mode mode;
    } runs[] = {{"1", GLThread::Mode::Threaded}, {"0", GLThread::Mode::Inline}};
    std::vector<std::size_t> hashes[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(std::string("QV_GL_THREAD=") + runs[i].setting);
        TownWalk run(runs[i].setting);
        ASSERT_TRUE(run.walk());
        ASSERT_EQ(run.mode, runs[i].mode);
        ASSERT_EQ(run.hashes.size(), std::size_t(FRAMES));
        hashes[i] = run.hashes;
    }
    // The walk shows a changing picture: frames that never changed would compare alike either way.
    std::vector<std::size_t> distinct = hashes[0];
    std::sort(distinct.begin(), distinct.end());
    EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), FRAMES / 2);
    for (int f = 0; f < FRAMES; ++f) ASSERT_EQ(hashes[0][f], hashes[1][f]) << "frame " << f;
}

}  // namespace

}  // namespace game::testbed
