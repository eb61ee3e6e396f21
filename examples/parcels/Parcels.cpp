#include "Parcels.h"

#include <cstdio>

using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::input::mouse::QvMouseEvent;
using quorvane::tweens::QvTween;
using runtime::Dynamic;

namespace parcels {

namespace {

constexpr int PARCEL = 16;
constexpr double SHELF_Y = 28;
const char* const TAPES[] = {"red", "blue", "yellow"};
const int COLORS[] = {int(0xFFFF004D), int(0xFF29ADFF), int(0xFFFFEC27)};
// The tape of each parcel on the shelf, left to right.
const int SHELF[] = {1, 0, 2, 2, 1, 0};

double shelfX(int parcel) { return 22 + parcel * 36; }

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

quorvane::QvRunSettings settings() {
    quorvane::QvRunSettings settings;
    settings.program = "parcels";
    settings.title = "Parcels";
    settings.summary = "Parcels dragged with the mouse into the bins of their colours.";
    settings.width = GAME_WIDTH;
    settings.height = GAME_HEIGHT;
    return settings;
}

void PlayState::create() {
    set_bgColor(int(0xFF83769C));
    auto shelf = QvSprite::make(0, SHELF_Y + PARCEL);
    shelf->makeGraphic(GAME_WIDTH, 4, quorvane::util::QvColor(int(0xFFAB5236)));
    add(shelf);
    for (int tape = 0; tape < 3; ++tape) {
        auto bin = QvSprite::make(20 + tape * 76, 116);
        bin->loadGraphic(std::string("assets/images/bin.png"), true, 48, 32);
        bin->animation->set_frameIndex(tape);
        bins.push_back(bin);
        add(bin);
    }
    for (int i = 0; i < int(std::size(SHELF)); ++i) {
        auto parcel = QvSprite::make(shelfX(i), SHELF_Y);
        parcel->loadGraphic(std::string("assets/images/parcel.png"), true, PARCEL, PARCEL);
        parcel->animation->set_frameIndex(SHELF[i]);
        // [press]
        // The mouse-event manager tests every registered object against the pointer: a press on the
        // parcel picks it up.
        QvMouseEvent::add(parcel, [this, i](const QvMouseEvent::Object&) { pick(i); });
        // [press]
        parcels.push_back(parcel);
        add(parcel);
    }
    // At most 60 bits of confetti: the pool makes them until it holds 60, then hands them out again.
    bits = std::make_shared<quorvane::group::QvTypedGroup<QvSprite>>(60);
    add(bits);
    scoreText = quorvane::text::QvBitmapText::make(4, 4, "SORTED 0/" + std::to_string(parcels.size()));
    add(scoreText);
}

// [drag]
void PlayState::pick(int parcel) {
    if (dragged >= 0) return;
    dragged = parcel;
    const auto& sprite = parcels[parcel];
    // A tween still moving the parcel lets go of it: the hand has it now.
    QvTween::cancelTweensOf(Dynamic(sprite));
    // Where the press happened: by this update the pointer may have gone on, even let go.
    const quorvane::input::QvPointer& hand = QvG::mouse->_leftButton->pressedAt;
    grabX = hand.x - sprite->x;
    grabY = hand.y - sprite->y;
    // Lifted: a little larger while it is carried (scaled about its middle, the sprite's origin).
    QvTween::tween(Dynamic(sprite), Dynamic::object({{"scale.x", 1.25}, {"scale.y", 1.25}}), 0.1);
}

void PlayState::update(double elapsed) {
    QvState::update(elapsed);
    if (sorted < int(parcels.size())) time += elapsed;
    if (dragged < 0) return;
    // The parcel follows the pointer, held where the hand took it, until the button goes up; it is
    // dropped where the button went up, wherever the pointer went after.
    const bool letGo = QvG::mouse->get_justReleased();
    const quorvane::input::QvPointer& hand = letGo ? QvG::mouse->_leftButton->releasedAt : *QvG::mouse;
    parcels[dragged]->setPosition(hand.x - grabX, hand.y - grabY);
    if (letGo) {
        drop(dragged);
        dragged = -1;
    }
}
// [drag]

// [drop]
void PlayState::drop(int parcel) {
    const auto& sprite = parcels[parcel];
    const int tape = sprite->animation->get_frameIndex();
    const double middleX = sprite->x + PARCEL / 2.0, middleY = sprite->y + PARCEL / 2.0;
    int bin = -1;
    for (int i = 0; i < int(bins.size()); ++i)
        if (bins[i]->overlapsPoint(quorvane::math::QvPoint::weak(middleX, middleY))) bin = i;
    if (bin != tape) {
        say(std::string(TAPES[tape]) + " parcel back to the shelf");
        // Back to its place, overshooting a little before it settles.
        quorvane::tweens::QvTweenOptionSet back;
        back.ease = quorvane::tweens::QvEase::backOut;
        QvTween::tween(Dynamic(sprite),
                       Dynamic::object({{"x", shelfX(parcel)}, {"y", SHELF_Y}, {"scale.x", 1}, {"scale.y", 1}}),
                       0.4, &back);
        return;
    }
    ++sorted;
    scoreText->set_text("SORTED " + std::to_string(sorted) + "/" + std::to_string(parcels.size()));
    say(std::string(TAPES[tape]) + " parcel into the " + TAPES[bin] + " bin, " + std::to_string(sorted) + " sorted");
    const double binX = bins[bin]->x + 24 - PARCEL / 2.0, binY = bins[bin]->y;
    confetti(binX + PARCEL / 2.0, binY, COLORS[tape]);
    // Into the bin: it shrinks to nothing over the opening, is gone, and takes no more presses.
    QvMouseEvent::remove(sprite);
    quorvane::tweens::QvTweenOptionSet in;
    in.ease = quorvane::tweens::QvEase::quadIn;
    in.onComplete = [sprite](QvTween&) { sprite->kill(); };
    QvTween::tween(Dynamic(sprite), Dynamic::object({{"x", binX}, {"y", binY}, {"scale.x", 0}, {"scale.y", 0}}),
                   0.3, &in);
    if (sorted < int(parcels.size())) return;
    char line[48];
    std::snprintf(line, sizeof line, "all sorted in %.2f s", time);
    say(line);
    quorvane::util::QvTimer::wait(2, [] { QvG::resetState(); });
}
// [drop]

// [confetti]
// A burst of confetti: each bit flies up and out at random, falls back under its acceleration and
// fades out by a tween (the later bits of a burst last longer), whose end kills it for the pool to
// hand out again. A full pool hands out living bits too: the fade of the bit's last burst goes.
void PlayState::confetti(double x, double y, int color) {
    for (int i = 0; i < 20; ++i) {
        auto bit = bits->recycle(nullptr, [] {
            auto made = QvSprite::make();
            made->makeGraphic(2, 2);
            return made;
        });
        QvTween::cancelTweensOf(Dynamic(bit));
        bit->reset(x, y);
        bit->velocity->set(QvG::random->float_(-70, 70), QvG::random->float_(-150, -60));
        bit->acceleration->y = 300;
        bit->set_color(i % 2 ? color : int(0xFFFFF1E8));
        bit->set_alpha(1);
        quorvane::tweens::QvTweenOptionSet fade;
        fade.onComplete = [bit](QvTween&) { bit->kill(); };
        QvTween::tween(Dynamic(bit), Dynamic::object({{"alpha", 0}}), 0.5 + i * 0.05, &fade);
    }
}
// [confetti]

}  // namespace parcels
