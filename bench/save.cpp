// Writing and reading the save text of a game record with 200 tasks, and a whole slot flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveWriter.h"
#include "quorvane/util/QvSharedObject.h"

namespace {

using runtime::Dynamic;

// Builds the same record for the same count, so runs compare. The fields vary with the index:
// every third task is done, every fifth has a null note, and the last step repeats after seven
// tasks. Progress divides by a fixed 200, so it stays below 1 only up to 200 tasks.
Dynamic taskRecord(int tasks) {
    Dynamic list = Dynamic::array();
    for (int i = 0; i < tasks; ++i) {
        Dynamic steps = Dynamic::array({"gather", nullptr, nullptr, "return to " + std::to_string(i % 7)});
        list.asArray().push_back(Dynamic::object({
            {"id", i},
            {"title", "Task number " + std::to_string(i) + " & more"},
            {"done", i % 3 == 0},
            {"progress", i / 200.0},
            {"reward", 10 + i * 5},
            {"steps", steps},
            {"note", i % 5 == 0 ? Dynamic() : Dynamic("keep the lantern lit")},
        }));
    }
    return Dynamic::object({{"game", Dynamic::object({{"tasks", list}, {"day", 12}, {"clock", 431.25}})},
                            {"volume", 0.7},
                            {"mute", false}});
}

void BM_SaveWrite200Tasks(benchmark::State& state) {
    const Dynamic record = taskRecord(200);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = quorvane::util::QvSaveWriter::write(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveWrite200Tasks);

void BM_SaveRead200Tasks(benchmark::State& state) {
    const std::string text = quorvane::util::QvSaveWriter::write(taskRecord(200));
    for (auto _ : state) {
        // A new reader for every pass starts at the head of the text; making it is part of the
        // measured time.
        quorvane::util::QvSaveReader reader(text);
        Dynamic value = reader.read();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_SaveRead200Tasks);

// The slot's flush: text, temporary file, flush to the disk, rename.
void BM_SaveFlush200Tasks(benchmark::State& state) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/qvsave-bench-XXXXXX";
    const std::string root = mkdtemp(pattern);
    // Set before bind, so that a slot placed by this variable lands in the temporary folder.
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    quorvane::util::QvSave save;
    save.bind("bench");
    save.data.setField("game", taskRecord(200).field("game"));
    for (auto _ : state) benchmark::DoNotOptimize(save.flush());
    // The save and the shared objects are let go before their folder is deleted. The library may
    // call this function several times to settle the iteration count, and each call starts with a
    // folder of its own.
    save.destroy();
    quorvane::util::QvSharedObject::all.reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SaveFlush200Tasks)->Unit(benchmark::kMicrosecond);

}  // namespace
