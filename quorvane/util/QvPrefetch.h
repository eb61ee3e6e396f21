#pragma once

namespace quorvane::util {

/// Asks for the cache line at p; only a hint, null is skipped. The empty asm is a side effect the
/// compiler must keep: without one, a helper that only prefetches counts as free of effects, and
/// its calls (prefetches and all) are dropped.
inline void prefetch(const void* p) {
    if (!p) return;
    __builtin_prefetch(p);
    asm volatile("" : : "r"(p));
}

/// The first `lines` cache lines from p.
inline void prefetchLines(const void* p, int lines) {
    if (!p) return;
    for (int line = 0; line < lines; ++line) prefetch(static_cast<const char*>(p) + 64 * line);
}

}  // namespace quorvane::util
