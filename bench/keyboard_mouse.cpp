/*
 * Measures an input step followed by key queries, and a mouse event manager's update over many
 * sprites. Both run on a Rig, which builds a stage and game by hand and swaps its own mouse,
 * cameras and scale mode into the globals of QvG. Its keyboard stays a member, so the queries go
 * through rig.keys, while the mouse is reached through QvG::mouse. Since the Rig is declared first
 * in each benchmark, it outlives what is built on it, and its destructor then resets the globals.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/support/Allocations.h"
#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"

// Every allocation of this program is counted, so a step that allocates shows as a number.
using bench::allocations;

namespace {

using quorvane::QvG;
using quorvane::input::keyboard::QvKey;

// A bare stage with the game object, a scale mode, two cameras, the keyboard and the mouse.
struct Rig {
    Rig() {
        kit::Lib::current = std::make_shared<kit::display::MovieClip>();
        stage->addChild(kit::Lib::current);
        // Without the splash; the game object's own keyboard and mouse make way for the rig's.
        QvG::game = std::make_shared<quorvane::QvGame>(0, 0, std::nullopt, 60, 60, true);
        QvG::mouse->destroy();
        QvG::keys->destroy();
        // Empties the list of inputs as well, so it no longer holds the two devices just
        // destroyed.
        QvG::inputs->list.clear();
        stage->addChild(QvG::game);
        QvG::scaleMode = std::make_shared<quorvane::system::scaleModes::BaseScaleMode>();
        QvG::scaleMode->scale->set(1, 1);
        // The cameras split the 240-pixel width in two halves of 120, left and right.
        left = std::make_shared<quorvane::QvCamera>(0, 0, 120, 160, 1);
        right = std::make_shared<quorvane::QvCamera>(120, 0, 120, 160, 1);
        QvG::camera = left;
        quorvane::QvCamera::_defaultCameras =
            std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{left, right});
        keys = std::make_shared<quorvane::input::keyboard::QvKeyboard>();
        QvG::mouse = std::make_shared<quorvane::input::mouse::QvMouse>(QvG::game->_inputContainer);
        // Puts the pointer at the centre of the left camera's half, well away from the border
        // between the two.
        stage->__mouseX = 60;
        stage->__mouseY = 80;
    }
    ~Rig() {
        keys->destroy();
        QvG::mouse->destroy();
        QvG::mouse = nullptr;
        quorvane::QvCamera::_defaultCameras = nullptr;
        QvG::camera = nullptr;
        // Puts back the scale mode that was in place before the Rig, so a later benchmark doesn't
        // inherit this one.
        QvG::scaleMode = savedScaleMode;
        QvG::game = nullptr;
    }

    // Default member initializers run before the constructor's body, so this holds the earlier
    // scale mode although the body replaces it. The stage below is ready for the body for the same
    // reason.
    std::shared_ptr<quorvane::system::scaleModes::BaseScaleMode> savedScaleMode = QvG::scaleMode;
    std::shared_ptr<kit::display::Stage> stage = std::make_shared<kit::display::Stage>(240, 160);
    std::shared_ptr<quorvane::QvCamera> left, right;
    std::shared_ptr<quorvane::input::keyboard::QvKeyboard> keys;
};

void BM_InputStepAnd100KeyQueries(benchmark::State& state) {
    Rig rig;
    int held = 0;
    long before = 0;
    for (auto _ : state) {
        if (state.iterations() == 1) before = allocations.load();
        rig.keys->update();
        QvG::mouse->update();
        // Twenty-five rounds of four different kinds of query make the 100 in the benchmark's
        // name.
        for (int i = 0; i < 25; ++i) {
            held += rig.keys->pressed->get_SPACE();
            held += rig.keys->justPressed->get_A();
            held += rig.keys->checkStatus(QvKey::LEFT, quorvane::input::INPUT_PRESSED);
            held += rig.keys->released->get_ANY();
        }
    }
    // Uses the sum, so the compiler can't remove the queries that feed it.
    benchmark::DoNotOptimize(held);
    state.counters["allocations/step"] =
        benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InputStepAnd100KeyQueries);

void BM_MouseEventUpdate1000Sprites(benchmark::State& state) {
    const bool pixelPerfect = state.range(0) != 0;
    Rig rig;
    auto manager = std::make_shared<quorvane::input::mouse::QvMouseEventManager>();
    std::vector<std::shared_ptr<quorvane::QvSprite>> sprites;
    for (int i = 0; i < 1000; ++i) {
        // The positions repeat after 480 sprites, the first i where both 7i and 13i wrap back to
        // 0. Sprites 0, 480 and 960 thus all lie at (0, 0), and the pointer can have more than one
        // sprite beneath it.
        auto sprite = quorvane::QvSprite::make((i * 7) % 240, (i * 13) % 160);
        sprite->makeGraphic(8, 8);
        // The handlers are empty or null, so the time measured is the manager's own work.
        manager->add(
            sprite, [](const auto&) {}, nullptr, [](const auto&) {}, [](const auto&) {}, true, true,
            pixelPerfect);
        sprites.push_back(sprite);
    }
    // The mouse is updated once here and not in the loop, so the pointer stays still and each
    // update meets the same scene.
    QvG::mouse->update();
    long before = 0;
    for (auto _ : state) {
        if (state.iterations() == 1) before = allocations.load();
        manager->update(0);
    }
    state.counters["allocations/step"] =
        benchmark::Counter(double(allocations.load() - before), benchmark::Counter::kAvgIterations);
    // The manager is destroyed before the sprites registered with it.
    manager->destroy();
    for (auto& sprite : sprites) sprite->destroy();
}
BENCHMARK(BM_MouseEventUpdate1000Sprites)->Arg(0)->Arg(1)->ArgName("pixelPerfect");

}  // namespace
