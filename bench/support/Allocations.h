#pragma once

#include <atomic>

namespace bench {

// Every `operator new` of the program (plain and aligned, on any thread), counted by the
// replacements in Allocations.cpp.
extern std::atomic<long> allocations;

}  // namespace bench
