/*
 * Times number and text conversions, a regular expression scan and JSON parsing, each on its own.
 * The conversion benchmarks cycle through two shared tables, one entry an iteration, so their
 * figure is an average over easy and awkward inputs. Inputs are built before the timed loop, and
 * DoNotOptimize keeps the compiler from dropping the work.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/Json.h"
#include "runtime/Regex.h"
#include "runtime/Std.h"

namespace {

const std::vector<double> kValues = {0.5, 39.64, 1234567.891, 2.0 / 3.0, 1e21, 1.5e-7, 360, -0.125};
const std::vector<std::string> kTexts = {"12.9",  " -7", "0x1F", "4294967295",
                                         "0.5px", "1e3", "abc",  "123.456"};

void FloatText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Std::floatText(kValues[i++ % kValues.size()]));
}
BENCHMARK(FloatText);

void DebugText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Std::debugText(kValues[i++ % kValues.size()], 3));
}
BENCHMARK(DebugText);

void ParseInt(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Std::parseInt(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(ParseInt);

void ParseFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Std::parseFloat(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(ParseFloat);

// One line of a text font description, split into its attributes as the font reader does.
void AttributeScan(benchmark::State& state) {
    // Group 3 holds an optional opening quote and \3 demands the same at the end. For id=65 it is
    // empty, so the lazy value grows until a space follows: 65.
    runtime::Regex att("(\\w+?)=(\\s*)(\"?)(.*?)\\3(?=\\s|$)", "u");
    std::string line = "char id=65 x=10 y=20 width=8 height=9 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15";
    for (auto _ : state) {
        std::size_t pos = 0, n = 0;
        // Each search resumes where the last match ended. A match takes at least a name and its
        // equals sign, so pos always advances; this line yields n = 10, "char" being skipped.
        while (auto m = att.search(line, pos)) {
            pos = m->end();
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(AttributeScan);

void JsonTable(benchmark::State& state) {
    std::string text = "[";
    for (int i = 0; i < 50; ++i) {
        if (i) text += ",";
        text +=
            R"({"id": "task)" + std::to_string(i) +
            R"(", "reward": 12, "timeLimit": 30.5, "toIds": ["a", "b"], "conversation": {"start": [{"actor": "x", "text": "Hello there"}]}})";
    }
    text += "]";
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(JsonTable);

}  // namespace
