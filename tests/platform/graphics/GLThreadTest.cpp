#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/opengl/GLThread.h"
#include "runtime/Error.h"

using platform::graphics::opengl::GLThread;

namespace {

// Where a posted call was made and what it saw.
struct Log {
    std::vector<int> seen;
    std::thread::id attachedOn, detachedOn, ranOn;
    int attaches = 0, detaches = 0;
};

GLThread* startLogging(Log& log, GLThread::Mode mode = GLThread::Mode::Threaded) {
    return new GLThread(
        [&log] {
            log.attachedOn = std::this_thread::get_id();
            ++log.attaches;
            return true;
        },
        [&log] {
            log.detachedOn = std::this_thread::get_id();
            ++log.detaches;
        },
        mode);
}

// Opens when told, for a posted call that must not finish before the test says so.
struct Gate {
    std::atomic<bool> open{false};
    void pass() { open.wait(false); }
    void release() {
        open = true;
        open.notify_all();
    }
};

constexpr std::size_t MB = std::size_t(1) << 20;

}  // namespace

TEST(GLThread, MakesPostedCallsInOrderOnItsOwnThreadWithWhatTheyPointedAtWhenPosted) {
    Log log;
    {
        std::unique_ptr<GLThread> t(startLogging(log));
        Log* l = &log;
        int values[3] = {10, 20, 30};
        for (int i = 0; i < 3; ++i) {
            int which = i;
            t->postCopying(values, sizeof values, [l, which](const std::byte* copy) {
                l->seen.push_back(reinterpret_cast<const int*>(copy)[which]);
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
    for (GLThread::Mode mode : {GLThread::Mode::Threaded, GLThread::Mode::Inline}) {
        GLThread t([] { return false; }, [] {}, mode);
        EXPECT_FALSE(t.attached());
    }
}

TEST(GLThread, InlineCallsAreMadeAtOnceOnThePostersThread) {
    Log log;
    std::unique_ptr<GLThread> t(startLogging(log, GLThread::Mode::Inline));
    EXPECT_EQ(t->mode(), GLThread::Mode::Inline);
    EXPECT_EQ(log.attachedOn, std::this_thread::get_id());
    Log* l = &log;
    int value = 5;
    t->postCopying(&value, sizeof value, [l](const std::byte* copy) {
        l->seen.push_back(*reinterpret_cast<const int*>(copy));
        l->ranOn = std::this_thread::get_id();
    });
    EXPECT_EQ(log.seen, std::vector<int>{5});  // made before post returned, with nothing to finish
    EXPECT_EQ(log.ranOn, std::this_thread::get_id());
    EXPECT_EQ(t->call([] { return 7; }), 7);
    // Made current, it makes its context current here again (another window's may have been).
    GLThread::setCurrent(t.get());
    EXPECT_EQ(log.attaches, 2);
    t->stop();
    EXPECT_EQ(log.detaches, 1);
    EXPECT_EQ(log.detachedOn, std::this_thread::get_id());
    EXPECT_EQ(GLThread::current(), nullptr);
}

TEST(GLThread, OneFrameIsDrawnWhileTheNextIsMadeAndNoMore) {
    GLThread t([] { return true; }, [] {});
    Gate frame1, frame2, posterWaits;
    std::atomic<bool> frame1Drawn{false};
    Gate* g1 = &frame1;
    Gate* g2 = &frame2;
    std::atomic<bool>* drawn = &frame1Drawn;
    // Frame 1 cannot finish until released: ending it returns at once (no frame before it) ...
    t.post([g1, drawn](const std::byte*) {
        g1->pass();
        *drawn = true;
    });
    t.endFrame();
    // ... but ending frame 2 waits for frame 1, which a helper (posting nothing) releases once the
    // poster is on its way into that wait.
    std::thread helper([&] {
        posterWaits.pass();
        frame1.release();
    });
    t.post([g2](const std::byte*) { g2->pass(); });
    posterWaits.release();
    t.endFrame();
    EXPECT_TRUE(frame1Drawn);
    // Frame 2 itself is still held: ending it did not wait for its own drawing.
    frame2.release();
    helper.join();
    // An empty frame still counts, so the next end does not wait for a frame never handed over.
    t.endFrame();
    t.endFrame();
}

TEST(GLThread, DrawingNeitherShownNorWaitedForIsHandedOverOnceLarge) {
    GLThread t([] { return true; }, [] {});
    std::promise<void> ran;
    std::promise<void>* r = &ran;
    t.post([r](const std::byte*) { r->set_value(); });
    std::vector<std::byte> pixels(40 * MB);
    t.postCopying(pixels.data(), pixels.size(), [](const std::byte*) {});
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

TEST(GLThread, BlocksGiveBackTheirRoomTwoFramesAfterABurst) {
    GLThread t([] { return true; }, [] {});
    const std::vector<std::byte> texture(MB);
    for (int i = 0; i < 256; ++i) t.postCopying(texture.data(), texture.size(), [](const std::byte*) {});
    t.endFrame();
    EXPECT_GT(t.heldBytes(), 64 * MB);
    const int small[16] = {};
    for (int frame = 0; frame < 2; ++frame) {
        t.postCopying(small, sizeof small, [](const std::byte*) {});
        t.endFrame();
    }
    EXPECT_LE(t.heldBytes(), 64 * MB);
}

TEST(GLThread, AFrameHandedOverWhileTheOneBeforeIsDrawnFindsTheRoomOfAFrame) {
    GLThread t([] { return true; }, [] {});
    const std::vector<std::byte> frameData(4 * MB);
    auto frame = [&] { t.postCopying(frameData.data(), frameData.size(), [](const std::byte*) {}); };
    for (int i = 0; i < 3; ++i) {
        frame();
        t.endFrame();
        t.finish();
    }
    const std::size_t held = t.heldBytes();
    Gate drawing, posterWaits;
    Gate* d = &drawing;
    frame();
    t.post([d](const std::byte*) { d->pass(); });
    t.endFrame();
    // The next frame is handed over while that one is still drawn; a helper lets it finish once the
    // poster is on its way into the wait for it.
    std::thread helper([&] {
        posterWaits.pass();
        drawing.release();
    });
    frame();
    posterWaits.release();
    t.endFrame();
    helper.join();
    frame();
    t.endFrame();
    t.finish();
    EXPECT_EQ(t.heldBytes(), held);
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

TEST(GLThread, AnyThreadButThePosterIsRefused) {
    GLThread t([] { return true; }, [] {});
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"post", [&t] { t.post([](const std::byte*) {}); }},
        {"postCopying", [&t] { t.postCopying("x", 1, [](const std::byte*) {}); }},
        {"call", [&t] { t.call([] { return 1; }); }},
        {"flush", [&t] { t.flush(); }},
        {"endFrame", [&t] { t.endFrame(); }},
        {"setCurrent", [&t] { GLThread::setCurrent(&t); }},
    };
    for (const auto& [name, use] : uses) {
        std::string refused;
        std::thread other([&] {
            try {
                use();
            } catch (const runtime::Error& e) {
                refused = e.what();
            }
        });
        other.join();
        EXPECT_EQ(refused,
                  "A window's GL calls are made from the thread that opened it, and this is another thread")
            << name;
    }
    EXPECT_EQ(GLThread::current(), nullptr);
    EXPECT_EQ(t.call([] { return 3; }), 3);  // the poster's own calls go on
}

namespace {
std::atomic<int> brokenCalls{0};
void countBroken() { ++brokenCalls; }

// A waiting call from a frame of its own, which is gone once it returns: were its call made later,
// the thread would write into that frame.
int askFromAFrameThatEnds(GLThread& t, std::atomic<int>& madeAfterBreak) {
    int answer = 7;
    const int seen = t.call([&] {
        ++madeAfterBreak;
        return answer;
    });
    return seen;
}
}  // namespace

TEST(GLThread, CallsQueuedBehindABreakAreDroppedBeforeAnyWaitReturns) {
    EXPECT_FALSE(GLThread::breakIfDrawingThread());  // not a drawing thread
    GLThread::setOnBroken(&countBroken);
    brokenCalls = 0;
    std::atomic<int> madeAfterBreak{0};
    std::atomic<int>* after = &madeAfterBreak;
    bool onThread = false;
    bool* told = &onThread;
    {
        GLThread t([] { return true; }, [] {});
        // What the display library's fatal error handler does when the drawing thread meets it, here
        // returning (the real one never does).
        t.post([told](const std::byte*) { *told = GLThread::breakIfDrawingThread(); });
        t.post([after](const std::byte*) { ++*after; });  // behind it in its block
        t.flush();
        t.post([after](const std::byte*) { ++*after; });  // in a block of its own
        t.flush();
        EXPECT_EQ(askFromAFrameThatEnds(t, madeAfterBreak), 0);
        EXPECT_EQ(brokenCalls.load(), 1);
        // Waits never hang on the broken thread, and the poster is not told again (its handler may
        // itself wait for the thread while it saves).
        t.endFrame();
        t.finish();
        EXPECT_EQ(t.call([] { return 1; }), 0);
        EXPECT_EQ(brokenCalls.load(), 1);
    }
    // The thread has ended: whatever it would still have made is made by now.
    EXPECT_EQ(madeAfterBreak.load(), 0);
    EXPECT_TRUE(onThread);
    GLThread::setOnBroken(nullptr);
}

TEST(GLThread, AThreadParkedInTheDisplayLibraryHoldsNoWait) {
    GLThread::setOnBroken(&countBroken);
    brokenCalls = 0;
    auto* t = new GLThread([] { return true; }, [] {});
    t->post([](const std::byte*) {
        if (GLThread::breakIfDrawingThread()) GLThread::parkDrawingThread();
    });
    EXPECT_EQ(t->call([] { return 1; }), 0);
    t->endFrame();
    EXPECT_EQ(brokenCalls.load(), 1);
    t->stop();  // does not wait for the parked thread, which never touches this object again
    delete t;
    GLThread::setOnBroken(nullptr);
}

// A library the drawing thread calls into ends the process from there (the display library's
// default for a refused request does): the process ends with its status, the thread's stop at exit
// not waiting for the thread's own calls.
TEST(GLThread, TheProcessEndsWhenTheDrawingThreadEndsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60);  // a hang ends here
            auto* t = new GLThread([] { return true; }, [] {});
            t->post([](const std::byte*) { std::exit(7); });
            t->post([](const std::byte*) {});
            t->finish();
            std::exit(3);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(GLThread, ABreakIsToldAtTheStartOfAFrameWithoutAWait) {
    GLThread::setOnBroken(&countBroken);
    brokenCalls = 0;
    GLThread t([] { return true; }, [] {});
    t.tellIfBroken();
    EXPECT_EQ(brokenCalls.load(), 0);
    std::promise<void> broke;
    std::promise<void>* b = &broke;
    t.post([b](const std::byte*) {
        GLThread::breakIfDrawingThread();
        b->set_value();
    });
    t.flush();
    broke.get_future().wait();
    t.tellIfBroken();
    EXPECT_EQ(brokenCalls.load(), 1);
    t.tellIfBroken();
    EXPECT_EQ(brokenCalls.load(), 1);
    GLThread::setOnBroken(nullptr);
}

TEST(GLThread, AFrameCountsItsCallsAndTheBytesRecordedForThem) {
    const int values[10] = {};
    for (GLThread::Mode mode : {GLThread::Mode::Threaded, GLThread::Mode::Inline}) {
        SCOPED_TRACE(mode == GLThread::Mode::Inline ? "inline" : "threaded");
        GLThread t([] { return true; }, [] {}, mode);
        t.post([](const std::byte*) {});
        t.postCopying(values, sizeof values, [](const std::byte*) {});
        t.call([] { return 1; });
        EXPECT_EQ(t.lastFrame().calls, 0u);  // nothing counted before the frame ends
        t.endFrame();
        EXPECT_EQ(t.lastFrame().calls, 3u);
        EXPECT_EQ(t.lastFrame().waits, 1u);
        if (mode == GLThread::Mode::Inline)
            EXPECT_EQ(t.lastFrame().bytes, 0u);
        else
            EXPECT_GE(t.lastFrame().bytes, sizeof values + 3 * sizeof(void*));
        t.endFrame();  // an empty frame
        EXPECT_EQ(t.lastFrame().calls, 0u);
    }
}
