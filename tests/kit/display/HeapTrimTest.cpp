#include "kit/display/opengl/HeapTrim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using kit::display::opengl::HeapTrim;

constexpr std::size_t MB = std::size_t(1) << 20;

// A process whose resident size and heap in use the test sets; a trim gives `given` of the
// resident size back (or leaves it unknown).
struct Process {
    std::size_t resident = 0;
    std::size_t used = 0;
    std::size_t given = 0;
    bool trimLeavesUnknown = false;
    int trims = 0;
    int reads = 0;
    HeapTrim trim{[this] {
                      ++reads;
                      return resident;
                  },
                  [this] {
                      ++trims;
                      resident = trimLeavesUnknown ? 0 : resident - given;
                  },
                  1.0, 8 * MB, [this] { return used; }};
};

TEST(HeapTrim, TrimsOnceGrowthSinceTheLeastSeenReachesTheStep) {
    struct Case {
        const char* what;
        std::vector<std::size_t> residents;  // one look a second, MB
        std::vector<bool> trimmed;
    };
    const std::vector<Case> cases = {
        {"the first look only sets where growth counts from", {200}, {false}},
        {"growth short of the step", {100, 107, 107}, {false, false, false}},
        {"the step reached", {100, 108}, {false, true}},
        {"growth counts from the least seen, not the first", {100, 90, 97, 98}, {false, false, false, true}},
        {"after a trim, from what it left", {100, 120, 127, 128}, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        Process p;
        double now = 10;
        for (std::size_t i = 0; i < c.residents.size(); ++i, now += 1) {
            p.resident = c.residents[i] * MB;
            EXPECT_EQ(p.trim.check(now), c.trimmed[i]) << c.what << ", look " << i;
        }
        int expected = 0;
        for (bool t : c.trimmed) expected += t;
        EXPECT_EQ(p.trims, expected) << c.what;
        EXPECT_EQ(p.trim.trims(), expected) << c.what;
    }
}

TEST(HeapTrim, TrimsOnceTheHeapInUseFellByTheStepFromTheMostItHeld) {
    struct Case {
        const char* what;
        std::vector<std::size_t> used;  // one look a second, MB; the resident size stays
        std::vector<bool> trimmed;
    };
    const std::vector<Case> cases = {
        {"a fall short of the step", {40, 40, 33}, {false, false, false}},
        {"a fall of the step, from the most held at two looks", {10, 40, 40, 33, 32},
         {false, false, false, false, true}},
        {"a frame's scratch seen at one look is neither the most nor a fall", {10, 40, 10, 10, 10},
         {false, false, false, false, false}},
        {"after a trim, from what was in use then", {40, 40, 32, 32, 28, 24}, {false, false, true, false, false, true}},
        {"unknown, never a fall", {40, 40, 0, 0}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Process p;
        p.resident = 100 * MB;
        double now = 10;
        for (std::size_t i = 0; i < c.used.size(); ++i, now += 1) {
            p.used = c.used[i] * MB;
            EXPECT_EQ(p.trim.check(now), c.trimmed[i]) << c.what << ", look " << i;
        }
    }
}

TEST(HeapTrim, LooksAtMostOnceAPeriodAndSurvivesAClockGoingBack) {
    Process p;
    p.resident = 100 * MB;
    EXPECT_FALSE(p.trim.check(5.0));
    p.resident = 200 * MB;
    EXPECT_FALSE(p.trim.check(5.5));  // within the second: not even read
    EXPECT_EQ(p.reads, 1);
    EXPECT_TRUE(p.trim.check(6.0));
    // A clock set back (another steady clock, a test's) looks again rather than waiting forever.
    p.resident = 300 * MB;
    EXPECT_TRUE(p.trim.check(1.0));
    EXPECT_EQ(p.trims, 2);
}

TEST(HeapTrim, AnUnknownSizeNeverTrims) {
    Process p;
    p.resident = 0;
    for (double now = 0; now < 10; now += 1) EXPECT_FALSE(p.trim.check(now));
    EXPECT_EQ(p.trims, 0);
    // Known again: counts from there.
    p.resident = 100 * MB;
    EXPECT_FALSE(p.trim.check(20));
    p.resident = 110 * MB;
    EXPECT_TRUE(p.trim.check(21));
}

TEST(HeapTrim, AnUnknownSizeAfterATrimCountsFromBeforeIt) {
    Process p;
    p.trimLeavesUnknown = true;
    p.resident = 100 * MB;
    EXPECT_FALSE(p.trim.check(0));
    p.resident = 120 * MB;
    EXPECT_TRUE(p.trim.check(1));
    // Read as 0 after the trim: the floor is what it was before it, so 127 does not trim again.
    p.trimLeavesUnknown = false;
    p.resident = 127 * MB;
    EXPECT_FALSE(p.trim.check(2));
    p.resident = 128 * MB;
    EXPECT_TRUE(p.trim.check(3));
}

TEST(HeapTrim, OffItNeitherReadsNorTrims) {
    Process p;
    p.trim.setEnabled(false);
    p.resident = 100 * MB;
    EXPECT_FALSE(p.trim.check(0));
    p.resident = 500 * MB;
    EXPECT_FALSE(p.trim.check(1));
    EXPECT_EQ(p.reads, 0);
    EXPECT_EQ(p.trims, 0);
    // On again, it starts counting where it is.
    p.trim.setEnabled(true);
    EXPECT_FALSE(p.trim.check(2));
    EXPECT_EQ(p.trims, 0);
}

std::size_t residentNow() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%lu %lu", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE));
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_OTHER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_OTHER_ALLOCATOR 1
#endif

TEST(HeapTrim, AThreadsFreeTopGoesBackWhichTheLibrarysTrimKeeps) {
#if !defined(__GLIBC__) || defined(QV_OTHER_ALLOCATOR)
    GTEST_SKIP() << "the C library's own allocator only";
#else
    // As the renderer pins them: a block of megabytes comes from the arena and a freed top stays.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::size_t freed = 0, trimmed = 0, givenBack = 0;
    std::thread([&] {
        void* warm = std::malloc(64);  // the thread's arena
        void* block = std::malloc(20 * MB);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, 20 * MB);
        std::free(block);  // into the top
        freed = residentNow();
        malloc_trim(0);
        trimmed = residentNow();
        HeapTrim::giveBackThreadTop();
        givenBack = residentNow();
        std::free(warm);
    }).join();
    EXPECT_GE(trimmed + MB, freed);  // for the record: the library's trim keeps a thread's top
    EXPECT_GE(freed, givenBack + 16 * MB);
#endif
}

TEST(HeapTrim, LooksFromManyThreadsAtOnceTrimOncePerGrowth) {
    std::atomic<std::size_t> resident{100 * MB};
    std::atomic<int> trims{0};
    HeapTrim trim([&] { return resident.load(); },
                  [&] {
                      ++trims;
                      resident = 100 * MB;
                  },
                  0.0, 8 * MB);
    trim.check(0);
    resident = 200 * MB;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) trim.check(1.0 + i);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(trims.load(), 1);
    EXPECT_EQ(trim.trims(), 1);
}

}  // namespace
