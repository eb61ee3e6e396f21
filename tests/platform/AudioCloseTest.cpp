#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/media/AudioManager.h"

namespace {

using platform::media::AudioManager;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The library's close stands in for one that takes long (its mixing thread catching up after the
// wall clock jumped); every test puts the defaults back.
class AudioClose : public ::testing::Test {
protected:
    void TearDown() override {
        AudioManager::__beforeClose(nullptr);
        AudioManager::setCloseLimit(milliseconds(3000));
        AudioManager::shutdown();
    }
};

// Past the limit the caller goes on with one line; the close ends later on its own thread, and a
// new device opens meanwhile.
TEST_F(AudioClose, AHangingCloseIsLeftAfterTheLimit) {
    ASSERT_TRUE(AudioManager::initLoopback());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto closed = std::make_shared<std::promise<void>>();
    AudioManager::__beforeClose([released, closed] {
        released.wait();
        closed->set_value();
    });
    AudioManager::setCloseLimit(milliseconds(100));
    ::testing::internal::CaptureStderr();
    const auto start = Clock::now();
    AudioManager::shutdown();
    const auto waited = Clock::now() - start;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "The audio device did not close within 100 ms; it is left to close by itself.\n");
    EXPECT_GE(waited, milliseconds(100));
    EXPECT_LT(waited, milliseconds(2000));
    EXPECT_FALSE(AudioManager::available());

    AudioManager::__beforeClose(nullptr);
    EXPECT_TRUE(AudioManager::initLoopback());
    EXPECT_TRUE(AudioManager::available());
    release.set_value();
    EXPECT_EQ(closed->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A close within the limit says nothing; a limit of zero waits as long as the close takes, on the
// caller's own thread.
TEST_F(AudioClose, ACloseWithinTheLimitOrWithoutOneIsWaitedFor) {
    struct Case {
        milliseconds limit;
        milliseconds takes;
    } cases[] = {{milliseconds(3000), milliseconds(50)}, {milliseconds(0), milliseconds(300)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit.count());
        ASSERT_TRUE(AudioManager::initLoopback());
        std::thread::id closedOn;
        AudioManager::__beforeClose([&closedOn, c] {
            closedOn = std::this_thread::get_id();
            std::this_thread::sleep_for(c.takes);
        });
        AudioManager::setCloseLimit(c.limit);
        ::testing::internal::CaptureStderr();
        const auto start = Clock::now();
        AudioManager::shutdown();
        EXPECT_GE(Clock::now() - start, c.takes);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(closedOn == std::this_thread::get_id(), c.limit.count() == 0);
        EXPECT_FALSE(AudioManager::available());
    }
}

}  // namespace
