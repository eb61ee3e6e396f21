#pragma once

#include <atomic>

namespace bench {

// Every plain `operator new` of the program, counted by the replacements in Allocations.cpp.
extern std::atomic<long> allocations;

}  // namespace bench
