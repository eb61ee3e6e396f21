// The game object's loop.
//   GameLoopBunnies/N  bunnymark's N 16 × 16 QvSprites (N=1: the loop's own cost a frame, which
//                      does not grow with the sprites) bouncing in a group of the state of a 960 × 640
//                      game at scale 1 under the game object's loop (one update step and one draw
//                      through the tile-mode camera per host frame) in an offscreen window; 30 warm-up
//                      frames, then means over 200 of update_ms (the frame up to the draw), draw_submit_ms
//                      (the draw) and frame_ms (from one frame's start to the next's, each rendered and
//                      shown as the host loop does: the window's drawing thread finishes a frame while
//                      the next is made; the last one's drawing is waited for), the allocations of a warm
//                      update, of its draw and of the whole frame (render and show too, on any thread),
//                      rss_bytes_per_sprite (the growth of the resident memory from before the sprites are
//                      made to the end of the warm-up, over N) and heap_bytes_per_sprite (the growth of the
//                      allocator's bytes in use over making the sprites, over N: what the sprites themselves
//                      take, without the renderer's and the GL driver's share of the resident figure),
//                      page_faults_per_frame (the process's minor faults, the GL driver's threads' too:
//                      memory given back and taken again every frame shows here), apart from it
//                      main_page_faults_per_frame (the main thread's: the engine's update and draw and
//                      the recording of its GL calls) and drawing_page_faults_per_frame (the window's
//                      drawing thread's: the recorded calls replayed and the GL driver's work inside
//                      each, its own allocations too; inline, that is the main thread's),
//                      the GL calls of the last frame and the bytes recorded for its drawing thread,
//                      update_cpu_ms and draw_cpu_ms (the main thread's CPU time in the update and
//                      the draw: against update_ms and draw_submit_ms, the time it was not run),
//                      printed as a line "quorvane game_loop N=… update_ms=… draw_submit_ms=… frame_ms=…
//                      rss_bytes_per_sprite=… heap_bytes_per_sprite=… page_faults_per_frame=…
//                      main_page_faults_per_frame=… drawing_page_faults_per_frame=… gl_calls=…
//                      recorded_bytes=… update_cpu_ms=… draw_cpu_ms=…" beside bunnymark's.
//   EmptyHostFrame     a frame of an empty state: the loop's own cost.
//   StateSwitch1000    a switch away from a state of 1,000 members (destroyed) to a new one.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "bench/support/Allocations.h"
#include "bench/support/GLCounts.h"
#include "bench/support/GameHost.h"
#include "bench/support/ThreadFaults.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvSignal0.h"

namespace {

using namespace quorvane;
using Clock = std::chrono::steady_clock;

// The calling thread's CPU time in ms: what it ran, without the time it waited to be run.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The process's resident memory, from the kernel's page counts.
long residentBytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The allocator's bytes in use, small blocks and mapped ones.
long heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

constexpr int kWidth = bench::GameHost::WIDTH;
constexpr int kHeight = bench::GameHost::HEIGHT;
constexpr int kSide = 16;

class Bunny : public QvSprite {
public:
    static std::shared_ptr<Bunny> make(double x, double y) { return makeAs<Bunny>(x, y, Asset()); }
    void update(double elapsed) override {
        QvSprite::update(elapsed);
        if (x < 0 || x > kWidth - kSide) velocity->set_x(-velocity->x);
        if (y < 0 || y > kHeight - kSide) velocity->set_y(-velocity->y);
    }

protected:
    Bunny() = default;
    friend class QvSprite;
};

// The game of a 960 x 640 window at scale 1, with a way to switch its state at once.
struct Host : bench::GameHost {
    Host() : GameHost("Game loop", kWidth, kHeight, std::nullopt) {}
    void switchTo(const std::shared_ptr<QvState>& state) {
        game->_nextState = util::typeLimit::NextState::fromState(state);
        game->switchState();
    }
};

Host& host() {
    static Host h;
    return h;
}

void GameLoopBunnies(benchmark::State& st) {
    Host& h = host();
    const int count = int(st.range(0));
    // What earlier runs freed goes back first, so the growth is this run's own.
    malloc_trim(0);
    const long residentBefore = residentBytes();
    const long heapBefore = heapBytes();
    auto state = std::make_shared<QvState>();
    auto group = std::make_shared<group::QvTypedGroup<QvSprite>>();
    math::QvRandom random(12345);
    for (int i = 0; i < count; ++i) {
        auto b = Bunny::make(random.float_(0, kWidth - kSide), random.float_(0, kHeight - kSide));
        b->makeGraphic(kSide, kSide, util::QvColor(static_cast<int>(0xFFCC8844u)));
        b->velocity->set(random.float_(-100, 100), random.float_(-100, 100));
        group->add(b);
    }
    state->add(group);
    const double heapPerSprite = double(heapBytes() - heapBefore) / count;
    h.switchTo(state);
    // The update step ends where the draw's first signal goes out.
    Clock::time_point drawStart;
    double drawStartCpu = 0;
    runtime::Callback<void()> onPreDraw([&drawStart, &drawStartCpu] {
        drawStart = Clock::now();
        drawStartCpu = threadCpuMs();
    });
    QvG::signals->preDraw->add(onPreDraw);
    constexpr int kFrames = 200;
    double update = 0, submit = 0, frame = 0, updateCpu = 0, submitCpu = 0;
    long updateAllocs = 0, drawAllocs = 0, frameAllocs = 0;
    long allocsAtDraw = 0;
    runtime::Callback<void()> countAtDraw([&allocsAtDraw] { allocsAtDraw = bench::allocations.load(); });
    QvG::signals->preDraw->add(countAtDraw);
    double rssPerSprite = 0;
    double faults = 0, mainFaults = 0, drawingFaults = 0;
    for (auto _ : st) {
        for (int i = 0; i < 30; ++i) h.frame(), h.present();
        platform::graphics::opengl::gl::Finish();
        rssPerSprite = double(residentBytes() - residentBefore) / count;
        update = submit = frame = updateCpu = submitCpu = 0;
        updateAllocs = drawAllocs = 0;
        const long faultsBefore = minorFaults();
        const auto threadsBefore = bench::ThreadFaults::now();
        const long allocsBefore = bench::allocations.load();
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            const long a0 = bench::allocations.load();
            const double c0 = threadCpuMs();
            const auto t0 = Clock::now();
            h.frame();
            const auto t2 = Clock::now();
            const double c2 = threadCpuMs();
            updateCpu += drawStartCpu - c0;
            submitCpu += c2 - drawStartCpu;
            const long a2 = bench::allocations.load();
            updateAllocs += allocsAtDraw - a0;
            drawAllocs += a2 - allocsAtDraw;
            h.present();
            update += ms(drawStart - t0);
            submit += ms(t2 - drawStart);
        }
        platform::graphics::opengl::gl::Finish();
        frame = ms(Clock::now() - start);
        frameAllocs = bench::allocations.load() - allocsBefore;
        faults = double(minorFaults() - faultsBefore) / kFrames;
        const auto threadsAfter = bench::ThreadFaults::now();
        mainFaults = double(threadsAfter.mainThreadSince(threadsBefore)) / kFrames;
        drawingFaults = double(threadsAfter.drawingThreadsSince(threadsBefore)) / kFrames;
        update /= kFrames;
        submit /= kFrames;
        updateCpu /= kFrames;
        submitCpu /= kFrames;
        frame /= kFrames;
    }
    QvG::signals->preDraw->remove(onPreDraw);
    QvG::signals->preDraw->remove(countAtDraw);
    st.counters["update_ms"] = update;
    st.counters["draw_submit_ms"] = submit;
    st.counters["frame_ms"] = frame;
    st.counters["update_cpu_ms"] = updateCpu;
    st.counters["draw_cpu_ms"] = submitCpu;
    st.counters["update_allocs"] = double(updateAllocs) / kFrames;
    st.counters["draw_allocs"] = double(drawAllocs) / kFrames;
    st.counters["frame_allocs"] = double(frameAllocs) / kFrames;
    st.counters["rss_bytes_per_sprite"] = rssPerSprite;
    st.counters["heap_bytes_per_sprite"] = heapPerSprite;
    st.counters["page_faults_per_frame"] = faults;
    st.counters["main_page_faults_per_frame"] = mainFaults;
    st.counters["drawing_page_faults_per_frame"] = drawingFaults;
    const auto sent = bench::sentLastFrame();
    st.counters["gl_calls"] = double(sent.calls);
    st.counters["recorded_bytes"] = double(sent.bytes);
    st.counters["gl_waits"] = double(sent.waits);
    std::printf(
        "quorvane game_loop N=%d update_ms=%.4f draw_submit_ms=%.4f frame_ms=%.4f rss_bytes_per_sprite=%.0f "
        "heap_bytes_per_sprite=%.0f page_faults_per_frame=%.1f main_page_faults_per_frame=%.1f "
        "drawing_page_faults_per_frame=%.1f gl_calls=%zu gl_waits=%zu recorded_bytes=%zu update_cpu_ms=%.4f "
        "draw_cpu_ms=%.4f\n",
        count, update, submit, frame, rssPerSprite, heapPerSprite, faults, mainFaults, drawingFaults,
        sent.calls, sent.waits, sent.bytes, updateCpu, submitCpu);
    h.switchTo(std::make_shared<QvState>());
}
BENCHMARK(GameLoopBunnies)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("N")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void EmptyHostFrame(benchmark::State& st) {
    Host& h = host();
    h.switchTo(std::make_shared<QvState>());
    for (auto _ : st) h.frame();
}
BENCHMARK(EmptyHostFrame);

void StateSwitch1000(benchmark::State& st) {
    Host& h = host();
    for (auto _ : st) {
        st.PauseTiming();
        auto state = std::make_shared<QvState>();
        for (int i = 0; i < 1000; ++i) state->add(std::make_shared<QvBasic>());
        h.switchTo(state);
        auto next = std::make_shared<QvState>();
        st.ResumeTiming();
        h.switchTo(next);
    }
}
BENCHMARK(StateSwitch1000)->Unit(benchmark::kMicrosecond);

}  // namespace
