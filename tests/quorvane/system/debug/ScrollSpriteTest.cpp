/*
 * Checks a scrolling view and its scroll bar, which steer each other: setting the view's scrollY
 * places the handle, and moving the handle sets scrollY. Tests build a 100 × 100 view over content
 * of a known height, make the bar from the view and call resize() to give it its length. Mouse
 * events are then sent straight to the stage, handle or track with chosen coordinates. The bar's
 * state goes from IDLE to a drag state on a press and back to IDLE on release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "kit/Lib.h"
#include "kit/display/Graphics.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/system/debug/ScrollBar.h"
#include "quorvane/system/debug/ScrollSprite.h"
#include "runtime/Error.h"
#include "tests/quorvane/input/InputStage.h"

namespace {

using kit::events::MouseEvent;
using quorvane::system::debug::ScrollBar;
using quorvane::system::debug::ScrollSprite;
namespace _ScrollSprite = quorvane::system::debug::_ScrollSprite;

// The drawn rectangle is what gives the sprite its height, so a block reaches from y to y + height
// in the content.
std::shared_ptr<kit::display::Sprite> contentBlock(double y, double height) {
    auto sprite = std::make_shared<kit::display::Sprite>();
    sprite->get_graphics().beginFill(0xFF0000);
    sprite->get_graphics().drawRect(0, 0, 50, height);
    sprite->get_graphics().endFill();
    sprite->set_y(y);
    return sprite;
}

class ScrollSpriteTest : public ::testing::Test {
protected:
    // A view of 100 × 100 over content of the given height.
    std::shared_ptr<ScrollSprite> column(double contentHeight) {
        auto sprite = std::make_shared<ScrollSprite>();
        sprite->setScrollSize(100, 100);
        sprite->addChild(contentBlock(0, contentHeight));
        return sprite;
    }
    // Places the mouse as the stage reports it, without sending any event.
    void at(double stageX, double stageY) {
        host.stage->__mouseX = stageX;
        host.stage->__mouseY = stageY;
    }
    // The event goes to the target directly, with no hit test, so coordinates outside the target
    // can be used. stageX is fixed at 0 since the bar moves vertically.
    static void send(kit::display::DisplayObject& target, const std::string& type, double stageY,
                     int delta = 0) {
        MouseEvent event(type, true, false, NAN, NAN, nullptr, false, false, false, false, delta);
        event.stageX = 0;
        event.stageY = stageY;
        target.dispatchEvent(event);
    }

    quorvane::testbed::InputStage host;
};

TEST_F(ScrollSpriteTest, ScrollPositionStaysWithinTheContent) {
    auto sprite = column(300);
    // 300 of content less 100 of view leaves 200 to scroll. The setter returns the clamped value,
    // and the scroll rectangle follows it.
    EXPECT_EQ(sprite->get_maxScrollY(), 200);
    EXPECT_EQ(sprite->get_viewHeight(), 100);
    EXPECT_EQ(sprite->set_scrollY(250), 200);
    ASSERT_TRUE(sprite->get_scrollRect());
    EXPECT_EQ(sprite->get_scrollRect()->y, 200);
    EXPECT_EQ(sprite->set_scrollY(-5), 0);

    // Content shorter than the view leaves no range, so any position becomes 0 and the bar hides
    // and stops taking the mouse.
    auto shortOne = column(80);
    auto bar = shortOne->createScrollBar();
    bar->resize(100);
    EXPECT_EQ(shortOne->set_scrollY(30), 0);
    EXPECT_FALSE(bar->get_visible());
    EXPECT_FALSE(bar->mouseEnabled);
    EXPECT_FALSE(bar->mouseChildren);
}

TEST_F(ScrollSpriteTest, ContentAsHighAsTheViewKeepsTheHandleAtTheTop) {
    // Equal and empty content both leave nothing to scroll. A ratio taken over that range would
    // divide by zero, so the handle's size and the position read back from it must stay finite.
    for (double content : {100.0, 0.0}) {
        SCOPED_TRACE(content);
        auto sprite = std::make_shared<ScrollSprite>();
        sprite->setScrollSize(100, 100);
        if (content > 0) sprite->addChild(contentBlock(0, content));
        auto bar = sprite->createScrollBar();
        bar->resize(100);
        EXPECT_FALSE(bar->get_visible());
        EXPECT_EQ(bar->handle->get_y(), 0);
        EXPECT_TRUE(std::isfinite(bar->handle->get_height()));
        bar->onHandleMove();
        EXPECT_EQ(sprite->get_scrollY(), 0);
    }
}

TEST_F(ScrollSpriteTest, WheelCountsOnlyStrictlyInsideTheView) {
    auto sprite = column(300);
    kit::Lib::current->addChild(sprite);
    sprite->set_scrollY(50);
    struct Case {
        // Both edges, 0 and 100, count as outside. Just (10, 10) scrolls, where a delta of 3 moves
        // the view up from 50 to 47. The event's own stageX is 0 there too, so it is the stage's
        // mouse position that decides.
        double x, y, expected;
    } cases[] = {{0, 10, 50}, {10, 0, 50}, {100, 10, 50}, {10, 100, 50}, {10, 10, 47}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        sprite->set_scrollY(50);
        at(c.x, c.y);
        send(*host.stage, MouseEvent::MOUSE_WHEEL, c.y, 3);
        EXPECT_EQ(sprite->get_scrollY(), c.expected);
    }
    // Off the stage, the wheel is not heard any more.
    kit::Lib::current->removeChild(sprite);
    at(10, 10);
    send(*host.stage, MouseEvent::MOUSE_WHEEL, 10, 3);
    EXPECT_EQ(sprite->get_scrollY(), 47);
}

TEST_F(ScrollSpriteTest, HandleShowsTheViewsShareAndPlace) {
    auto sprite = column(300);
    auto bar = sprite->createScrollBar();
    bar->resize(100);
    EXPECT_TRUE(bar->get_visible());
    // The handle gets the view's share of the track: 100 × 100 / 300. That leaves 66.667 of room,
    // which is where it stands at the full scroll of 200.
    EXPECT_NEAR(bar->handle->get_height(), 33.333, 1e-3);
    sprite->set_scrollY(200);
    EXPECT_NEAR(bar->handle->get_y(), 66.667, 1e-3);
    // A new child clamps the view and re-places the handle at once.
    sprite->addChild(contentBlock(300, 300));
    // The content is now 600 high and the range 500, so the place is 66.667 × 200 / 500, about
    // 26.667. The handle's height is still the one set by resize().
    EXPECT_NEAR(bar->handle->get_y(), (100 - 100.0 / 3) * 200 / 500, 1e-9);
}

TEST_F(ScrollSpriteTest, DraggingTheHandlePinsItAtBothEnds) {
    auto sprite = column(300);
    auto bar = sprite->createScrollBar();
    kit::Lib::current->addChild(bar);
    bar->resize(100);
    send(*bar->handle, MouseEvent::MOUSE_DOWN, 10);
    ASSERT_TRUE(std::holds_alternative<_ScrollSprite::DRAG_HANDLE>(bar->state));
    // The offset is where the handle was gripped, measured from its top. Keeping it lets the
    // handle follow the mouse without jumping.
    EXPECT_EQ(std::get<_ScrollSprite::DRAG_HANDLE>(bar->state).offset, 10);
    send(*host.stage, MouseEvent::MOUSE_MOVE, -50);
    EXPECT_EQ(bar->handle->get_y(), 0);
    EXPECT_EQ(sprite->get_scrollY(), 0);
    send(*host.stage, MouseEvent::MOUSE_MOVE, 500);
    EXPECT_NEAR(bar->handle->get_y(), 100 - 100.0 / 3, 1e-9);
    EXPECT_NEAR(sprite->get_scrollY(), 200, 1e-9);
    send(*host.stage, MouseEvent::MOUSE_UP, 500);
    EXPECT_TRUE(std::holds_alternative<_ScrollSprite::IDLE>(bar->state));
    // After the release a move has no effect, so the view stays at 200.
    send(*host.stage, MouseEvent::MOUSE_MOVE, 0);
    EXPECT_NEAR(sprite->get_scrollY(), 200, 1e-9);
}

TEST_F(ScrollSpriteTest, PressingTheTrackCentresTheHandle) {
    auto sprite = column(500);
    auto bar = sprite->createScrollBar();
    kit::Lib::current->addChild(bar);
    bar->resize(100);
    // The handle is 100 × 100 / 500 = 20 high. A press at 50 puts its centre there and its top at
    // 40, which is halfway through the 80 of room and so halfway through the scroll range of 400.
    ASSERT_NEAR(bar->handle->get_height(), 20, 1e-9);
    send(*bar->bg, MouseEvent::MOUSE_DOWN, 50);
    EXPECT_NEAR(bar->handle->get_y(), 40, 1e-9);
    EXPECT_NEAR(sprite->get_scrollY(), 200, 1e-9);
    // A second press before the release is refused and changes nothing.
    try {
        // The error thrown by the handler passes out through dispatchEvent, and the first drag
        // stays in force.
        send(*bar->handle, MouseEvent::MOUSE_DOWN, 70);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "expected state: IDLE");
    }
    EXPECT_TRUE(std::holds_alternative<_ScrollSprite::DRAG_BG>(bar->state));
}

TEST_F(ScrollSpriteTest, BarRemovedFromTheStageTakesNoMoreInput) {
    auto sprite = column(300);
    auto bar = sprite->createScrollBar();
    kit::Lib::current->addChild(bar);
    bar->resize(100);
    // Removal detaches the bar's listeners for good. Adding it back does not attach them again, so
    // the press below starts no drag.
    kit::Lib::current->removeChild(bar);
    kit::Lib::current->addChild(bar);
    send(*bar->bg, MouseEvent::MOUSE_DOWN, 50);
    EXPECT_TRUE(std::holds_alternative<_ScrollSprite::IDLE>(bar->state));
    EXPECT_FALSE(host.stage->hasEventListener(MouseEvent::MOUSE_MOVE));
}

TEST_F(ScrollSpriteTest, ChildVisibilityIsStrict) {
    auto sprite = column(300);
    // The view covers 0 to 100. A block that begins at 100 merely touches the edge and counts as
    // hidden, while one at 99 has a single row inside and counts as visible.
    auto low = contentBlock(100, 10), high = contentBlock(99, 10);
    sprite->addChild(low);
    sprite->addChild(high);
    EXPECT_FALSE(sprite->isChildVisible(*low));
    EXPECT_TRUE(sprite->isChildVisible(*high));
    auto stranger = contentBlock(0, 10);
    try {
        sprite->isChildVisible(*stranger);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Invalid child, not a child of this container");
    }
}

}  // namespace
