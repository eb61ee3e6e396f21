// libFuzzer's entry points for the one program of every fuzz target: the program's own name,
// fuzz_NAME, picks the target NAME registered by tests/fuzz/FuzzTarget.h, and only that target's
// set-up runs. libFuzzer runs the program again by the same argv[0] (fork, merge, minimising), so
// those runs pick the same target. Any other name ends before fuzzing, with the names it answers to.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace {

struct Registered {
    std::string_view name;
    fuzz::TestOneInput test = nullptr;
    fuzz::Initialize initialize = nullptr;
    int tests = 0;
    int initializers = 0;
};

// Filled at static initialisation, from every target's unit in whatever order they start.
std::vector<Registered>& registry() {
    static std::vector<Registered> all;
    return all;
}

Registered& registered(std::string_view name) {
    for (Registered& entry : registry())
        if (entry.name == name) return entry;
    return registry().emplace_back(Registered{name});
}

std::string targetNames() {
    std::vector<std::string_view> names;
    for (const Registered& entry : registry()) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    std::string text;
    for (std::string_view name : names) (text += ' ') += name;
    return text;
}

// Ends the program before libFuzzer starts: no input is run, nothing is written.
[[noreturn]] void refuse(const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(2);
}

fuzz::TestOneInput chosen = nullptr;

}  // namespace

bool fuzz::registerTest(const char* name, TestOneInput test) {
    Registered& entry = registered(name);
    entry.test = test;
    ++entry.tests;
    return true;
}

bool fuzz::registerInitialize(const char* name, Initialize initialize) {
    Registered& entry = registered(name);
    entry.initialize = initialize;
    ++entry.initializers;
    return true;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::string_view path = argc && *argc > 0 && argv && *argv && (*argv)[0] ? (*argv)[0] : "";
    const std::string_view program = path.substr(path.find_last_of('/') + 1);
    for (const Registered& entry : registry())
        if (entry.tests != 1 || entry.initializers > 1)
            refuse(std::string(program) + ": fuzz target \"" + std::string(entry.name) + "\" has " +
                   std::to_string(entry.tests) + " test functions and " + std::to_string(entry.initializers) +
                   " set-ups registered; each needs one test function and at most one set-up\n");
    constexpr std::string_view prefix = "fuzz_";
    if (!program.starts_with(prefix))
        refuse(std::string(program) +
               ": every fuzz target in one program, picked by the name it is run by: fuzz_NAME (a link to "
               "this program beside it) for NAME one of:" +
               targetNames() + "\n");
    const std::string_view name = program.substr(prefix.size());
    for (const Registered& entry : registry()) {
        if (entry.name != name) continue;
        if (entry.initialize) entry.initialize();
        chosen = entry.test;
        return 0;
    }
    refuse(std::string(program) + ": no fuzz target \"" + std::string(name) +
           "\" in this program; it answers to fuzz_NAME for NAME one of:" + targetNames() + "\n");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!chosen) refuse("no fuzz target chosen: LLVMFuzzerInitialize did not run\n");
    return chosen(data, size);
}
