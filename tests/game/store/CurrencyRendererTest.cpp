/*
 * Drives the coin counter with hand-made time steps and checks how its number rolls towards the
 * store's coins, how its text pops and how floating texts show a change. change() alters the coins
 * and sends the event through the bus; step() then advances the tweens before the counter. Screen
 * width and tween manager are globals, so the fixture sets them before the counter is made. The
 * counter's own text takes the first place in the group, so floaters start at index 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/store/CurrencyRenderer.h"
#include "game/store/StoreManager.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"

namespace {

using game::store::CurrencyRenderer;

// The colour converts to a signed int; going on to unsigned lets values with a high alpha byte
// compare equal to the palette's.
std::uint32_t argb(quorvane::util::QvColor c) { return static_cast<std::uint32_t>(static_cast<int>(c)); }

class CurrencyRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        width = quorvane::QvG::width;
        quorvane::QvG::width = 240;
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        // Set before the counter is made, so that it starts at 7 instead of rolling up to it.
        store->coins = 7;
        counter = CurrencyRenderer::make(store, bus);
    }
    void TearDown() override {
        // The counter goes first, while the tween manager that runs its tweens is still in place.
        // One test has already destroyed it by now, so destroy() has to bear a second call.
        counter->destroy();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        quorvane::QvG::width = width;
    }

    // Changes the coins and announces it, as the store does.
    void change(int delta) {
        store->coins += delta;
        bus->emit(game::event::CoinsChanged{delta, store->coins});
        // The bus queues events, so the counter hears of the change only once the queue is
        // flushed.
        bus->flush();
    }
    void step(double dt) {
        tweens->update(dt);
        counter->update(dt);
    }
    std::shared_ptr<quorvane::text::QvBitmapText> floater(std::size_t i) {
        return std::dynamic_pointer_cast<quorvane::text::QvBitmapText>(counter->members.at(i));
    }

    int width = 0;
    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    std::shared_ptr<game::event::EventBus> bus = std::make_shared<game::event::EventBus>();
    std::shared_ptr<game::store::StoreManager> store =
        std::make_shared<game::store::StoreManager>(nullptr, bus);
    std::shared_ptr<CurrencyRenderer> counter;
};

TEST_F(CurrencyRendererTest, RestoredCoinsShowAtOnce) {
    counter->update(1.0 / 60);
    EXPECT_EQ(*counter->coinsText->text, "Coins: 7");
    EXPECT_EQ(counter->members.size(), 1u);
    EXPECT_DOUBLE_EQ(counter->coinsText->scale->x, 1);
}

TEST_F(CurrencyRendererTest, RollRatesAndFloaters) {
    struct Row {
        int delta;
        double rate;
        double duration;
        const char* text;
        std::uint32_t colour;
    };
    // The rate is the change spread over 0.8 s, but at least 20 coins a second: 100 / 0.8 = 125
    // and 30 / 0.8 = 37.5, while 5 / 0.8 = 6.25 is raised to 20 and takes 0.25 s.
    const Row rows[] = {{5, 20, 0.25, "+5", game::Palette::GREEN},
                        {100, 125, 0.8, "+100", game::Palette::GREEN},
                        {-30, 37.5, 0.8, "-30", game::Palette::RED}};
    // The rows share one counter, whose coins go 7, 12, 112, 82. A row ends with the floater gone
    // and the scale back at 1, which the next row relies on.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const int before = store->coins;
        change(row.delta);
        EXPECT_DOUBLE_EQ(counter->rollRate, row.rate);
        EXPECT_DOUBLE_EQ(counter->coinsText->scale->x, CurrencyRenderer::POP_SCALE);
        auto f = floater(1);
        EXPECT_EQ(*f->text, row.text);
        EXPECT_EQ(argb(f->color), row.colour);
        // Below the counter even at its popped size, so it never lies over the digits.
        const double h = counter->coinsText->get_height();
        const double clear = CurrencyRenderer::Y + h + h * (CurrencyRenderer::POP_SCALE - 1) / 2 + 2;
        EXPECT_DOUBLE_EQ(f->y, clear + CurrencyRenderer::FLOAT_DISTANCE);
        EXPECT_DOUBLE_EQ(f->x, 240 - (f->get_width() + 4));
        // Just before the end the number is between start and goal: after 0.24 s at 20 a second, 7
        // has become 11.8, not yet 12.
        step(row.duration - 0.01);
        EXPECT_NE(counter->displayed, store->coins);
        EXPECT_NE(counter->displayed, before);
        step(0.02);
        EXPECT_EQ(counter->displayed, store->coins);
        EXPECT_EQ(*counter->coinsText->text, "Coins: " + std::to_string(store->coins));
        // The three steps so far add up to FLOAT_HOLD - 0.01, a moment before the rise begins.
        step(CurrencyRenderer::FLOAT_HOLD - row.duration - 0.02);
        EXPECT_DOUBLE_EQ(f->y, clear + CurrencyRenderer::FLOAT_DISTANCE) << "it stands before it rises";
        EXPECT_DOUBLE_EQ(f->alpha, 1);
        // The first 0.01 s uses up the hold and leaves 0.9 s for the rise. The pointer f keeps the
        // text readable after it has left the group.
        step(0.91);
        EXPECT_NEAR(f->y, clear, 1e-9);
        EXPECT_NEAR(f->alpha, 0, 1e-9);
        EXPECT_EQ(counter->members.size(), 1u) << "the floater leaves when its tween completes";
        EXPECT_DOUBLE_EQ(counter->coinsText->scale->x, 1);
    }
}

TEST_F(CurrencyRendererTest, ChangeMidRollRetimesAndRepops) {
    change(100);
    step(0.4);  // half way: 57 on screen
    EXPECT_NEAR(counter->displayed, 57, 1e-9);
    step(0.1);
    EXPECT_LT(counter->coinsText->scale->x, CurrencyRenderer::POP_SCALE);
    change(200);  // 69.5 on screen, 307 to reach
    // The roll starts afresh from the number on screen, not from the 200 just added: 237.5 / 0.8 =
    // 296.875 a second.
    EXPECT_DOUBLE_EQ(counter->rollRate, (307 - 69.5) / 0.8);
    EXPECT_DOUBLE_EQ(counter->coinsText->scale->x, CurrencyRenderer::POP_SCALE);
    ASSERT_EQ(counter->members.size(), 3u);
    EXPECT_DOUBLE_EQ(floater(2)->y, floater(1)->y + floater(1)->get_height() + 1)
        << "stacked, not drawn over";
}

TEST_F(CurrencyRendererTest, RightEdgeStaysFourPixelsIn) {
    store->coins = 99;
    // With shown and real coins equal nothing rolls, so the update just lays the text out again.
    // Going from 99 to 100 adds a digit, which has to grow to the left.
    counter->displayed = 99;
    counter->update(0);
    EXPECT_DOUBLE_EQ(counter->coinsText->x + counter->coinsText->get_width(), 236);
    store->coins = 100;
    counter->displayed = 100;
    counter->update(0);
    EXPECT_DOUBLE_EQ(counter->coinsText->x + counter->coinsText->get_width(), 236);
}

TEST_F(CurrencyRendererTest, DestroyedWhileTextsFloatItsTweensGoToo) {
    change(5);
    step(0.1);
    change(3);  // a second floater, still before its first update
    auto first = floater(1);
    ASSERT_EQ(tweens->_tweens.size(), 3u);  // both floats and the second pop
    counter->destroy();
    EXPECT_TRUE(tweens->_tweens.empty());
    // A tween left behind would now write to a destroyed text.
    EXPECT_NO_THROW(tweens->update(0.5));
    EXPECT_FALSE(first->exists);
}

TEST_F(CurrencyRendererTest, ZeroChangePopsWithoutRoll) {
    change(0);
    EXPECT_EQ(*floater(1)->text, "0");
    // Plus sign and green are for gains above zero; 0 is shown bare and in red.
    EXPECT_EQ(argb(floater(1)->color), game::Palette::RED);
    EXPECT_DOUBLE_EQ(counter->coinsText->scale->x, CurrencyRenderer::POP_SCALE);
    step(0.1);
    EXPECT_EQ(counter->displayed, 7);
}

}  // namespace
