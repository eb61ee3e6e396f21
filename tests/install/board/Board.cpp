#include "Board.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::input::mouse::QvMouseEvent;
using quorvane::tweens::QvTween;
using quorvane::util::QvTimer;

namespace board {

namespace {

constexpr int GEM = 16;
constexpr int SPARKS_PER_BURST = 6;

std::shared_ptr<QvSprite> box(double x, double y, int width, int height, int color) {
    auto sprite = QvSprite::make(x, y);
    sprite->makeGraphic(width, height, color);
    return sprite;
}

}  // namespace

void BoardState::create() {
    set_bgColor(int(0xFF203040));
    QvG::mouse->set_useSystemCursor(true);

    // [music]
    // Started once, looped: the music is persistent, and a switch of state keeps it as it is.
    if (!QvG::sound->music) QvG::sound->startMusic(std::string("assets/sounds/music.ogg"), 0.5, true);
    // [music]

    // Each gem takes its presses through a mouse registration of its own, and chimes.
    for (int i = 0; i < 3; ++i) {
        auto gem = box(24 + i * 40, 50, GEM, GEM, int(0xFF40C0FF));
        add(gem);
        gems.push_back(gem);
        QvMouseEvent::add(gem, [this, i](const QvMouseEvent::Object& pressed) {
            burst(pressed->x + GEM / 2.0, pressed->y + GEM / 2.0);
            QvG::sound->play(std::string("assets/sounds/chime.ogg"));
            say("gem " + std::to_string(i) + " pressed");
        });
    }

    // [pause-open]
    pauseButton = box(GAME_WIDTH - 20, 4, 16, 10, int(0xFFFFD040));
    add(pauseButton);
    // Opened on the release, so that the press that opens the pause is over before the pause is.
    QvMouseEvent::add(pauseButton, nullptr, [this](const QvMouseEvent::Object&) {
        openSubState(std::make_shared<PauseState>());
    });
    // [pause-open]

    // A marker crossing the top by a global tween, and a clock ticking by a global timer.
    marker = box(0, 4, 4, 4, int(0xFFFFFFFF));
    add(marker);
    QvTween::tween(runtime::Dynamic(marker), runtime::Dynamic::object({{"x", 120}}), 2);
    QvTimer::loop(0.25, [this](int) { ++ticks; }, 0);

    // [spark-pool]
    // At most twelve sparks: a pool that makes them until it holds twelve, then reuses them in turn.
    sparks = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>(12);
    add(sparks);
    // [spark-pool]
}

// [sparks]
// A burst of sparks thrown out round a point: each falls under its acceleration and fades out by a
// tween, and is killed at the tween's end, ready for the pool to hand out again.
void BoardState::burst(double x, double y) {
    for (int i = 0; i < SPARKS_PER_BURST; ++i) {
        auto spark = sparks->recycle(nullptr, [] { return box(0, 0, 2, 2, int(0xFFFFFF80)); });
        spark->reset(x, y);
        const double angle = i * 2 * M_PI / SPARKS_PER_BURST;
        spark->velocity->set(std::cos(angle) * 40, std::sin(angle) * 40 - 30);
        spark->acceleration->set(0, 120);
        spark->set_alpha(1);
        quorvane::tweens::QvTweenOptionSet fade;
        fade.onComplete = [spark](QvTween&) { spark->kill(); };
        QvTween::tween(runtime::Dynamic(spark), runtime::Dynamic::object({{"alpha", 0}}), 0.5, &fade);
    }
}
// [sparks]

void BoardState::say(const std::string& what) const {
    const int living = sparks->countLiving();
    const auto& music = QvG::sound->music;
    std::printf("%s: marker at %g, %d ticks, %d of %d sparks living, music %s\n", what.c_str(), marker->x,
                ticks, std::max(living, 0), sparks->length,
                music && music->get_playing() ? "playing" : "paused");
    std::fflush(stdout);
}

// [pause]
namespace {

// The global tweens and timers are plugins, which the game updates every step whatever state is
// open: switched off while the pause is open, they hold where they are.
void holdTweensAndTimers(bool held) {
    if (QvTween::globalManager) QvTween::globalManager->active = !held;
    if (QvTimer::globalManager) QvTimer::globalManager->active = !held;
}

}  // namespace

PauseState::PauseState() : QvSubState(0) {
    openCallback = [] {
        holdTweensAndTimers(true);
        // The sounds play on under a sub-state: the music and every sound effect playing now pause
        // where they are.
        QvG::sound->pause();
    };
    closeCallback = [this] {
        holdTweensAndTimers(false);
        QvG::sound->resume();
        QvMouseEvent::remove(cover);
        QvMouseEvent::remove(resume);
    };
}

// A switch of state from under the pause destroys it without closing it: the tweens and timers of
// the next state must run, and the music, which the switch keeps, must play on.
void PauseState::destroy() {
    holdTweensAndTimers(false);
    QvG::sound->resume();
    QvSubState::destroy();
}

void PauseState::create() {
    cover = box(0, 0, GAME_WIDTH, GAME_HEIGHT, int(0x99000000));
    add(cover);
    resume = box(48, 46, 64, 24, int(0xFF60E060));
    add(resume);
    for (auto [line, y] : {std::pair<const char*, double>{"PAUSED", 20}, {"RESUME", 55}}) {
        auto text = quorvane::text::QvBitmapText::make(0, y, std::string(line));
        text->screenCenter(quorvane::util::QvAxes::X);
        add(text);
    }
    // Registered after the board's and with mouseChildren false, the cover is hit before them and
    // hides them: the board takes no press while the pause is open. The button, registered last, is
    // hit before the cover; it closes the pause on the release, so the whole press that closes it is
    // the button's and the board sees neither half, whatever lies under it.
    QvMouseEvent::add(cover, nullptr, nullptr, nullptr, nullptr, false, true, false);
    QvMouseEvent::add(resume, nullptr, [this](const QvMouseEvent::Object&) { close(); }, nullptr, nullptr,
                      false, true, false);
}
// [pause]

}  // namespace board
