#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/QvTimerManager.h"

namespace {

struct Listener {
    int hits = 0;
    void onSignal() { ++hits; }
};

// One dispatch of a life-cycle signal, as every update step and draw fires several.
void BM_SignalDispatch(benchmark::State& state) {
    auto signal = std::make_shared<quorvane::util::QvSignal0>();
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (auto& l : listeners) signal->add(runtime::Callback<void()>::bind(&l, &Listener::onSignal));
    for (auto _ : state) signal->dispatch();
    benchmark::DoNotOptimize(listeners.front().hits);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalDispatch)->Arg(1)->Arg(20);

// One update step of a manager holding 1,000 running timers; about one in sixty completes a loop
// and calls back in each step.
void BM_TimerManagerStep(benchmark::State& state) {
    auto manager = quorvane::util::QvTimerManager::make();
    int completed = 0;
    std::vector<std::shared_ptr<quorvane::util::QvTimer>> timers;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(quorvane::util::QvTimer::make(manager)->start(
            1.0 + (i % 60) / 60.0,
            [&completed](const std::shared_ptr<quorvane::util::QvTimer>&) { ++completed; }, 0));
    }
    for (auto _ : state) manager->update(1.0 / 60);
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 1000);
    manager->destroy();
}
BENCHMARK(BM_TimerManagerStep);

}  // namespace
