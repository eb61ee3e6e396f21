/*
 * Checks debugger tooltips by adding them to a container sprite, sending hand-made mouse events to
 * an owner sprite, and reading back the box's size, place, visibility and parent. The fixture
 * hands the container to Tooltip::init before each test, then empties the tooltip list and passes
 * null to init, because both are static state that would carry over into the next test. No real
 * pointer is involved: enter and leave dispatch straight to the owner, and the box is placed from
 * the stage coordinates in the event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/TooltipOverlay.h"
#include "tests/quorvane/input/InputStage.h"

namespace {

using kit::events::MouseEvent;
using quorvane::system::debug::Tooltip;
using quorvane::system::debug::TooltipOverlay;

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::Lib::current->addChild(container);
        Tooltip::init(container);
    }
    void TearDown() override {
        // The list outlives a test, so tooltips left in it would upset the size checks of the next
        // one.
        Tooltip::_tooltips.clear();
        Tooltip::init(nullptr);
    }
    static void enter(kit::display::Sprite& owner, double stageX, double stageY) {
        MouseEvent over(MouseEvent::MOUSE_OVER);
        over.stageX = stageX;
        over.stageY = stageY;
        owner.dispatchEvent(over);
    }
    static void leave(kit::display::Sprite& owner) {
        MouseEvent out(MouseEvent::MOUSE_OUT);
        owner.dispatchEvent(out);
    }

    // Members are built in this order and destroyed in reverse, so the stage is there before the
    // sprites and outlives them.
    quorvane::testbed::InputStage host;
    std::shared_ptr<kit::display::Sprite> container = std::make_shared<kit::display::Sprite>();
    std::shared_ptr<kit::display::Sprite> owner = std::make_shared<kit::display::Sprite>();
};

TEST_F(TooltipTest, AddMakesAHiddenBoxAroundTheText) {
    // An earlier child gives the position check its meaning: the new box has to come after it, at
    // the top of the container.
    auto other = std::make_shared<kit::display::Sprite>();
    container->addChild(other);
    auto tip = Tooltip::add(owner, "Move the selection");
    EXPECT_FALSE(tip->get_visible());
    EXPECT_EQ(container->getChildAt(container->get_numChildren() - 1), tip);
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    EXPECT_EQ(Tooltip::_tooltips[0], tip);
    const double textWidth = tip->textField->get_textWidth();
    ASSERT_GT(textWidth, 0);
    // The text size is cut to whole pixels before the 8 is added: a text 83.6 wide gives 83 + 8 =
    // 91.
    EXPECT_EQ(tip->get_boxWidth(), int(textWidth) + 8);
    EXPECT_EQ(tip->get_boxHeight(), int(tip->textField->get_textHeight()) + 8);
    EXPECT_EQ(tip->textField->get_x(), 2);
    EXPECT_EQ(tip->textField->get_y(), 1);
    EXPECT_TRUE(tip->textField->get_wordWrap());
    EXPECT_DOUBLE_EQ(tip->textField->get_alpha(), TooltipOverlay::TEXT_ALPHA);
}

TEST_F(TooltipTest, FixedSizes) {
    // A width of 100 with a height of 0 fixes the width alone, at 100 + 8; the height still
    // follows the text.
    TooltipOverlay wide(nullptr, "A rather long tooltip text that wraps", 100, 0);
    EXPECT_EQ(wide.get_boxWidth(), 108);
    // The text is measured before the field takes the box's width, so it may wrap once more then
    // than after; measured again at that width, the box follows it.
    wide.setText("A rather long tooltip text that wraps");
    EXPECT_EQ(wide.get_boxWidth(), 108);
    EXPECT_EQ(wide.get_boxHeight(), int(wide.textField->get_textHeight()) + 8);
    TooltipOverlay sized(nullptr, "x");
    // Sign and fraction are dropped before the 8 is added: -50.7 becomes 50 and the box 58 wide,
    // 20.2 becomes 20 and the box 28 high.
    sized.resize(-50.7, 20.2);
    ASSERT_TRUE(sized.maxSize);
    EXPECT_EQ(sized.maxSize->x, 50);
    EXPECT_EQ(sized.maxSize->y, 20);
    EXPECT_EQ(sized.get_boxWidth(), 58);
    EXPECT_EQ(sized.get_boxHeight(), 28);
}

TEST_F(TooltipTest, ShowsBesideThePointerInsideTheStage) {
    auto tip = Tooltip::add(owner, "Tip");
    tip->resize(52, 20);
    enter(*owner, 100, 50);
    EXPECT_TRUE(tip->get_visible());
    // The box goes 10 pixels right of and below the pointer: 100 + 10 and 50 + 10.
    EXPECT_EQ(tip->get_x(), 110);
    EXPECT_EQ(tip->get_y(), 60);
    // Entering again while shown keeps the place.
    enter(*owner, 300, 300);
    EXPECT_EQ(tip->get_x(), 110);
    leave(*owner);
    EXPECT_FALSE(tip->get_visible());

    // A 60-pixel box (62 with text and shadow) on a stage 240 wide.
    host.stage->set_stageWidth(240);
    enter(*owner, 200, 50);
    // From 200 + 10 a width of 62 would reach 272, so x is pulled back to 178, where the right
    // edge meets 240.
    EXPECT_EQ(tip->get_x(), 240 - 62);
    host.stage->set_stageHeight(100);
    tip->reposition(-5, 90);
    EXPECT_EQ(tip->get_x(), 0);
    // The box is 20 + 8 = 28 high and takes 30 with text and shadow, so y goes from 90 up to 70,
    // while the negative x is raised to 0.
    EXPECT_EQ(tip->get_y(), 100 - 30);
}

TEST_F(TooltipTest, ShowingBringsItToTheFront) {
    auto first = Tooltip::add(owner, "1");
    auto second = Tooltip::add(owner, "2");
    // The second tooltip was added later and lies in front until this call moves the first to the
    // last child index.
    first->setVisible(true);
    EXPECT_EQ(container->getChildAt(container->get_numChildren() - 1), first);
}

TEST_F(TooltipTest, RemoveTakesTheOwnersTooltipsInOrder) {
    auto first = Tooltip::add(owner, "first");
    auto stranger = Tooltip::add(std::make_shared<kit::display::Sprite>(), "other");
    auto second = Tooltip::add(owner, "second");
    // One call takes out just the first listed tooltip of this owner, so two tooltips need two
    // calls and a third call returns false.
    EXPECT_TRUE(Tooltip::remove(owner.get()));
    EXPECT_EQ(first->textField, nullptr);
    EXPECT_FALSE(first->maxSize);
    EXPECT_EQ(first->get_owner(), nullptr);
    EXPECT_NE(second->textField, nullptr);
    EXPECT_TRUE(Tooltip::remove(owner.get()));
    EXPECT_EQ(second->textField, nullptr);
    EXPECT_FALSE(Tooltip::remove(owner.get()));
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    EXPECT_EQ(Tooltip::_tooltips[0], stranger);
    // The emptied sprites stay in the container and the owner shows nothing any more.
    EXPECT_EQ(container->getChildIndex(first.get()), 0);
    EXPECT_EQ(first->get_numChildren(), 0);
    enter(*owner, 10, 10);
    EXPECT_FALSE(first->get_visible());
    EXPECT_FALSE(second->get_visible());
}

TEST_F(TooltipTest, WithoutOwnerOnlyCodeShowsIt) {
    auto tip = Tooltip::add(nullptr, "");
    EXPECT_FALSE(tip->get_visible());
    EXPECT_GE(tip->get_boxWidth(), 8);
    tip->setVisible(true);
    EXPECT_TRUE(tip->get_visible());
}

TEST_F(TooltipTest, AddBeforeInitListsItWithoutAParent) {
    // Undoes the fixture's init, so add finds no container; the tooltip is still listed and still
    // listens to its owner.
    Tooltip::init(nullptr);
    auto tip = Tooltip::add(owner, "early");
    EXPECT_EQ(tip->get_parent(), nullptr);
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    enter(*owner, 5, 5);
    EXPECT_TRUE(tip->get_visible());
}

TEST_F(TooltipTest, ADroppedTooltipLeavesTheOwnerAlone) {
    {
        // Built on the stack, without Tooltip::add, so the closing brace destroys it while the
        // owner lives on; both listeners must go with it.
        TooltipOverlay tip(owner, "gone");
        EXPECT_TRUE(owner->hasEventListener(MouseEvent::MOUSE_OVER));
    }
    EXPECT_FALSE(owner->hasEventListener(MouseEvent::MOUSE_OVER));
    EXPECT_FALSE(owner->hasEventListener(MouseEvent::MOUSE_OUT));
    // A listener left behind would make this event call into a destroyed object.
    enter(*owner, 1, 1);
}

}  // namespace
