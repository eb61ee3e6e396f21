#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace kit::display::opengl {

// Gives the heap's free pages back to the system whenever the process's resident memory has grown
// by `step` bytes since it last did, looked at once a `period` at most. The renderer pins the
// allocator's thresholds so that a frame's scratch stays mapped (GLRendererState.cpp); then nothing
// freed is ever handed back, and blocks of megabytes freed and made again (a layer's pictures, the
// software driver's textures, a burst of recorded uploads) leave holes that are never returned.
// Trimming keeps what is in use; memory freed a moment ago and taken again costs its pages once more.
class HeapTrim {
public:
    // `resident`: the process's resident bytes, 0 when unknown; `trim`: gives free pages back.
    HeapTrim(std::function<std::size_t()> resident, std::function<void()> trim, double period = 1.0,
             std::size_t step = std::size_t(8) << 20);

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

private:
    std::function<std::size_t()> resident_;
    std::function<void()> trim_;
    double period_;
    std::size_t step_;
    std::atomic<bool> enabled_{true};
    std::atomic<int> trims_{0};
    std::mutex mutex_;
    bool looked_ = false;
    double lastLook_ = 0;
    std::size_t floor_ = 0;  // the least seen since the last trim, or what was left right after it
};

}  // namespace kit::display::opengl
