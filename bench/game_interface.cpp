/*
 * Times per-frame work of the game's interface and sound: the ambience mix, dialogue typing, quest
 * arrows with the log, and the interact prompt. Each benchmark first makes sure the shared asset
 * library exists, then puts the engine globals it sets, such as the sound front end, tween manager
 * or camera, in place before building the objects under test. After the loop the objects go first
 * and those globals are cleared, so the next benchmark starts without them. Only the prompt
 * benchmark reads the allocation counter.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "bench/support/SourceAssets.h"
#include "game/ambience/AmbienceManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueLine.h"
#include "game/event/EventBus.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskRenderer.h"
#include "game/time/TimeController.h"
#include "game/ui/InteractPrompt.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "platform/media/AudioManager.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"

// Every heap allocation of the program is counted, so a warm call can be shown to allocate nothing.
using bench::allocations;

namespace {

using quorvane::QvG;

// The game's asset files these benchmarks read, listed from the source tree in a manifest of their
// own (the benchmarks have no copies of the assets beside them).
struct GameAssets {
    static std::vector<std::pair<std::string, std::string>> files() {
        const std::string source = QV_SOURCE_DIR;
        std::vector<std::pair<std::string, std::string>> files = {
            {"assets/fonts/glasstown.png", "IMAGE"},      {"assets/fonts/glasstown.fnt", "TEXT"},
            {"assets/fonts/glasstown_bold.png", "IMAGE"}, {"assets/fonts/glasstown_bold.fnt", "TEXT"},
            {"assets/images/dialogue.png", "IMAGE"},      {"assets/images/arrow.png", "IMAGE"},
            {"assets/data/ambience.json", "TEXT"}};
        // Sounds are taken from whatever the directory holds, so a new loop needs no entry above.
        // The name is rebuilt from the relative folder, keeping the source directory out of it. A
        // missing directory makes the iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator(source + "/assets/sounds/ambience"))
            files.emplace_back("assets/sounds/ambience/" + entry.path().filename().string(), "SOUND");
        return files;
    }
    bench::SourceAssets library{QV_SOURCE_DIR, files(), "qv-bench-game-interface.json"};
};

// Built on the first call and kept until the program ends. The benchmarks call this for that
// effect alone and ignore the result, so it has to come before anything that reads an asset.
const GameAssets& assets() {
    static const GameAssets library;
    return library;
}

// The game's seven ambience loops on the loopback device, mixed over 30 zones around the listener.
void BM_AmbiencePass(benchmark::State& state) {
    assets();
    platform::media::AudioManager::initLoopback(44100);
    QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
    {
        // The inner block ends the manager's life before the sound front end and the audio device
        // are taken down below.
        game::ambience::AmbienceManager manager;
        manager.loadAmbiences();
        std::vector<std::string> ids;
        for (const auto& entry : manager.ambiences) ids.push_back(entry.first);
        std::vector<game::ambience::AmbienceZone> zones;
        // The empty check guards the modulo by ids.size(). With seven loops, zone 7 uses the first
        // id again; its place is x = 259, y = 371, and zone 8 wraps to y = 24.
        for (int i = 0; i < 30 && !ids.empty(); ++i)
            zones.push_back({ids[static_cast<std::size_t>(i) % ids.size()], (i * 37) % 600, (i * 53) % 400});
        double x = 0;
        for (auto _ : state) {
            manager.update(x, 200, zones);
            // The listener walks one unit a pass from 0 to 601 and then jumps back to 0, so the
            // distances to the zones keep changing.
            x = x > 600 ? 0 : x + 1;
        }
        // Reported so that a run which loaded no loops, and so timed an empty zone list, can be
        // told from a real one.
        state.counters["loops"] = static_cast<double>(manager.ambiences.size());
    }
    QvG::sound->destroy(true);
    QvG::sound = nullptr;
    platform::media::AudioManager::shutdown();
}
BENCHMARK(BM_AmbiencePass);

// The dialogue box typing a 300-character piece at 60 updates a second, restarted when complete.
void BM_DialogueTypingUpdate(benchmark::State& state) {
    assets();
    auto tweens = quorvane::tweens::QvTweenManager::make();
    quorvane::tweens::QvTween::globalManager = tweens;
    auto box = game::dialogue::DialogueBox::make();
    std::string text;
    while (text.size() < 300) text += "the parcel goes to the baker by the old bridge ";
    // The phrase is 47 characters, so seven copies make 329, cut here to exactly 300.
    game::dialogue::DialogueLine line("tibby", text.substr(0, 300));
    long blips = 0;
    game::dialogue::DialogueBox::Voice voice = [&blips](const std::string&, double) { ++blips; };
    box->show(line, nullptr, voice);
    for (auto _ : state) {
        box->update(1.0 / 60);
        // Without the restart, the remaining iterations would time a finished box. The cost of
        // show is therefore part of the average, once per completed text.
        if (!box->typing) box->show(line, nullptr, voice);
    }
    benchmark::DoNotOptimize(blips);
    box->destroy();
    tweens->clear();
    quorvane::tweens::QvTween::globalManager = nullptr;
}
BENCHMARK(BM_DialogueTypingUpdate);

// One frame of the quest arrows and the shown quest log over 12 timed tasks being carried.
void BM_ArrowsAndLogWith12Tasks(benchmark::State& state) {
    assets();
    QvG::width = 240;
    QvG::height = 160;
    QvG::camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160);
    auto tweens = quorvane::tweens::QvTweenManager::make();
    quorvane::tweens::QvTween::globalManager = tweens;
    auto tasks = std::make_shared<game::task::TaskManager>(nullptr, std::make_shared<game::event::EventBus>(),
                                                           std::make_shared<game::time::TimeController>());
    auto bread = std::make_shared<game::item::Item>();
    bread->name = "bread";
    for (int i = 0; i < 12; ++i) {
        auto to = std::make_shared<game::location::Location>();
        to->name = "place " + std::to_string(i);
        // x runs from -400 to 370 and y is either -300 or 500, both outside the camera's 160-pixel
        // height.
        to->x = -400 + 70 * i;
        to->y = (i % 2) ? -300 : 500;
        auto task = std::make_shared<game::task::Task>();
        task->item = bread;
        task->from = to;
        task->tos = {to};
        task->state = game::task::TaskState::PickedUp;
        task->timeLimit = 90;
        // Elapsed times spread from 0 to 38.5, all short of the limit of 90, so no task starts out
        // expired.
        task->timeElapsed = 3.5 * i;
        tasks->tasks.push_back(task);
    }
    auto arrows = game::task::QuestArrowRenderer::make(tasks);
    auto log = game::task::TaskRenderer::make(tasks);
    log->toggle();
    // The timed loop never steps the tween manager, so a whole second is passed here; a tween
    // begun by toggle would otherwise stay at its start throughout.
    tweens->update(1);
    for (auto _ : state) {
        arrows->update(1.0 / 60);
        log->update(1.0 / 60);
    }
    arrows->destroy();
    log->destroy();
    tweens->clear();
    quorvane::tweens::QvTween::globalManager = nullptr;
    QvG::camera->destroy();
    QvG::camera = nullptr;
}
BENCHMARK(BM_ArrowsAndLogWith12Tasks);

// The prompt placed again with the text it already shows: the bubble is not rebuilt.
void BM_PromptShowAtUnchangedText(benchmark::State& state) {
    assets();
    auto prompt = game::ui::InteractPrompt::make();
    const std::optional<std::string> label = std::string("E");
    // The first show, which has to build the bubble, happens before the allocation count is read.
    prompt->showAt(10, 40, label);
    long calls = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        // x cycles through 10.5 to 17.5 in eight steps, so the position changes on every call
        // while the label stays the same.
        prompt->showAt(10.5 + (calls & 7), 40, label);
        ++calls;
    }
    // The counter covers the whole program, so allocations made elsewhere during the loop count
    // too. The fallback to 1 avoids dividing by zero.
    state.counters["allocations_per_call"] = double(allocations.load() - before) / double(calls ? calls : 1);
    prompt->destroy();
}
BENCHMARK(BM_PromptShowAtUnchangedText);

}  // namespace
