#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvane::util {

/// Asks for the cache line at p; only a hint, null is skipped. The empty asm is a side effect the
/// compiler must keep: without one, a helper that only prefetches counts as free of effects, and
/// its calls (prefetches and all) are dropped.
inline void prefetch(const void* p) {
    if (!p) return;
    __builtin_prefetch(p);
    asm volatile("" : : "r"(p));
}

/// Every cache line of the `bytes` bytes at p.
inline void prefetchRange(const void* p, std::size_t bytes) {
    if (!p || bytes == 0) return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    for (std::uintptr_t line = start / 64; line <= (start + bytes - 1) / 64; ++line)
        prefetch(reinterpret_cast<const void*>(line * 64));
}

/// The first `lines` cache lines from p.
inline void prefetchLines(const void* p, int lines) {
    if (!p) return;
    for (int line = 0; line < lines; ++line) prefetch(static_cast<const char*>(p) + 64 * line);
}

}  // namespace quorvane::util
