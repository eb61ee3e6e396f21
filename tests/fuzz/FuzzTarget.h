// Every fuzz target is a part of one program (tests/fuzz/CMakeLists.txt), which runs the one its
// own name picks: run as fuzz_NAME (a link beside it), it fuzzes NAME (tests/fuzz/FuzzMain.cpp).
// A target registers its entry under its name instead of defining libFuzzer's:
//
//     QV_FUZZ_INITIALIZE(NAME) { ... }  optional: set-up before the first input, run only for NAME
//     QV_FUZZ_TARGET(NAME) { ... }      one input, in `data` and `size`; returns 0 (or -1 to keep
//                                       the input out of the corpus), as LLVMFuzzerTestOneInput does
//
// The sources compile as one unit with QV_UNITY: the functions these define are named after the
// target, and the file-local names of one target's source must not be another's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

using TestOneInput = int (*)(const std::uint8_t* data, std::size_t size);
using Initialize = void (*)();

// At static initialisation, before main; each returns true, to initialise a registration variable.
bool registerTest(const char* name, TestOneInput test);
bool registerInitialize(const char* name, Initialize initialize);

}  // namespace fuzz

#define QV_FUZZ_TARGET(NAME)                                                                        \
    static int qvFuzzTest_##NAME(const std::uint8_t* data, std::size_t size);                     \
    [[maybe_unused]] static const bool qvFuzzTestRegistered_##NAME =                               \
        ::fuzz::registerTest(#NAME, &qvFuzzTest_##NAME);                                           \
    static int qvFuzzTest_##NAME([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size)

#define QV_FUZZ_INITIALIZE(NAME)                                                                    \
    static void qvFuzzInitialize_##NAME();                                                         \
    [[maybe_unused]] static const bool qvFuzzInitializeRegistered_##NAME =                         \
        ::fuzz::registerInitialize(#NAME, &qvFuzzInitialize_##NAME);                               \
    static void qvFuzzInitialize_##NAME()
