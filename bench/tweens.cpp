#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "quorvane/QvObject.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "runtime/Dynamic.h"

namespace {

// One manager pass over 10,000 running field tweens of objects' "x" and "y": no tween finishes,
// so the pass allocates nothing.
void BM_FieldTweenPass(benchmark::State& state) {
    auto manager = quorvane::tweens::QvTweenManager::make();
    std::vector<std::shared_ptr<quorvane::QvObject>> objects;
    quorvane::tweens::QvTweenOptionSet options;
    options.type = quorvane::tweens::QvTweenKind::REPEAT;
    for (int i = 0; i < 10000; ++i) {
        objects.push_back(quorvane::QvObject::make());
        manager->tween(runtime::Dynamic(objects.back()), runtime::Dynamic::object({{"x", 100}, {"y", 50}}),
                       1e9, &options);
    }
    manager->update(0.016);  // reads the start values
    for (auto _ : state) manager->update(0.016);
    benchmark::DoNotOptimize(objects.front()->x);
    state.SetItemsProcessed(state.iterations() * 10000);
    manager->clear();
    manager->destroy();
}
BENCHMARK(BM_FieldTweenPass);

}  // namespace
