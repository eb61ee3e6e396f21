// Puts this thread's dynamic TLS block 16 bytes into a page, where the sanitizer runtime takes the
// allocator's chunk header before it for the block's extent and its leak checker crashed at exit,
// then leaks one block of its own: the test command must still get that leak reported.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "LeakOneBlock.h"

namespace {

// The module's block is 48 bytes; with the allocator's 16-byte header each takes 64, one after the
// other from a fresh run of them.
constexpr std::size_t BLOCK = 48;
constexpr std::uintptr_t CHUNK = 64;
constexpr std::uintptr_t PAGE = 4096;
constexpr std::uintptr_t MISREAD_AT = 16;

// Reachable to the end: not leaks.
void* taken[PAGE / CHUNK + 1];

}  // namespace

int main() {
    void* module = dlopen(QV_TLS_MODULE, RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto touch = reinterpret_cast<char* (*)()>(dlsym(module, "touchTlsBlock"));
    // Blocks of the module's size until the next one starts 16 bytes into a page: the C library
    // allocates this thread's block on the first touch, and it gets that one.
    std::uintptr_t last = 0;
    for (std::size_t i = 0; i < std::size(taken) && (last + CHUNK) % PAGE != MISREAD_AT; ++i)
        last = reinterpret_cast<std::uintptr_t>(taken[i] = std::malloc(BLOCK));
    const auto block = reinterpret_cast<std::uintptr_t>(touch());
    if (block % PAGE != MISREAD_AT) {
        std::fprintf(stderr, "The thread's TLS block is at %#jx, not %ju bytes into a page\n",
                     static_cast<std::uintmax_t>(block), static_cast<std::uintmax_t>(MISREAD_AT));
        return 3;
    }
    qvcanary::leakOneBlock();
    return 0;
}
