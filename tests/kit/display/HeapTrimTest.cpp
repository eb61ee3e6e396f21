#include "kit/display/opengl/HeapTrim.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/mman.h>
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

TEST(HeapTrim, TrimsOnceWhatIsResidentBeyondTheHeapInUseRoseByTheStepAtTwoLooks) {
    struct Case {
        const char* what;
        std::vector<std::size_t> resident, used;  // one look a second, MB
        std::vector<bool> trimmed;
    };
    const std::vector<Case> cases = {
        // Pictures let go and others made elsewhere: neither the growth nor the fall reach the step.
        {"blocks freed and others made elsewhere", {100, 103, 106, 106}, {40, 38, 37, 37}, {false, false, false, true}},
        {"risen at one look only", {100, 103, 106, 100, 100}, {40, 38, 37, 40, 40}, {false, false, false, false, false}},
        {"taken and in use: nothing loose", {100, 104, 107, 107}, {40, 44, 47, 47}, {false, false, false, false}},
        {"after a trim, from what it left beyond the heap in use", {100, 103, 106, 106, 100, 104, 107, 107},
         {40, 38, 37, 37, 37, 36, 36, 36}, {false, false, false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        Process p;
        p.given = 6 * MB;
        double now = 10;
        for (std::size_t i = 0; i < c.resident.size(); ++i, now += 1) {
            p.resident = c.resident[i] * MB;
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

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_OTHER_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_OTHER_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(QV_OTHER_ALLOCATOR)
// Writes every page of the block, as the driver's textures are written.
void touch(void* block, std::size_t bytes) {
    auto* p = static_cast<volatile std::uint8_t*>(block);
    for (std::size_t i = 0; i < bytes; i += 4096) p[i] = 1;
}

// The bytes of the whole pages from `at` on that are resident (an address kept, not a pointer:
// the block may be freed).
std::size_t residentIn(std::uintptr_t at, std::size_t bytes) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (at + page - 1) / page * page;
    const std::uintptr_t to = (at + bytes) / page * page;
    std::vector<unsigned char> in((to - from) / page);
    if (to <= from || mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) return 0;
    std::size_t n = 0;
    for (unsigned char c : in) n += c & 1;
    return n * page;
}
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
        touch(block, 20 * MB);
        const auto at = std::uintptr_t(block);
        std::free(block);  // into the top
        freed = residentIn(at, 20 * MB);
        malloc_trim(0);
        trimmed = residentIn(at, 20 * MB);
        HeapTrim::giveBackThreadTop();
        givenBack = residentIn(at, 20 * MB);
        std::free(warm);
    }).join();
    EXPECT_GE(freed, 19 * MB);
    EXPECT_GE(trimmed + MB, freed);  // for the record: the library's trim keeps a thread's top
    EXPECT_LE(givenBack, MB);
#endif
}

TEST(HeapTrim, AThreadsFreeTopGoesBackWhenItsArenaHasNoRoomLeftToGrow) {
#if !defined(__GLIBC__) || defined(QV_OTHER_ALLOCATOR)
    GTEST_SKIP() << "the C library's own allocator only";
#else
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    std::size_t freed = 0, givenBack = 0;
    std::thread([&] {
        // The thread's arena filled in blocks of a megabyte to the end of its heap (64 MB at
        // most: the next block comes from elsewhere), then its last 19 freed into the top: no room
        // is left there for a block of the top's size and more.
        const auto heapOf = [](const void* p) { return std::uintptr_t(p) >> 26; };
        std::vector<void*> blocks{std::malloc(MB)};
        for (;;) {
            void* next = std::malloc(MB);
            ASSERT_NE(next, nullptr);
            if (heapOf(next) != heapOf(blocks.front())) {
                std::free(next);
                break;
            }
            blocks.push_back(next);
        }
        ASSERT_GT(blocks.size(), 40u);
        const std::size_t top = blocks.size() - 19;
        const auto from = std::uintptr_t(blocks[top]);
        const std::size_t bytes = std::uintptr_t(blocks.back()) - from + MB;
        for (std::size_t i = top; i < blocks.size(); ++i) touch(blocks[i], MB);
        for (std::size_t i = blocks.size(); i-- > top;) std::free(blocks[i]);
        blocks.resize(top);
        freed = residentIn(from, bytes);
        HeapTrim::giveBackThreadTop();
        givenBack = residentIn(from, bytes);
        for (void* k : blocks) std::free(k);
    }).join();
    EXPECT_GE(freed, 18 * MB);
    EXPECT_LE(givenBack, MB);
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
