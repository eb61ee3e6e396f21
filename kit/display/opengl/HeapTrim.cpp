#include "kit/display/opengl/HeapTrim.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kit::display::opengl {

HeapTrim::HeapTrim(std::function<std::size_t()> resident, std::function<void()> trim, double period,
                   std::size_t step)
    : resident_(std::move(resident)), trim_(std::move(trim)), period_(period), step_(step) {}

bool HeapTrim::check(double now) {
    if (!enabled_) return false;
    std::lock_guard lock(mutex_);
    if (looked_ && now >= lastLook_ && now - lastLook_ < period_) return false;
    looked_ = true;
    lastLook_ = now;
    const std::size_t resident = resident_ ? resident_() : 0;
    if (resident == 0) return false;
    if (floor_ == 0 || resident < floor_) {
        floor_ = resident;
        return false;
    }
    if (resident - floor_ < step_) return false;
    if (trim_) trim_();
    ++trims_;
    // What was in use stays: the next trim waits for as much growth again from here.
    const std::size_t after = resident_();
    floor_ = after ? after : resident;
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

void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

HeapTrim& HeapTrim::process() {
    // Never destroyed: a frame drawn while the program's statics go still finds it.
    static HeapTrim& trim = *new HeapTrim(residentBytes, trimHeap);
    return trim;
}

}  // namespace kit::display::opengl
