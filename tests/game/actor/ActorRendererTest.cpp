/*
 * Checks the character sprites on the map, the "!" marks above them and the key prompt bubble. The
 * fixture builds a small model with two places and four characters. A test adds tasks, builds the
 * renderer, then moves the clock, the tweens, the task states or the camera by hand and calls
 * update to see where things stand and whether they show. Game, tween manager and camera are
 * reached through globals, so they must be set before use and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/GameModel.h"
#include "game/Palette.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/actor/ActorRenderer.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/ui/InteractPrompt.h"
#include "game/ui/UIText.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using game::actor::ActorRenderer;
using game::task::Task;
using game::task::TaskState;
using game::task::TaskType;

// A fresh fixture is made for each test, so tasks and positions do not leak from one to the next;
// the globals would, which is why TearDown resets them. The capture is declared first and so
// outlives the model and the renderer.
class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.makeTasks();
        quorvane::QvG::game = std::make_shared<quorvane::QvGame>(0, 0, std::nullopt, 60, 60, true);
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        std::vector<std::shared_ptr<game::location::Location>> list;
        // With the offsets of 10 and -4 given to the characters below, the one at "shop" ends up
        // at (100, 46), the numbers the tests count on.
        for (const auto& [id, x] : std::vector<std::pair<std::string, double>>{{"shop", 90}, {"park", 200}}) {
            auto p = std::make_shared<game::location::Location>();
            p->id = id;
            p->name = id;
            p->x = x;
            p->y = 50;
            list.push_back(p);
        }
        model.places->loadFromWorldMap(list);
        // "cid" has no place and "dot" names one that is not in the list, the two ways a character
        // can end up without a marker.
        for (const auto& [id, where] : std::vector<std::pair<std::string, std::optional<std::string>>>{
                 {"ann", "shop"}, {"bob", "park"}, {"cid", std::nullopt}, {"dot", "nowhere"}}) {
            auto a = std::make_shared<game::actor::Actor>();
            a->id = id;
            a->locationId = where;
            a->offsetX = 10;
            a->offsetY = -4;
            a->image = quorvane::graphics::QvGraphic::fromBitmapData(
                std::make_shared<kit::display::BitmapData>(16, 20, true, 0xFF445566), false,
                "marker-test-" + id);
            model.actors->actors.set(id, a);
        }
    }
    // Display objects go first, while the game and the tween manager are still set; the globals
    // are cleared last. Either pointer may be null, since some tests make only the prompt and
    // others only the renderer.
    void TearDown() override {
        if (renderer) {
            renderer->questLabels->destroy();
            renderer->destroy();
        }
        if (prompt) prompt->destroy();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        quorvane::QvG::game = nullptr;
    }

    // Adds a task given at a place and bound for "park", in its default state, which is enough for
    // the giver to show a mark. The caller keeps the pointer to change the state later.
    std::shared_ptr<Task> giverTask(const std::string& giver, TaskType type = TaskType::Find) {
        auto t = std::make_shared<Task>();
        t->type = type;
        t->giverLocation = model.places->getLocationById(giver);
        t->from = t->giverLocation;
        t->tos = {model.places->getLocationById("park")};
        model.tasks->tasks.push_back(t);
        return t;
    }
    void build() {
        renderer = ActorRenderer::make(*model.actors, *model.places, model.tasks);
        traces.take();
    }
    // The key is the id of the place, not of the character. The place must have a marker, because
    // the result of the lookup is dereferenced unchecked.
    game::actor::ActorMarker& marker(const std::string& place) { return **renderer->markerMap.find(place); }

    game::testbed::TraceCapture traces;
    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    game::GameModel model;
    std::shared_ptr<ActorRenderer> renderer;
    std::shared_ptr<game::ui::InteractPrompt> prompt;
};

TEST_F(MarkerTest, PlacesCharactersAndSkipsThoseWithoutAPlace) {
    build();
    EXPECT_EQ(renderer->length, 2);
    EXPECT_EQ(renderer->questLabels->length, 2);
    // Building the renderer already writes the world position into the character, before any
    // update: 90 + 10 and 50 - 4.
    EXPECT_DOUBLE_EQ(model.actors->getActorById("ann")->x, 100);
    EXPECT_DOUBLE_EQ(model.actors->getActorById("ann")->y, 46);
    // Without a known place not even the offset is applied, otherwise this would be 10.
    EXPECT_DOUBLE_EQ(model.actors->getActorById("dot")->x, 0);
    renderer->update(0);
    auto& ann = marker("shop");
    EXPECT_DOUBLE_EQ(ann.sprite->x, 100);
    EXPECT_DOUBLE_EQ(ann.questLabel->x, 104);  // 100 + 16 / 2 - 8 / 2
    EXPECT_EQ(ann.questLabel->text, "!");
    EXPECT_EQ(static_cast<std::uint32_t>(static_cast<int>(ann.questLabel->color)), game::Palette::YELLOW);
}

TEST_F(MarkerTest, LabelBobsAboveTheSprite) {
    build();
    auto& ann = marker("shop");
    const double h = ann.questLabel->get_height();
    struct Row {
        int ticks;
        double bob;
    };
    // The values fit a sine of ticks / 100 with a height of 2: 157 is about a quarter of the 628
    // tick wave and 471 about three quarters.
    for (const Row row : std::vector<Row>{{0, 0}, {157, 2}, {471, -2}}) {
        SCOPED_TRACE(row.ticks);
        quorvane::QvG::game->ticks = row.ticks;
        renderer->update(0);
        // 46 is the top of the sprite and 2 the gap above it. The height is read from the label,
        // so the test does not depend on the font's size.
        EXPECT_DOUBLE_EQ(ann.questLabel->y, std::floor(46 - h - 2 + row.bob));
    }
}

TEST_F(MarkerTest, QuestMarkPopsInOnceAndLeavesWithoutATween) {
    auto task = giverTask("shop");
    build();
    renderer->update(0);
    auto& label = *marker("shop").questLabel;
    EXPECT_TRUE(label.visible);
    EXPECT_DOUBLE_EQ(label.scale->x, 0.2);
    EXPECT_EQ(tweens->_tweens.size(), 1u);
    // The manager is advanced by hand, so the pop is caught halfway here and finished by the full
    // second further down.
    tweens->update(0.1);
    renderer->update(0);
    EXPECT_GT(label.scale->x, 0.2);
    EXPECT_EQ(tweens->_tweens.size(), 1u);  // no second pop while it stays
    tweens->update(1);
    EXPECT_DOUBLE_EQ(label.scale->x, 1);
    // "park" is only where the task leads, and being a destination earns no mark.
    EXPECT_FALSE(marker("park").questLabel->visible);

    task->state = TaskState::Accepted;
    renderer->update(0);
    EXPECT_FALSE(label.visible);
    // The finished pop is gone from the list and hiding the mark has started nothing new.
    EXPECT_TRUE(tweens->_tweens.empty());
}

TEST_F(MarkerTest, EscortHidesTheCharacterAndItsMark) {
    auto escort = giverTask("shop", TaskType::Escort);
    // This second task would show a mark by itself, so its absence below comes from the escort
    // being under way.
    giverTask("shop");
    escort->state = TaskState::PickedUp;
    build();
    renderer->update(0);
    auto& ann = marker("shop");
    EXPECT_FALSE(ann.sprite->visible);
    EXPECT_FALSE(ann.questLabel->visible);
    escort->state = TaskState::Delivered;
    renderer->update(0);
    EXPECT_TRUE(ann.sprite->visible);
    EXPECT_TRUE(ann.questLabel->visible);
    // The mark starts its pop from 0.2 when it comes back, not at full size.
    EXPECT_DOUBLE_EQ(ann.questLabel->scale->x, 0.2);
}

TEST_F(MarkerTest, PromptBubbleFitsItsLabelAndRedrawsOnlyOnChange) {
    prompt = game::ui::InteractPrompt::make();
    EXPECT_FALSE(prompt->visible);
    prompt->showAt(10.5, 40, "E");
    const int w = static_cast<int>(prompt->label->get_width());
    auto pixels = prompt->bubble->get_pixels();
    // One pixel of border on each side: for a label 6 wide the bubble is 8 wide, with white in
    // columns 1 to 6 and black in columns 0 and 7.
    ASSERT_EQ(pixels->get_width(), w + 2);
    ASSERT_EQ(pixels->get_height(), 11);
    EXPECT_EQ(pixels->getPixel32(0, 0), game::Palette::BLACK);
    EXPECT_EQ(pixels->getPixel32(1, 1), game::Palette::WHITE);
    EXPECT_EQ(pixels->getPixel32(w, 9), game::Palette::WHITE);
    EXPECT_EQ(pixels->getPixel32(w + 1, 9), game::Palette::BLACK);
    EXPECT_EQ(pixels->getPixel32(w, 10), game::Palette::BLACK);
    // 10.5 rounds up to 11 and the label sits one pixel further in, past the border. Vertically
    // the bubble ends at 40, so it starts at 40 - 11 = 29.
    EXPECT_DOUBLE_EQ(prompt->bubble->x, 11);
    EXPECT_DOUBLE_EQ(prompt->label->x, 12);
    EXPECT_DOUBLE_EQ(prompt->bubble->y, 29);
    EXPECT_DOUBLE_EQ(prompt->label->y, 25);
    EXPECT_TRUE(prompt->visible);

    prompt->hide();
    prompt->showAt(-0.5, 40, "E");
    // Object identity is compared. The test holds on to the old pixels, so a rebuilt bitmap cannot
    // turn up at the same address and pass for them.
    EXPECT_EQ(prompt->bubble->get_pixels(), pixels);  // same text: nothing rebuilt
    // Halves round upwards, so -0.5 gives 0, where rounding away from zero would give -1.
    EXPECT_DOUBLE_EQ(prompt->bubble->x, 0);
    prompt->showAt(0, 40, "Q");
    EXPECT_NE(prompt->bubble->get_pixels(), pixels);
    auto q = prompt->bubble->get_pixels();
    prompt->showAt(0, 40, "E");
    EXPECT_NE(prompt->bubble->get_pixels(), q);
}

TEST_F(MarkerTest, PromptBobsWithTheClock) {
    prompt = game::ui::InteractPrompt::make();
    struct Row {
        double sine;
        double dy;
    };
    for (const Row row : std::vector<Row>{{0.6, 1}, {-0.6, -1}, {0.49, 0}, {-0.49, 0}}) {
        SCOPED_TRACE(row.sine);
        // Works back from the wanted sine to a tick count, for a wave of 150 ticks per radian.
        // Negative sines get one full turn added, 2 * pi * 150 = 942.48, to keep the clock
        // positive. For 0.6 this gives 97 ticks, and for -0.6 it gives 846. The offset is the
        // rounded sine, so 0.49 still moves nothing.
        quorvane::QvG::game->ticks =
            static_cast<int>(std::lround(std::asin(row.sine) * 150 + (row.sine < 0 ? 942.48 : 0)));
        prompt->showAt(20, 40, "E");
        EXPECT_DOUBLE_EQ(prompt->bubble->y, 29 + row.dy);
    }
}

// With the spot over the head in the HUD band the "!" stands beside the head, just under the band:
// left of the character, or right of it where the left spot lies outside the view; it goes once
// the character's picture is under the band down to the middle of the "!".
TEST_F(MarkerTest, QuestMarkAtTheTopEdgeStandsBesideTheHead) {
    model.tasks->tasks.clear();
    giverTask("shop");
    build();
    auto& ann = marker("shop");  // 16 by 20 at (100, 46)
    const double h = ann.questLabel->get_height();
    const double band = game::ui::UIText::HUD_BAND;
    auto camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160, 1);
    quorvane::QvG::camera = camera;
    struct Row {
        double scrollX, scrollY;
        bool shown;
        double x, y;  // where it stands when shown
    };
    // The mark is 8 wide, so the left spot is 100 - 8 = 92 and the right one 100 + 16 = 116. With
    // a scroll of 95 the left spot is outside the view. The feet are at 46 + 20 = 66; in the
    // fourth row the mark's top is at 66 - h / 2, so its middle is exactly level with them and it
    // still shows.
    const Row rows[] = {
        {0, 0, true, 104, std::floor(46 - h - 2)},     // over the head
        {0, 40, true, 92, 40 + band},                  // beside, to the left
        {95, 40, true, 116, 40 + band},                // the left spot out of view: to the right
        {0, 66 - band - h / 2, true, 92, 66 - h / 2},  // the middle of the "!" level with the feet
        {0, 66 - band - h / 2 + 1, false, 0, 0},       // one pixel more: gone with her
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scrollY);
        // The scroll has to be set before update and draw, since the place of the mark depends on
        // where the view stands.
        camera->scroll->set(row.scrollX, row.scrollY);
        renderer->update(0);
        ann.draw();
        EXPECT_EQ(ann.questLabel->visible, row.shown);
        if (!row.shown) continue;
        EXPECT_DOUBLE_EQ(ann.questLabel->x, row.x);
        EXPECT_DOUBLE_EQ(ann.questLabel->y, row.y);
    }
    // TearDown does not reset the camera, so the global is cleared here, before the camera it
    // points to is destroyed.
    quorvane::QvG::camera = nullptr;
    camera->destroy();
}

}  // namespace
