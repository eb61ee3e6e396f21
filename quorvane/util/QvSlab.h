#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#ifndef QV_SLAB_PLAIN
#if defined(__SANITIZE_ADDRESS__)
#define QV_SLAB_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_SLAB_PLAIN 1
#endif
#endif
#endif
#ifndef QV_SLAB_PLAIN
#define QV_SLAB_PLAIN 0
#endif

namespace quorvane::util {

/// Blocks of one size carved from large chunks, for the pooled maths objects. Their pools keep what
/// they make until the program ends, so a block needs no allocator header of its own (a point takes
/// 40 bytes instead of 48), and the parts an object takes one after another lie side by side, which
/// is what a walk over many objects reads. A released block is reused by the next allocation; chunks
/// are never given back. Under AddressSanitizer every block is its own allocation, so its checks
/// still see each object.
template <std::size_t Size>
class QvSlab {
public:
    /// A block of Size bytes, aligned to 8: a released one when there is one, else the next of the
    /// current chunk. Thread-safe.
    static void* allocate() {
#if QV_SLAB_PLAIN
        return ::operator new(Size);
#else
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.free) {
            Free* block = s.free;
            s.free = block->next;
            return block;
        }
        if (s.left == 0) {
            s.chunks.push_back(static_cast<char*>(::operator new(kChunk)));
            s.next = s.chunks.back();
            s.left = kChunk / kBlock;
        }
        void* block = s.next;
        s.next += kBlock;
        --s.left;
        return block;
#endif
    }

    /// Makes the block free for the next allocate; a null block is ignored. The memory stays with the slab.
    static void release(void* block) noexcept {
        if (!block) return;
#if QV_SLAB_PLAIN
        ::operator delete(block);
#else
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.free = new (block) Free{s.free};
#endif
    }

private:
    struct Free {
        Free* next;
    };
    /// Blocks keep the alignment of an object of pointers and doubles.
    static constexpr std::size_t kBlock = (Size < sizeof(Free) ? sizeof(Free) : Size + 7) / 8 * 8;
    static constexpr std::size_t kChunk = kBlock * 1024;
    struct State {
        std::mutex mutex;
        std::vector<char*> chunks;
        char* next = nullptr;
        std::size_t left = 0;
        Free* free = nullptr;
    };
    /// Never torn down: objects released during static destruction still have a live slab.
    static State& state() {
        static State* const s = new State();
        return *s;
    }
};

/// The class-wide operator new and delete of a slab-made class T: its own size from the slab, a
/// subclass of another size from the heap.
template <class T>
void* slabNew(std::size_t size) {
    return size == sizeof(T) ? QvSlab<sizeof(T)>::allocate() : ::operator new(size);
}

template <class T>
void slabDelete(void* block, std::size_t size) noexcept {
    if (size == sizeof(T))
        QvSlab<sizeof(T)>::release(block);
    else
        ::operator delete(block);
}

}  // namespace quorvane::util
