#include "kit/display/opengl/HeapTrim.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <utility>

#include <unistd.h>

#include "platform/graphics/opengl/GLThread.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit::display::opengl {

HeapTrim::HeapTrim(std::function<std::size_t()> resident, std::function<void()> trim, double period,
                   std::size_t step, std::function<std::size_t()> inUse)
    : resident_(std::move(resident)), trim_(std::move(trim)), inUse_(std::move(inUse)), period_(period), step_(step) {}

bool HeapTrim::check(double now) {
    if (!enabled_) return false;
    std::lock_guard lock(mutex_);
    if (looked_ && now >= lastLook_ && now - lastLook_ < period_) return false;
    looked_ = true;
    lastLook_ = now;
    const std::size_t resident = resident_ ? resident_() : 0;
    if (resident == 0) return false;
    const std::size_t seen = inUse_ ? inUse_() : 0;
    const std::size_t used = std::min(seen, lastInUse_ ? lastInUse_ : seen);
    lastInUse_ = seen;
    mostInUse_ = std::max(mostInUse_, used);
    // The slack: resident beyond the heap in use (libraries, stacks, free heap still resident),
    // over two looks: it has risen once it is up at both, and its least counts a dip at one look
    // no lower (a frame's scratch in use at one look, free and kept for the next frame at others).
    const std::size_t slackNow = seen > 0 && resident > seen ? resident - seen : 0;
    const std::size_t before = lastSlack_ ? lastSlack_ : slackNow;
    lastSlack_ = slackNow;
    if (slackNow > 0) leastSlack_ = std::min(leastSlack_ ? leastSlack_ : slackNow, std::max(slackNow, before));
    const std::size_t risen = std::min(slackNow, before);
    if (floor_ == 0) {
        floor_ = resident;
        return false;
    }
    floor_ = std::min(floor_, resident);
    const bool grew = resident - floor_ >= step_;
    const bool freed = used > 0 && mostInUse_ - used >= step_;
    const bool loose = slackNow > 0 && risen > leastSlack_ && risen - leastSlack_ >= step_;
    if (!grew && !freed && !loose) return false;
    if (trim_) trim_();
    ++trims_;
    // What was in use stays: the next trim waits for as much growth, or as large a fall, from here.
    const std::size_t after = resident_();
    floor_ = after ? after : resident;
    mostInUse_ = used;
    lastSlack_ = leastSlack_ = after > seen && seen > 0 ? after - seen : slackNow;
    return true;
}

double HeapTrim::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

std::size_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%lu %lu", &pages, &resident) == 2;
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    return read && page > 0 ? std::size_t(resident) * std::size_t(page) : 0;
}

std::size_t heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
    // The drawing thread's arena holds the driver's textures and scratch: its top goes back there.
    if (auto* drawing = platform::graphics::opengl::GLThread::current())
        drawing->post([](const std::byte*) { HeapTrim::giveBackThreadTop(); });
#endif
}

}  // namespace

void HeapTrim::giveBackThreadTop() {
#if defined(__GLIBC__)
    // A thread arena's top shrinks only in the trim that a free of a block of 64 KB or more makes
    // there, and only past the trim threshold: lowered for one such free of this thread's. (A block
    // taken out of the top to be given back page by page missed it whenever the arena, near its
    // most, had no room for the block: it then came from elsewhere.)
    constexpr std::size_t kKept = std::size_t(128) << 10;
    constexpr std::size_t kLargeFree = std::size_t(96) << 10;  // below any mmap threshold
    mallopt(M_TRIM_THRESHOLD, int(kKept));
    void* volatile block = std::malloc(kLargeFree);  // volatile: the pair is not left out
    std::free(block);
    mallopt(M_TRIM_THRESHOLD, int(kPinnedTrimThreshold));
#endif
}

HeapTrim& HeapTrim::process() {
    // Never destroyed: a frame drawn while the program's statics go still finds it.
    static HeapTrim& trim = *new HeapTrim(residentBytes, trimHeap, 1.0, std::size_t(4) << 20, heapInUse);
    return trim;
}

}  // namespace kit::display::opengl
