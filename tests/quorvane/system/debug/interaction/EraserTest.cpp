/*
 * Selects sprites in the debugger's tool window, erases them, and checks what becomes of the
 * objects, their groups and the selection. Delete alone kills an object but leaves it in its
 * group; with Shift held, its places in the state's groups are set to null as well. Making the
 * eraser the active tool erases at once, with no key and no update in between.
 */
#include <gtest/gtest.h>

#include "quorvane/system/debug/interaction/tools/Eraser.h"
#include "quorvane/system/debug/interaction/tools/Mover.h"
#include "quorvane/system/debug/interaction/tools/Transform.h"
#include "tests/quorvane/system/debug/interaction/ToolsWorld.h"

using namespace quorvane;
using namespace quorvane::system::debug::interaction::tools;
using quorvane::testbed::ToolsWorld;

namespace {

constexpr int SHIFT = 16, DELETE = 46;

struct EraserTest : ::testing::Test, ToolsWorld {
    // Delete pressed and released between updates acts in the second update after.
    void pressDelete(bool shift) {
        // Shift goes down before Delete and comes up after both updates, because the erasing
        // happens in the second one and must still find it held.
        if (shift) key(SHIFT, true);
        key(DELETE, true);
        key(DELETE, false);
        frame();
        frame();
        if (shift) key(SHIFT, false);
    }
};

TEST_F(EraserTest, DeleteKillsTheSelectionUnderAnyToolAndKeepsItsGroups) {
    for (const char* active : {"none", "Mover", "Transform"}) {
        auto a = sprite(10, 10);
        // Each round starts with no tool, so only the one named for it can be active when Delete
        // arrives.
        window->setActiveTool(nullptr);
        if (std::string(active) == "Mover") window->setActiveTool(tool<Mover>());
        if (std::string(active) == "Transform") window->setActiveTool(tool<Transform>());
        window->selectedItems->add(a);
        pressDelete(false);
        EXPECT_FALSE(a->alive) << active;
        EXPECT_FALSE(a->exists) << active;
        EXPECT_EQ(a->container, state.get()) << active;
        EXPECT_TRUE(window->selectedItems->members.empty()) << active;
    }
}

TEST_F(EraserTest, ShiftAlsoTakesTheObjectOutOfEveryGroupOfTheState) {
    auto outer = keep(std::make_shared<group::QvTypedGroup<QvBasic>>());
    auto inner = keep(std::make_shared<group::QvTypedGroup<QvBasic>>());
    auto other = keep(std::make_shared<group::QvTypedGroup<QvBasic>>());
    state->add(outer);
    outer->add(inner);
    state->add(other);
    // The sprite sits two levels down in inner and also directly in other, so the search has to
    // enter nested groups and go on after the first hit.
    auto a = sprite(10, 10, 10, 10, inner.get());
    other->add(a);
    auto bystander = sprite(30, 10, 10, 10, inner.get());
    window->selectedItems->add(a);

    pressDelete(true);
    EXPECT_FALSE(a->exists);
    // The slot becomes null and is not closed up, so the bystander keeps index 1 and the group its
    // length.
    EXPECT_EQ(inner->members, (std::vector<std::shared_ptr<QvBasic>>{nullptr, bystander}));
    EXPECT_EQ(other->members, (std::vector<std::shared_ptr<QvBasic>>{nullptr}));
    EXPECT_TRUE(inner->exists);
    EXPECT_TRUE(bystander->exists);
    EXPECT_EQ(outer->members.size(), 1u);
    EXPECT_TRUE(window->selectedItems->members.empty());
}

TEST_F(EraserTest, MadeActiveItErasesAtOnceAndLeavesNoToolActive) {
    auto a = sprite(10, 10);
    window->selectedItems->add(a);
    window->setActiveTool(tool<Eraser>());
    EXPECT_FALSE(a->exists);
    EXPECT_EQ(window->activeTool, nullptr);
    EXPECT_TRUE(QvG::mouse->enabled);
}

}  // namespace
