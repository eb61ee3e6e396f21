/*
 * Drives the pause menu, store, day summary and minimap through simulated keys and direct calls,
 * then checks their texts, colours, positions and state, and for the first three the events they
 * queue. The fixture swaps the global tween manager and sound front end for its own and restores
 * or clears them afterwards. A test builds a panel through keep, acts on it with press, and
 * compares what drain returns with the event names it expects. Since drain empties the queue, a
 * check covers just the events since the previous drain, so the order of steps within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../quorvane/util/SaveFixture.h"
#include "../GameTestSupport.h"
#include "../KeyInput.h"
#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreUI.h"
#include "game/time/DayStats.h"
#include "game/time/DaySummary.h"
#include "game/ui/PauseMenu.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/QvSave.h"

namespace {

using quorvane::input::keyboard::QvKey;

// Goes through int because a colour with its top bit set is a negative int; the second cast keeps
// the bits and makes the value unsigned.
std::uint32_t panelArgb(quorvane::util::QvColor c) { return static_cast<std::uint32_t>(static_cast<int>(c)); }

// Keys, tweens, a sound front end and a bound save slot; queued bus events are read by name.
class PlayPanelsTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        // Kept before the next line replaces it, so that TearDown can put the same front end back.
        previousSound = quorvane::QvG::sound;
        quorvane::QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        // Last on purpose: if the bind fails, gtest skips the test body but still runs TearDown,
        // which by then has a tween manager to clear and a sound to restore.
        ASSERT_TRUE(quorvane::QvG::save->bind("Pawrindle"));
    }
    void TearDown() override {
        // Panels go first, while the tween manager, the sound front end and the save they may use
        // are still in place.
        for (auto& panel : panels) panel->destroy();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        quorvane::QvG::sound = previousSound;
        quorvane::QvG::save->destroy();
        SaveFixture::TearDown();
    }

    // Presses the key for one update of the panel and lets it go.
    void press(quorvane::QvBasic& panel, std::vector<int> codes) {
        // All codes go down before the one step, so the panel sees them together in a single
        // update.
        for (int c : codes) keys.down(c);
        keys.step();
        panel.update(1.0 / 60);
        for (int c : codes) keys.up(c);
        // Stepping after the release lets the next press of the same key count as a new one.
        keys.step();
    }
    // Returns the names in the order they were queued and empties the queue.
    std::vector<std::string> drain() {
        std::vector<std::string> names;
        for (const auto& e : bus->queue) names.emplace_back(e.name());
        bus->queue.clear();
        return names;
    }
    // Registers the panel for destruction in TearDown and hands it back, so a test can build and
    // keep it in one expression.
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> panel) {
        panels.push_back(panel);
        return panel;
    }
    static std::vector<std::string> texts(
        const std::vector<std::shared_ptr<quorvane::text::QvBitmapText>>& rows) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r->text.value_or(""));
        return out;
    }

    game::testbed::KeyInput keys;
    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    std::shared_ptr<quorvane::system::frontEnds::SoundFrontEnd> previousSound;
    std::shared_ptr<game::event::EventBus> bus = std::make_shared<game::event::EventBus>();
    std::vector<std::shared_ptr<quorvane::QvBasic>> panels;
};

using Names = std::vector<std::string>;

TEST_F(PlayPanelsTest, PauseMenuRowsAndVolume) {
    int quits = 0;
    auto menu = keep(game::ui::PauseMenu::make(bus, [&quits] { ++quits; }));
    EXPECT_EQ(menu->itemTexts[1]->y, 66);
    quorvane::QvG::sound->set_volume(1);
    menu->open();
    // Opening an open menu must not queue a second PauseOpened.
    menu->open();
    EXPECT_EQ(drain(), Names{"PauseOpened"});
    EXPECT_EQ(texts({menu->itemTexts.begin(), menu->itemTexts.end()}),
              (Names{"> Resume", "  Volume  < 100% >", "  Quit to Title"}));
    EXPECT_EQ(*menu->hintText->text, "E:Select  ESC:Back");
    EXPECT_EQ(panelArgb(menu->itemTexts[0]->color), game::Palette::DARK_GREEN);
    press(*menu, {QvKey::LEFT});  // on Resume: nothing
    EXPECT_EQ(quorvane::QvG::sound->get_volume(), 1);
    // UP from the first row wraps to the last; the DOWN after it wraps back to Resume, and one
    // more reaches Volume.
    press(*menu, {QvKey::UP});
    EXPECT_EQ(menu->selectedIdx, game::ui::PauseMenu::QUIT);
    press(*menu, {QvKey::DOWN});
    press(*menu, {QvKey::DOWN});
    ASSERT_EQ(menu->selectedIdx, game::ui::PauseMenu::VOLUME);
    // A value that differs from the current volume: RIGHT at 100% changes nothing audible, so
    // finding 1 here proves the field was written.
    quorvane::QvG::save->data.setField("volume", 0.25);
    press(*menu, {QvKey::RIGHT});
    EXPECT_EQ(quorvane::QvG::save->data.field("volume").toNumber(), 1) << "written even when clamped";
    // Ten steps from 1.0 down to 0. The comparison is exact, so the menu must not let error build
    // up: in doubles 0.8 - 0.1 gives 0.7000000000000001, not 0.7.
    for (int i = 9; i >= 0; --i) {
        press(*menu, {QvKey::LEFT});
        EXPECT_EQ(quorvane::QvG::sound->get_volume(), i / 10.0);
        EXPECT_EQ(*menu->itemTexts[1]->text, "> Volume  < " + std::to_string(i * 10) + "% >");
    }
    // One step below zero stays at zero.
    press(*menu, {QvKey::LEFT});
    EXPECT_EQ(quorvane::QvG::sound->get_volume(), 0);
    // The flush reached the file: a new run reads it back.
    quorvane::QvG::save->close();
    quorvane::util::QvSharedObject::all.reset();
    ASSERT_TRUE(quorvane::QvG::save->bind("Pawrindle"));
    EXPECT_EQ(quorvane::QvG::save->data.field("volume").toNumber(), 0);
    press(*menu, {QvKey::E});
    EXPECT_TRUE(menu->isOpen) << "Interact on the volume row";
    // With both held UP wins: Volume goes to Resume, where DOWN would have given Quit and
    // cancelling out would have stayed on Volume.
    press(*menu, {QvKey::UP, QvKey::DOWN});
    EXPECT_EQ(menu->selectedIdx, game::ui::PauseMenu::RESUME);
    press(*menu, {QvKey::ESCAPE});
    EXPECT_FALSE(menu->isOpen);
    EXPECT_EQ(drain(), Names{"PauseClosed"});
    menu->open();
    EXPECT_EQ(menu->selectedIdx, game::ui::PauseMenu::RESUME);
    press(*menu, {QvKey::UP});
    press(*menu, {QvKey::E});
    EXPECT_EQ(quits, 1);
    // After Quit has been chosen the menu ignores further keys: no second callback, no closing, no
    // move, and no PauseClosed in the queue.
    for (int key : {QvKey::E, QvKey::ESCAPE, QvKey::DOWN}) press(*menu, {key});
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(menu->isOpen);
    EXPECT_EQ(menu->selectedIdx, game::ui::PauseMenu::QUIT);
    EXPECT_EQ(drain(), Names{"PauseOpened"});
}

TEST_F(PlayPanelsTest, PauseVolumeAppliesWithoutASlot) {
    auto menu = keep(game::ui::PauseMenu::make(bus, nullptr));
    quorvane::QvG::save->destroy();
    quorvane::QvG::sound->set_volume(0.5);
    // With the slot gone, the sound must still change: 0.5 + 0.1 = 0.6.
    menu->changeVolume(0.1);
    EXPECT_EQ(quorvane::QvG::sound->get_volume(), 0.6);
    // Binds again so that TearDown finds the save as the other tests leave it.
    ASSERT_TRUE(quorvane::QvG::save->bind("Pawrindle"));
}

// Adds a store to the panel fixture, with offers given as JSON by the test and a dialogue that
// records what was started.
class StoreUITest : public PlayPanelsTest {
protected:
    void build(const std::string& offers) {
        // The offers are installed before the manager is made, as the tests call no separate load
        // step afterwards.
        assets.text("assets/data/store.json", offers).install();
        store = std::make_shared<game::store::StoreManager>(dialogue, bus);
    }
    game::testbed::TempAssets assets;
    std::shared_ptr<game::testbed::RecordingDialogue> dialogue =
        std::make_shared<game::testbed::RecordingDialogue>();
    std::shared_ptr<game::store::StoreManager> store;
};

TEST_F(StoreUITest, ListsBuysAndCloses) {
    build(R"([{"id": "hat", "name": "Hat", "price": 20}, {"id": "map", "name": "Map", "price": 50},
              {"id": "bag", "name": "Bag", "price": 5}])");
    // With 20 coins the three rows cover three cases: the hat costs exactly what is there, the map
    // is too dear, and the bag is owned already, though 5 coins would do.
    store->restore(20, {"bag"});
    auto ui = keep(game::store::StoreUI::make(store));
    EXPECT_DOUBLE_EQ(ui->anim->hiddenOffset, -102);
    EXPECT_EQ(ui->itemTexts[2]->y, 66);
    EXPECT_EQ(ui->hintText->y, 80);
    ui->open();
    EXPECT_EQ(drain(), Names{"StoreOpened"});
    EXPECT_EQ(texts(ui->itemTexts), (Names{"> Hat - 20c", "  Map - 50c", "  Bag - [owned]"}));
    EXPECT_EQ(*ui->hintText->text, "E:Buy  ESC:Close");
    EXPECT_EQ(panelArgb(ui->itemTexts[0]->color), game::Palette::YELLOW);
    EXPECT_EQ(panelArgb(ui->itemTexts[1]->color), game::Palette::BLACK);
    EXPECT_EQ(panelArgb(ui->itemTexts[2]->color), game::Palette::DARK_GREY);
    // Wraps from the first row to the last. An owned row stays grey even when selected.
    press(*ui, {QvKey::UP});
    EXPECT_EQ(ui->selectedIdx, 2);
    EXPECT_EQ(panelArgb(ui->itemTexts[2]->color), game::Palette::DARK_GREY);
    press(*ui, {QvKey::E});  // owned
    press(*ui, {QvKey::UP});
    // The same row was black while unselected; red marks a selected offer that costs more than the
    // coins at hand.
    EXPECT_EQ(panelArgb(ui->itemTexts[1]->color), game::Palette::RED);
    press(*ui, {QvKey::E});  // too dear
    EXPECT_EQ(store->coins, 20);
    // Neither refused purchase queued an event.
    EXPECT_EQ(drain(), Names{});
    press(*ui, {QvKey::DOWN});
    press(*ui, {QvKey::DOWN});
    EXPECT_EQ(ui->selectedIdx, 0);
    press(*ui, {QvKey::E});
    EXPECT_EQ(store->coins, 0);
    EXPECT_EQ(*ui->itemTexts[0]->text, "> Hat - [owned]");
    EXPECT_EQ(panelArgb(ui->itemTexts[0]->color), game::Palette::DARK_GREY);
    // Counted over the whole test, so the two refusals and the purchase together started one
    // dialogue.
    EXPECT_EQ(dialogue->started.size(), 1u);
    EXPECT_TRUE(ui->anim->isShown);
    // No time needs to pass: the panel is still shown right after the purchase, and an update of
    // zero seconds is enough to start hiding it.
    ui->update(0);
    EXPECT_FALSE(ui->anim->isShown) << "slides out in the next update";
    // Drops what the purchase and closing queued, so that the last check sees just the reopening
    // and ESCAPE.
    drain();
    ui->open();
    press(*ui, {QvKey::ESCAPE});
    EXPECT_FALSE(store->isOpen);
    EXPECT_EQ(drain(), (Names{"StoreOpened", "StoreClosed"}));
}

TEST_F(StoreUITest, WithoutOffersOnlyCancelActs) {
    build("[]");
    auto ui = keep(game::store::StoreUI::make(store));
    ui->open();
    // UP and DOWN have no row to wrap to, so the index must stay 0 instead of going to -1 or 1.
    for (int key : {QvKey::UP, QvKey::DOWN, QvKey::E}) press(*ui, {key});
    EXPECT_TRUE(store->isOpen);
    EXPECT_EQ(ui->selectedIdx, 0);
    press(*ui, {QvKey::ESCAPE});
    EXPECT_FALSE(store->isOpen);
}

TEST_F(PlayPanelsTest, DaySummaryWaitsThenClosesOnce) {
    auto panel = keep(game::time::DaySummary::make(bus));
    keys.down(QvKey::E);  // held from before the opening
    keys.step();
    game::time::DayStats stats;
    panel->open(1, stats);
    EXPECT_EQ(*panel->titleText->text, "END OF DAY 1");
    EXPECT_EQ(*panel->deliveriesText->text, "Tasks completed: 0");
    EXPECT_EQ(*panel->coinsText->text, "Coins earned: 0");
    EXPECT_EQ(*panel->hintText->text, "E: Start day 2");
    // 40 updates of 1/60 s make about 0.67 s, past the 0.6 s delay, so the held key is the one
    // thing that keeps the panel open.
    for (int i = 0; i < 40; ++i) {
        keys.step();
        panel->update(1.0 / 60);
    }
    EXPECT_TRUE(panel->isOpen) << "a held key is no press";
    keys.up(QvKey::E);
    keys.step();
    stats.tasksCompleted = 3;
    stats.coinsEarned = 25;
    // Opening again must refresh the texts and restart the delay; otherwise the 0.67 s already
    // passed would let the early press below close the panel.
    panel->open(1, stats);
    EXPECT_EQ(*panel->coinsText->text, "Coins earned: 25");
    panel->update(0.5);
    press(*panel, {QvKey::E});
    EXPECT_TRUE(panel->isOpen) << "before the delay";
    // Lands one frame short of the delay: openTime is about 0.517 here, so this adds about 0.067,
    // and the update inside press brings it to 0.6.
    panel->update(0.6 - panel->openTime - 1.0 / 60);
    press(*panel, {QvKey::E});
    EXPECT_FALSE(panel->isOpen);
    press(*panel, {QvKey::E});
    // The queue was not drained before, so this also shows that neither opening queued an event
    // and that the press after closing added none.
    EXPECT_EQ(drain(), Names{"DaySummaryClosed"});
}

TEST_F(PlayPanelsTest, MinimapScalesAndRides) {
    game::location::LocationManager places;
    auto p = std::make_shared<game::location::Location>();
    p->id = "mid";
    p->x = 400;
    p->y = 240;
    places.loadFromWorldMap({p});
    auto map = keep(game::minimap::MinimapRenderer::make(100, 60, places));
    // The 100 by 60 tiles are 800 by 480 pixels at 8 a tile, fitted into 32 by 32: 32 / 800 = 0.04
    // across and 32 / 480 down.
    EXPECT_DOUBLE_EQ(map->scaleX(), 0.04);
    EXPECT_DOUBLE_EQ(map->scaleY(), 32.0 / 480);
    auto placeDot = std::dynamic_pointer_cast<quorvane::QvSprite>(map->members.at(1));
    // The inner area starts at (187, 35). The place at (400, 240) is the middle of the map, 16 in
    // on both axes: 187 + 16 = 203 and 35 + 16 = 51.
    EXPECT_DOUBLE_EQ(placeDot->x, 203);
    EXPECT_DOUBLE_EQ(placeDot->y, 51);
    EXPECT_EQ(map->playerDot->x, 204);
    EXPECT_EQ(map->playerDot->y, 52);
    EXPECT_EQ(map->members.back(), map->playerDot);
    map->updatePlayerPos(0, 0);
    EXPECT_EQ(map->playerDot->y, 35) << "before the first opening it stands at its shown place";
    EXPECT_FALSE(map->visible);
    map->toggle();
    // The slide-in starts 84 above the shown place, and the dots move with the panel.
    EXPECT_DOUBLE_EQ(placeDot->y, 51 - 84);
    // One second is enough to finish the slide, so the far corner of the map lands at 187 + 32 =
    // 219 and 35 + 32 = 67.
    tweens->update(1);
    map->updatePlayerPos(800, 480);
    EXPECT_DOUBLE_EQ(map->playerDot->x, 219);
    EXPECT_DOUBLE_EQ(map->playerDot->y, 67);
    map->toggle();
    tweens->update(1);
    map->updatePlayerPos(0, 0);
    EXPECT_DOUBLE_EQ(map->playerDot->x, 187);
    // Once hidden, new positions carry the same offset of 84 upwards, while x is unaffected.
    EXPECT_DOUBLE_EQ(map->playerDot->y, 35 - 84);
    // No tiles on a side: the dots keep to the inner area's corner.
    auto flat = keep(game::minimap::MinimapRenderer::make(0, 0, places));
    flat->updatePlayerPos(400, 240);
    EXPECT_DOUBLE_EQ(flat->playerDot->x, 187);
    EXPECT_DOUBLE_EQ(flat->playerDot->y, 35);
}

}  // namespace
