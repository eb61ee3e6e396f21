#include <gtest/gtest.h>

#include "quorvane/math/QvRect.h"
#include "quorvane/system/debug/interaction/tools/Pointer.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ToolsWorld;

namespace {

struct PointerTest : ::testing::Test, ToolsWorld {
    PointerTest() { window->setActiveTool(tool<Pointer>()); }
};

TEST_F(PointerTest, TheRectangleIsTheSameFromEitherCorner) {
    struct Row {
        double x1, y1, x2, y2;
    } rows[] = {{10, 20, 30, 50}, {30, 50, 10, 20}, {30, 20, 10, 50}, {10, 50, 30, 20}};
    math::QvRect* rect = math::QvRect::get();
    for (const Row& row : rows) {
        Pointer::setAbsRect(rect, row.x1, row.y1, row.x2, row.y2);
        EXPECT_EQ(rect->x, 10) << row.x1 << "," << row.y1;
        EXPECT_EQ(rect->y, 20) << row.x1 << "," << row.y1;
        EXPECT_EQ(rect->width, 20) << row.x1 << "," << row.y1;
        EXPECT_EQ(rect->height, 30) << row.x1 << "," << row.y1;
    }
    Pointer::setAbsRect(rect, 5, 5, 5, 5);
    EXPECT_EQ(rect->width, 0);
    rect->put();
}

TEST_F(PointerTest, AClickPicksTheTopmostAndADragEveryObjectInTheBand) {
    auto a = sprite(10, 10);
    auto b = sprite(15, 15);
    auto c = sprite(60, 60);
    drag(17, 17, 17, 17);  // no movement: a click
    EXPECT_EQ(selected(), (std::vector<QvObject*>{b.get()}));

    drag(70, 70, 0, 0);  // up and to the left
    EXPECT_EQ(selected(), (std::vector<QvObject*>{c.get(), b.get(), a.get()}));

    // Moved away and back before the release: still a drag, of a 0 × 0 area, so every sprite
    // with a pixel under the pointer, not only the topmost.
    pointAt(17, 17);
    press();
    frame();
    pointAt(30, 30);
    frame();
    pointAt(17, 17);
    frame();
    release();
    frame();
    EXPECT_EQ(selected(), (std::vector<QvObject*>{b.get(), a.get()}));
}

// Presses, moves and releases that come together between two updates pick what they pick with an
// update after each: the press where it happened, a drag up to its release, a click's pixels where
// it was released, whatever the pointer did after.
TEST_F(PointerTest, EventsInOneGapPickAsWithAnUpdateAfterEach) {
    auto a = sprite(10, 10);
    auto b = sprite(40, 10);
    sprite(100, 100);
    struct Row {
        const char* what;
        std::vector<Step> steps;
        std::vector<QvObject*> selected;
    } rows[] = {
        {"press, move", {to(15, 15), down, to(55, 25), gap, up}, {b.get(), a.get()}},
        {"press, move, release", {to(15, 15), down, to(55, 25), up}, {b.get(), a.get()}},
        {"press, release", {to(15, 15), down, up}, {a.get()}},
        {"press, release, move on", {to(15, 15), down, up, to(200, 150)}, {a.get()}},
        {"release, move on", {to(15, 15), down, gap, up, to(200, 150)}, {a.get()}},
        {"a band: move, release, move back",
         {to(5, 5), down, gap, to(20, 20), gap, to(55, 25), up, to(5, 5)},
         {b.get(), a.get()}},
        {"release, press again", {to(15, 15), down, gap, up, to(45, 15), down, gap, up}, {b.get()}},
        {"two clicks", {to(15, 15), down, up, to(45, 15), down, up}, {b.get()}},
    };
    for (const Row& row : rows) {
        for (const bool slowly : {true, false}) {
            window->clearSelection();
            play(row.steps, slowly);
            EXPECT_EQ(selected(), row.selected) << row.what << (slowly ? ", slowly" : ", in one gap");
            EXPECT_TRUE(std::holds_alternative<_Pointer::State::IDLE>(tool<Pointer>()->state)) << row.what;
        }
    }
}

TEST_F(PointerTest, ModifiersAddToggleAndRemove) {
    auto a = sprite(10, 10);
    auto b = sprite(40, 10);
    const int SHIFT = 16, ALT = 18;
    auto click = [&](double x, std::initializer_list<int> keys) {
        for (int k : keys) key(k, true);
        drag(x, 15, x, 15);
        for (int k : keys) key(k, false);
    };
    click(15, {});
    click(45, {SHIFT});
    EXPECT_EQ(selected(), (std::vector<QvObject*>{a.get(), b.get()}));
    click(15, {SHIFT});  // selected: Shift takes it out, the slot stays
    EXPECT_EQ(selected(), (std::vector<QvObject*>{nullptr, b.get()}));
    click(15, {ALT});  // Alt never adds
    EXPECT_EQ(selected(), (std::vector<QvObject*>{nullptr, b.get()}));
    click(45, {SHIFT, ALT});  // both act as Alt
    EXPECT_EQ(selected(), (std::vector<QvObject*>{nullptr, nullptr}));
    click(15, {});
    click(100, {SHIFT});  // empty space with a modifier keeps the selection
    EXPECT_EQ(selected(), (std::vector<QvObject*>{a.get()}));
    click(100, {});  // without one it empties it
    EXPECT_EQ(selected(), std::vector<QvObject*>{});
}

TEST_F(PointerTest, AnInactivePointerLeavesItsPressAsItWas) {
    sprite(10, 10);
    window->setActiveTool(nullptr);
    drag(15, 15, 15, 15);
    EXPECT_TRUE(window->selectedItems->members.empty());
    EXPECT_TRUE(std::holds_alternative<_Pointer::State::IDLE>(tool<Pointer>()->state));
}

}  // namespace
