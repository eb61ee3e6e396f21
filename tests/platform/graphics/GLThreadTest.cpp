#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/graphics/opengl/GLThread.h"

using platform::graphics::opengl::GLThread;

namespace {

// Where a posted call was made and what it saw.
struct Log {
    std::vector<int> seen;
    std::thread::id attachedOn, detachedOn, ranOn;
};

GLThread* startLogging(Log& log) {
    return new GLThread(
        [&log] {
            log.attachedOn = std::this_thread::get_id();
            return true;
        },
        [&log] { log.detachedOn = std::this_thread::get_id(); });
}

}  // namespace

TEST(GLThread, MakesPostedCallsInOrderOnItsOwnThreadWithWhatTheyPointedAtWhenPosted) {
    Log log;
    {
        std::unique_ptr<GLThread> t(startLogging(log));
        Log* l = &log;
        int values[3] = {10, 20, 30};
        for (int i = 0; i < 3; ++i) {
            std::size_t at = t->keep(values, sizeof values);
            int which = i;
            t->post([l, at, which](const std::byte* data) {
                l->seen.push_back(reinterpret_cast<const int*>(data + at)[which]);
                l->ranOn = std::this_thread::get_id();
            });
            values[i] = -1;  // changed after posting: the call still sees the copy
        }
        t->finish();
        EXPECT_EQ(log.seen, (std::vector<int>{10, 20, 30}));
        EXPECT_NE(log.ranOn, std::this_thread::get_id());
        EXPECT_EQ(log.ranOn, log.attachedOn);
    }
    EXPECT_EQ(log.detachedOn, log.attachedOn);  // on the thread, once it ended
}

TEST(GLThread, ACallAnswersAfterEveryCallPostedBeforeIt) {
    GLThread t([] { return true; }, [] {});
    int counter = 0;  // touched only on the thread until the call returns
    int* c = &counter;
    for (int i = 0; i < 1000; ++i) {
        t.post([c](const std::byte*) { ++*c; });
        if (i % 100 == 0) t.flush();
    }
    EXPECT_EQ(t.call([c] { return *c; }), 1000);
    EXPECT_TRUE(t.attached());
}

TEST(GLThread, RefusedAttachIsReported) {
    GLThread t([] { return false; }, [] {});
    EXPECT_FALSE(t.attached());
}

TEST(GLThread, OneFrameIsDrawnWhileTheNextIsMadeAndNoMore) {
    GLThread t([] { return true; }, [] {});
    std::atomic<bool> release{false};
    std::atomic<bool>* r = &release;
    // Frame 1 cannot finish until released: ending it returns at once (no frame before it) ...
    t.post([r](const std::byte*) {
        while (!r->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    t.endFrame();
    // ... but ending frame 2 waits for frame 1.
    t.post([](const std::byte*) {});
    auto second = std::async(std::launch::async, [&t] { t.endFrame(); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    release = true;
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // An empty frame still counts, so the next end does not wait for a frame never handed over.
    t.endFrame();
    t.endFrame();
}

TEST(GLThread, DrawingNeitherShownNorWaitedForIsHandedOverOnceLarge) {
    GLThread t([] { return true; }, [] {});
    std::atomic<bool> ran{false};
    std::atomic<bool>* r = &ran;
    t.post([r](const std::byte*) { *r = true; });
    std::vector<std::byte> pixels(std::size_t(40) << 20);
    std::size_t at = t.keep(pixels.data(), pixels.size());
    t.post([at](const std::byte*) { (void)at; });
    for (int i = 0; i < 10000 && !ran; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran);
}

TEST(GLThread, AfterStopCallsAreDroppedAndAnswerNothing) {
    GLThread t([] { return true; }, [] {});
    GLThread::setCurrent(&t);
    t.stop();
    EXPECT_EQ(GLThread::current(), nullptr);
    GLThread::setCurrent(&t);
    EXPECT_EQ(GLThread::current(), nullptr);  // a stopped thread is never current again
    bool ran = false;
    bool* flag = &ran;
    t.post([flag](const std::byte*) { *flag = true; });
    t.finish();
    t.endFrame();
    EXPECT_EQ(t.call([] { return 7; }), 0);
    EXPECT_FALSE(ran);
}

namespace {
std::atomic<int> brokenCalls{0};
void countBroken() { ++brokenCalls; }
}  // namespace

TEST(GLThread, AThreadBrokenByTheDisplayLibraryHandsTheEndToThePosterOnce) {
    EXPECT_FALSE(GLThread::breakIfDrawingThread(std::chrono::milliseconds(0)));  // not a drawing thread
    GLThread::setOnBroken(&countBroken);
    brokenCalls = 0;
    bool onThread = false;  // read once the thread has ended
    {
        GLThread t([] { return true; }, [] {});
        // What the display library's fatal error handler does when the drawing thread meets it.
        bool* told = &onThread;
        t.post([told](const std::byte*) {
            *told = GLThread::breakIfDrawingThread(std::chrono::milliseconds(0));
        });
        t.finish();
        EXPECT_EQ(brokenCalls.load(), 1);
        // Waits never hang on the broken thread, and the poster is not told again (its handler may
        // itself wait for the thread while it saves).
        EXPECT_EQ(t.call([] { return 1; }), 0);
        t.endFrame();
        EXPECT_EQ(brokenCalls.load(), 1);
    }
    EXPECT_TRUE(onThread);
    GLThread::setOnBroken(nullptr);
}
