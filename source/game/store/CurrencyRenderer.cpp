/*
 * Draws the coin counter and animates its changes. A CoinsChanged event sets the rolling speed,
 * restarts the pop and spawns a label with the change; update then moves displayed toward the
 * store's coins and rewrites the text each frame. Objects come from make, which sets the weak
 * self_ that the event and tween callbacks copy, so a callback that comes late finds no renderer
 * instead of a dangling one.
 */
#include "game/store/CurrencyRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/store/StoreManager.h"
#include "game/ui/UIText.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "runtime/Dynamic.h"
#include "runtime/Numbers.h"

namespace game::store {

namespace {

quorvane::util::QvColor colour(std::uint32_t argb) { return quorvane::util::QvColor(static_cast<int>(argb)); }

}  // namespace

std::shared_ptr<CurrencyRenderer> CurrencyRenderer::make(std::shared_ptr<StoreManager> storeManager,
                                                         const std::shared_ptr<event::EventBus>& events) {
    // Made with new because std::make_shared cannot reach the protected constructor. self_ must be
    // set before init, which copies it into the bus handler.
    std::shared_ptr<CurrencyRenderer> renderer(new CurrencyRenderer());
    renderer->self_ = renderer;
    renderer->init(std::move(storeManager), events);
    return renderer;
}

void CurrencyRenderer::init(std::shared_ptr<StoreManager> store,
                            const std::shared_ptr<event::EventBus>& events) {
    storeManager = std::move(store);
    // Starting at the current balance shows it at once instead of rolling up from 0.
    displayed = storeManager->coins;
    rollRate = ROLL_MIN_RATE;
    coinsText = quorvane::text::QvBitmapText::make(0, Y, std::string(), Fonts::get_glasstownBold());
    coinsText->set_alignment("right");
    coinsText->set_color(colour(Palette::YELLOW));
    ui::UIText::outline(*coinsText);
    coinsText->scrollFactor->set(0, 0);
    add(coinsText);
    refreshText();
    // The bus may outlive the play state's members.
    std::weak_ptr<CurrencyRenderer> self = self_;
    events->on("CoinsChanged", [self](const event::GameEvent& e) {
        if (auto renderer = self.lock()) renderer->onCoinsChanged(std::get<event::CoinsChanged>(e).delta);
    });
}

void CurrencyRenderer::refreshText() {
    coinsText->set_text("Coins: " + std::to_string(runtime::roundToInt(displayed)));
    // Worked out again from each new width: a longer number moves the left edge further left, and
    // the gap at the right stays 4.
    coinsText->x = quorvane::QvG::width - (coinsText->get_width() + 4);
}

void CurrencyRenderer::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    const double target = storeManager->coins;
    if (displayed != target) {
        const double step = elapsed * rollRate;
        // Landing exactly on the target once the rest fits in a step prevents overshooting and
        // ends the roll. At 20 a second and 0.1 s a frame the step is 2, so 97 goes to 99 and then
        // to 100.
        if (std::abs(target - displayed) <= step)
            displayed = target;
        else
            displayed += target > displayed ? step : -step;
    }
    refreshText();
}

void CurrencyRenderer::onCoinsChanged(int delta) {
    // The gap is measured from the number on show, so a roll still under way is included. A gap of
    // 100 gives 125 a second and takes 0.8 s; a gap of 8 would give 10, is raised to 20 and takes
    // 0.4 s.
    rollRate = std::max(ROLL_MIN_RATE, std::abs(storeManager->coins - displayed) / ROLL_MAX_TIME);
    const runtime::Dynamic text(coinsText);
    // A pop still running is cancelled first, or two tweens would drive the same scale.
    quorvane::tweens::QvTween::cancelTweensOf(text, {"scale.x", "scale.y"});
    coinsText->scale->set(POP_SCALE, POP_SCALE);
    quorvane::tweens::QvTweenOptionSet options;
    options.ease = quorvane::tweens::QvEase::backOut;
    quorvane::tweens::QvTween::tween(text, runtime::Dynamic::object({{"scale.x", 1}, {"scale.y", 1}}), 0.3,
                                     &options);
    spawnFloater(delta);
}

void CurrencyRenderer::spawnFloater(int delta) {
    // Only gains need a sign added, as std::to_string writes the minus itself: 5 gives "+5" and -5
    // gives "-5".
    auto floater = quorvane::text::QvBitmapText::make(
        0, 0, delta > 0 ? "+" + std::to_string(delta) : std::to_string(delta), Fonts::get_glasstownBold());
    floater->set_color(colour(delta > 0 ? Palette::GREEN : Palette::RED));
    // Twice the outline of the other texts: green digits stand apart even from grass.
    floater->setBorderStyle(quorvane::text::QvTextBorderStyle::OUTLINE, static_cast<int>(Palette::BLACK),
                            OUTLINE, 1);
    floater->scrollFactor->set(0, 0);
    floater->x = quorvane::QvG::width - (floater->get_width() + 4);
    // Below the counter at its popped size, and below the changes still standing there.
    const double popped = coinsText->get_height() * (POP_SCALE - 1) / 2;
    // Starts lower by the distance the tween will rise, so the label also ends clear of the
    // counter. With a text height of 10, popped is 2: y starts at 28 and ends at 18.
    double y = Y + coinsText->get_height() + popped + 2 + FLOAT_DISTANCE;
    for (const auto& member : members)
        if (member && member != coinsText && member->alive)
            if (auto* other = dynamic_cast<quorvane::text::QvBitmapText*>(member.get()))
                y = std::max(y, other->y + other->get_height() + 1);
    floater->y = y;
    add(floater);
    std::weak_ptr<CurrencyRenderer> self = self_;
    quorvane::tweens::QvTweenOptionSet options;
    options.ease = quorvane::tweens::QvEase::quadOut;
    options.startDelay = FLOAT_HOLD;
    // The callback shares ownership of the label, which keeps it alive for the tween, and destroys
    // it even if the renderer has gone.
    options.onComplete = [self, floater](quorvane::tweens::QvTween&) {
        if (auto renderer = self.lock()) renderer->remove(floater, true);
        floater->destroy();
    };
    quorvane::tweens::QvTween::tween(
        runtime::Dynamic(floater),
        runtime::Dynamic::object({{"y", floater->y - FLOAT_DISTANCE}, {"alpha", 0}}), FLOAT_DURATION,
        &options);
}

}  // namespace game::store
