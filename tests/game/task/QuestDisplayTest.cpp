/*
 * Checks two views of the task list: TaskRenderer's text log, and QuestArrowRenderer's arrows at
 * the screen border with their countdown labels. Tests put tasks into the manager's list, change
 * their fields by hand and call update(0), so that a view reads them again without time passing.
 * The log is shown and hidden by a tween, so its tests also advance the tween manager. A test
 * makes the view it needs, and the fixture destroys it before the shared tween manager is cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/item/Item.h"
#include "game/location/Location.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskRenderer.h"
#include "game/time/TimeController.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace {

using game::Palette;
using game::location::Location;
using game::task::QuestArrowRenderer;
using game::task::Task;
using game::task::TaskRenderer;
using game::task::TaskState;
using game::task::TaskType;

// The name serves as id and as the text the log prints, so a test can read the place straight out
// of a line.
std::shared_ptr<Location> place(const std::string& name, double x = 0, double y = 0) {
    auto p = std::make_shared<Location>();
    p->id = name;
    p->name = name;
    p->x = x;
    p->y = y;
    return p;
}

// The colour converts to a signed int; the second cast makes it comparable with the palette's
// unsigned values.
std::uint32_t questArgb(quorvane::util::QvColor c) { return static_cast<std::uint32_t>(static_cast<int>(c)); }

// Screen 240 x 160, the camera at the origin, tasks put straight into the manager's list.
class QuestDisplayTest : public quorvane::testbed::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        quorvane::QvG::width = 240;
        quorvane::QvG::height = 160;
        quorvane::QvG::camera = make(0, 0, 240, 160);
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        bread->name = "bread";
    }
    void TearDown() override {
        // A test makes one of the views, so the other pointer is null. They are destroyed while
        // the global tween manager is still set.
        if (log) log->destroy();
        if (arrows) arrows->destroy();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        CameraFixture::TearDown();
    }

    std::shared_ptr<Task> add(TaskType type, TaskState state, std::shared_ptr<Location> from,
                              std::vector<std::shared_ptr<Location>> tos,
                              std::optional<double> limit = std::nullopt, double left = 0) {
        auto t = std::make_shared<Task>();
        t->type = type;
        t->state = state;
        t->item = bread;
        t->from = std::move(from);
        t->tos = std::move(tos);
        t->timeLimit = limit;
        // A task stores the time used, not the time left: with a limit of 60 and 9.2 left it has
        // used 50.8. Without a limit, left is ignored.
        if (limit) t->timeElapsed = *limit - left;
        tasks->tasks.push_back(t);
        return t;
    }
    TaskRenderer& shownLog() {
        // Replaces the pointer without destroying an earlier log, so a caller that loops has to
        // destroy the old one first. The returned reference is valid while the log member holds
        // the object.
        log = TaskRenderer::make(tasks);
        log->toggle();
        // One second is enough to finish the opening tween; the update after it fills in the
        // lines.
        tweens->update(1);
        log->update(0);
        return *log;
    }

    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    std::shared_ptr<game::item::Item> bread = std::make_shared<game::item::Item>();
    std::shared_ptr<game::task::TaskManager> tasks = std::make_shared<game::task::TaskManager>(
        nullptr, std::make_shared<game::event::EventBus>(), std::make_shared<game::time::TimeController>());
    std::shared_ptr<TaskRenderer> log;
    std::shared_ptr<QuestArrowRenderer> arrows;
};

TEST_F(QuestDisplayTest, LogListsFiveTasksOrFourAndASummary) {
    // 5 is the most that fits one task to a line. With 6, the fifth line turns into the summary,
    // so four tasks are listed and 6 - 4 = 2 are left over.
    for (int count : {0, 5, 6}) {
        SCOPED_TRACE(count);
        tasks->tasks.clear();
        for (int i = 0; i < count; ++i)
            add(TaskType::Find, TaskState::Accepted, nullptr, {place("p" + std::to_string(i))});
        // Idle and delivered tasks are neither listed nor counted; otherwise the summary would say
        // 4 more instead of 2.
        add(TaskType::Find, TaskState::Idle, nullptr, {place("idle")});
        add(TaskType::Find, TaskState::Delivered, nullptr, {place("done")});
        if (log) log->destroy();
        auto& shown = shownLog();
        std::vector<std::string> lines;
        // The log has a fixed set of text lines and hides those it doesn't need, so hidden ones
        // are left out here.
        for (auto& t : shown.taskTexts)
            if (t->visible) lines.push_back(*t->text);
        if (count == 0) {
            EXPECT_TRUE(lines.empty());
        }
        if (count == 5) {
            EXPECT_EQ(lines, (std::vector<std::string>{"> Find p0", "> Find p1", "> Find p2", "> Find p3",
                                                       "> Find p4"}));
        }
        if (count == 6) {
            ASSERT_EQ(lines.size(), 5u);
            EXPECT_EQ(lines[3], "> Find p3");
            EXPECT_EQ(lines[4], "  +2 more");
            EXPECT_EQ(questArgb(shown.taskTexts[4]->color), Palette::DARK_GREY);
        }
    }
}

TEST_F(QuestDisplayTest, LogLinesAndTimers) {
    struct Row {
        TaskType type;
        TaskState state;
        std::vector<std::string> tos;
        std::optional<double> limit;
        double left;
        const char* text;
        std::uint32_t colour;
    };
    // Seconds are rounded up, so 9.2 shows as 10s, 0.3 as 1s and 20.5 as 21s. The colour goes by
    // the exact time: 9.2 is red and 10 is black, though both read 10s. Before the pickup a limit
    // has no effect: with 5 s left the line has no countdown and stays black.
    const std::vector<Row> rows = {
        {TaskType::Delivery,
         TaskState::PickedUp,
         {"park"},
         60,
         9.2,
         "> Deliver bread to park (10s)",
         Palette::RED},
        {TaskType::Delivery,
         TaskState::PickedUp,
         {"park"},
         60,
         10,
         "> Deliver bread to park (10s)",
         Palette::BLACK},
        {TaskType::Delivery,
         TaskState::PickedUp,
         {"park"},
         60,
         0.3,
         "> Deliver bread to park (1s)",
         Palette::RED},
        {TaskType::Delivery, TaskState::Accepted, {"park"}, 5, 5, "> Pick up bread at shop", Palette::BLACK},
        {TaskType::Delivery,
         TaskState::PickedUp,
         {"a", "b", "c"},
         std::nullopt,
         0,
         "> Deliver bread to a or b or c",
         Palette::BLACK},
        // No suffix on a photo line, yet its colour still warns.
        {TaskType::Photo, TaskState::PickedUp, {}, 5, 1, "> Snap a photo at ?", Palette::RED},
        {TaskType::Escort, TaskState::Accepted, {"pier"}, std::nullopt, 0, "> Meet at shop", Palette::BLACK},
        {TaskType::Escort, TaskState::PickedUp, {"pier"}, 30, 20.5, "> Escort to pier (21s)", Palette::BLACK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        tasks->tasks.clear();
        std::vector<std::shared_ptr<Location>> tos;
        for (auto& n : row.tos) tos.push_back(place(n));
        add(row.type, row.state, place("shop"), tos, row.limit, row.left);
        // The log from the row before is destroyed here, as shownLog() would only overwrite the
        // pointer.
        if (log) log->destroy();
        auto& shown = shownLog();
        EXPECT_EQ(*shown.taskTexts[0]->text, row.text);
        EXPECT_EQ(questArgb(shown.taskTexts[0]->color), row.colour);
    }
}

TEST_F(QuestDisplayTest, HiddenLogStaysStaleUntilShown) {
    auto task = add(TaskType::Delivery, TaskState::PickedUp, place("shop"), {place("park")});
    auto& shown = shownLog();
    EXPECT_EQ(*shown.taskTexts[0]->text, "> Deliver bread to park");
    shown.toggle();
    // Hiding runs through a tween too, and visible turns false once it has ended.
    tweens->update(1);
    EXPECT_FALSE(shown.visible);
    task->state = TaskState::Accepted;  // fell back
    shown.update(0);
    EXPECT_EQ(*shown.taskTexts[0]->text, "> Deliver bread to park");
    shown.toggle();
    // No tween step is needed this time: the log reads the tasks again as soon as it has been
    // toggled back on.
    shown.update(0);
    EXPECT_EQ(*shown.taskTexts[0]->text, "> Pick up bread at shop");
}

TEST_F(QuestDisplayTest, ArrowPairsFollowTaskStates) {
    // All three places lie outside the 240 x 160 screen.
    auto shop = place("shop", 500, 80), park = place("park", -300, 80), beach = place("beach", 120, 900);
    auto delivery = add(TaskType::Delivery, TaskState::Accepted, shop, {park, beach});
    add(TaskType::Find, TaskState::Accepted, nullptr, {park, beach});
    add(TaskType::Find, TaskState::Idle, nullptr, {park});
    arrows = QuestArrowRenderer::make(tasks);
    auto pairs = arrows->collectPairs();
    // An accepted delivery points to its pickup place alone, an accepted find to both of its
    // places, and the idle task to none: 1 + 2 = 3.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].target, shop);
    EXPECT_EQ(pairs[1].target, park);
    EXPECT_EQ(pairs[2].target, beach);
    delivery->state = TaskState::PickedUp;
    pairs = arrows->collectPairs();
    // Once picked up, the delivery points to both destinations instead of the shop: 2 + 2 = 4.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].target, park);
    EXPECT_EQ(pairs[1].target, beach);
    arrows->update(0);
    EXPECT_EQ(questArgb(arrows->arrows[0]->color), Palette::WHITE);
    // Arrows are matched to pairs by index: 0 and 1 belong to the delivery, 2 and 3 to the find.
    EXPECT_EQ(questArgb(arrows->arrows[2]->color), Palette::YELLOW);
    delivery->activeTo = beach;
    // With activeTo set, the delivery keeps that one target, so 1 + 2 = 3.
    EXPECT_EQ(arrows->collectPairs().size(), 3u);
}

TEST_F(QuestDisplayTest, ArrowsSitOnTheInsetBorder) {
    arrows = QuestArrowRenderer::make(tasks);
    auto task = add(TaskType::Find, TaskState::Accepted, nullptr, {});
    auto& arrow = *arrows->arrows[0];
    const double aw = arrow.get_width(), ah = arrow.get_height();
    EXPECT_DOUBLE_EQ(aw, 9);
    EXPECT_DOUBLE_EQ(ah, 8);
    struct Row {
        double x, y;
        bool shown;
        double ax, ay, angle;
    };
    // The border is inset by 12 pixels at the right and the bottom, x 228 and y 148. A target at
    // 227 is inside and gets no arrow, one at 228 does. Positions are the arrow's top left corner:
    // 148 - 4 = 144, and 120 - 4.5 = 115.5 rounds to 116. At the top the border is y 22.5, so a
    // target at 22 gets an arrow and one at 23 does not.
    const std::vector<Row> rows = {
        {120 + 107, 80, false, 0, 0, 0},
        {120 + 108, 80, true, 224, 76, 0},  // round(228 - 4.5) = 224 (halves up), 80 - 4
        {120, 80 + 68, true, 116, 144, 90},
        // The top edge lies below the HUD band, turned arrow and all: 18 + 4.5, so 22.5 - 4 rounds
        // to 19. A target just under the band, on the screen, gets its arrow too.
        {120, 80 - 100, true, 116, 19, -90},
        {120, 80 - 58, true, 116, 19, -90},
        {120, 80 - 57, false, 0, 0, 0},
        {120, 80, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        task->tos = {place("t", row.x, row.y)};
        arrows->update(0);
        EXPECT_EQ(arrow.visible, row.shown);
        // A hidden arrow's position means nothing, so it is not compared.
        if (!row.shown) continue;
        EXPECT_DOUBLE_EQ(arrow.x, row.ax);
        EXPECT_DOUBLE_EQ(arrow.y, row.ay);
        EXPECT_DOUBLE_EQ(arrow.angle, row.angle);
        // A task without a time limit gets an arrow but no countdown.
        EXPECT_FALSE(arrows->timerLabels[0]->visible);
    }
}

TEST_F(QuestDisplayTest, PoolGrowsAndKeepsItsEntries) {
    arrows = QuestArrowRenderer::make(tasks);
    EXPECT_EQ(arrows->arrows.size(), 6u);
    std::vector<std::shared_ptr<Location>> far;
    // Seven targets beyond the right edge, one more than the pool starts with.
    for (int i = 0; i < 7; ++i) far.push_back(place("f", 1000 + i, 80));
    auto task = add(TaskType::Find, TaskState::Accepted, nullptr, far);
    arrows->update(0);
    ASSERT_EQ(arrows->arrows.size(), 7u);
    EXPECT_EQ(arrows->timerLabels.size(), 7u);
    // The group holds arrows and labels together, 7 + 7.
    EXPECT_EQ(arrows->length, 14);
    // With fewer targets the pool doesn't shrink; the entries past the second are just hidden.
    task->tos.resize(2);
    arrows->update(0);
    EXPECT_EQ(arrows->arrows.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(arrows->arrows[i]->visible, i < 2) << i;
}

TEST_F(QuestDisplayTest, CountdownsAndTheirClampedPlaces) {
    arrows = QuestArrowRenderer::make(tasks);
    auto task = add(TaskType::Delivery, TaskState::PickedUp, nullptr, {place("t", 600, 80)}, 100, 65.2);
    auto& label = *arrows->timerLabels[0];
    struct Row {
        double left;
        const char* text;
        std::uint32_t colour;
    };
    // Seconds are rounded up before they are split into minutes: 65.2 becomes 66, shown as 1:06.
    // Red starts below 10 s, so exactly 10 is still white.
    for (const Row row : std::vector<Row>{
             {65.2, "1:06", Palette::WHITE}, {9.0, "0:09", Palette::RED}, {10, "0:10", Palette::WHITE}}) {
        SCOPED_TRACE(row.text);
        task->timeElapsed = 100 - row.left;
        arrows->update(0);
        EXPECT_TRUE(label.visible);
        EXPECT_EQ(*label.text, row.text);
        EXPECT_EQ(questArgb(label.color), row.colour);
    }
    // Straight right: px 228, minus (9 + 3) and half the field: 202; py 80 - 4.
    EXPECT_DOUBLE_EQ(label.x, 202);
    EXPECT_DOUBLE_EQ(label.y, 76);
    // Far to the lower right: kept inside [0, 212] x [18, 152], below the HUD band.
    task->tos = {place("corner", 5000, 5000)};
    arrows->update(0);
    // The limits are the screen less the label's size: 240 - 28 = 212 and 160 - 8 = 152. The width
    // of 28 agrees with the place above, 228 - 12 - 14 = 202.
    EXPECT_LE(label.x, 212);
    EXPECT_LE(label.y, 152);
    task->tos = {place("corner", -5000, -5000)};
    arrows->update(0);
    EXPECT_GE(label.x, 0);
    EXPECT_GE(label.y, game::ui::UIText::HUD_BAND);
    // Without a limit there is nothing to count down, so the label goes although the task still
    // has its target.
    task->timeLimit.reset();
    arrows->update(0);
    EXPECT_FALSE(label.visible);
}

}  // namespace
