#include "kit/media/Sound.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/Allocations.h"
#include "platform/media/AudioManager.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Resources.h"

// Every heap allocation of the program is counted, so a warm update can be shown to allocate
// nothing.
using bench::allocations;

namespace {

using quorvane::QvG;
using quorvane::sound::QvSound;

// The engine's beep, decoded once, on the loopback device with a fresh front end.
struct SoundWorld {
    SoundWorld() {
        platform::media::AudioManager::initLoopback(44100);
        QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        const auto bytes = runtime::Resources::find("quorvane/sounds/beep.ogg");
        if (bytes) beep = kit::media::Sound::fromBytes(*bytes);
    }
    ~SoundWorld() {
        QvG::sound->destroy(true);
        QvG::sound = nullptr;
        platform::media::AudioManager::shutdown();
    }
    std::shared_ptr<kit::media::Sound> beep;
};

// 1,000 plays of an auto-destroying effect, each stopped at once (as it would end by itself): the
// pool hands the same sound out again.
void BM_PlayAutoDestroyingEffect(benchmark::State& state) {
    SoundWorld world;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) QvG::sound->play(world.beep)->stop();
    }
    state.counters["pool_size"] = QvG::sound->list->length;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlayAutoDestroyingEffect);

// One front-end update of 64 looping sounds placed around a moving listener.
void BM_UpdateProximitySounds(benchmark::State& state) {
    SoundWorld world;
    auto listener = quorvane::QvObject::make(0, 0, 8, 8);
    for (int i = 0; i < 64; ++i) {
        auto s = QvG::sound->play(world.beep, 1, true, nullptr, false);
        s->proximity((i % 8) * 40.0, (i / 8) * 40.0, listener, 200);
    }
    for (int i = 0; i < 60; ++i) QvG::sound->update(1.0 / 60);
    long allocated = 0;
    for (auto _ : state) {
        listener->x += 0.5;
        const long before = allocations.load(std::memory_order_relaxed);
        QvG::sound->update(1.0 / 60);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_UpdateProximitySounds);

}  // namespace
