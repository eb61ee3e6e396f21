#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace kit::display::opengl {

// Gives the heap's free pages back to the system whenever the process's resident memory has grown
// by `step` bytes since it last did, the heap's bytes in use have fallen by `step` from the most
// they held since then (what was freed is still resident), or the resident memory beyond the heap
// in use has grown by `step` from the least it was since then (blocks freed while others as large
// are made elsewhere, which neither growth nor a fall shows), looked at once a `period` at most. The renderer pins the
// allocator's thresholds so that a frame's scratch stays mapped (GLRendererState.cpp); then nothing
// freed is ever handed back, and blocks of megabytes freed and made again (a layer's pictures, the
// software driver's textures, a burst of recorded uploads) leave holes that are never returned.
// Trimming keeps what is in use; memory freed a moment ago and taken again costs its pages once more.
class HeapTrim {
public:
    // `resident`: the process's resident bytes, 0 when unknown; `trim`: gives free pages back;
    // `inUse`: the heap's bytes in use, 0 when unknown (or no function: only growth counts).
    HeapTrim(std::function<std::size_t()> resident, std::function<void()> trim, double period = 1.0,
             std::size_t step = std::size_t(8) << 20, std::function<std::size_t()> inUse = {});

    // Looks, at `now` seconds on any steady clock; answers whether it trimmed. Any thread.
    bool check(double now);
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    int trims() const { return trims_; }

    // The process's, with /proc/self/statm and the C library's trim; each renderer that trims
    // (RendererOptions::trimHeap) looks through it after its frame.
    static HeapTrim& process();
    // Seconds on the steady clock.
    static double now();
    // Gives back the pages of the calling thread's arena's free top, which the C library's trim
    // leaves to a thread's arena until it passes the trim threshold (pinned at 64 MB): the
    // process's trim runs it on the drawing thread, whose arena the driver's textures come from.
    static void giveBackThreadTop();
    // The trim threshold the renderer pins (GLRendererState.cpp), set again after the top went back.
    static constexpr std::size_t kPinnedTrimThreshold = std::size_t(64) << 20;

private:
    std::function<std::size_t()> resident_;
    std::function<void()> trim_;
    std::function<std::size_t()> inUse_;
    double period_;
    std::size_t step_;
    std::atomic<bool> enabled_{true};
    std::atomic<int> trims_{0};
    std::mutex mutex_;
    bool looked_ = false;
    double lastLook_ = 0;
    std::size_t floor_ = 0;  // the least seen since the last trim, or what was left right after it
    // The heap in use, as the lesser of the last two looks: a frame's scratch, freed a moment
    // later, seen at one look neither raises the most nor, gone at the next, counts as a fall.
    std::size_t lastInUse_ = 0;
    std::size_t mostInUse_ = 0;  // the most of that since the last trim
    // Resident bytes beyond the heap in use at the last look, and the least of that since the last
    // trim (a dip at one look counted no lower: a frame's scratch in use just then).
    std::size_t lastSlack_ = 0;
    std::size_t leastSlack_ = 0;
};

}  // namespace kit::display::opengl
