// The leak a canary must see reported: 128 bytes allocated from a frame of its own, then dropped.
#pragma once

#include <cstring>

namespace qvcanary {

inline char* volatile held = nullptr;

[[gnu::noinline]] inline void leakOneBlock() {
    held = new char[128];
    std::memset(held, 1, 128);
    held = nullptr;
}

}  // namespace qvcanary
