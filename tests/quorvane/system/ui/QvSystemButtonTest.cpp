/*
 * Checks the small icon button of the debugger by sending mouse events straight to it. A press is
 * remembered, and a release that finds one flips the toggled state and runs the handler; in toggle
 * mode hovering and toggling also change the opacity. The later tests cover a disabled button, a
 * handler that destroys its own button, a change of icon and events that arrive after destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/ui/QvSystemButton.h"

namespace {

using kit::events::MouseEvent;
using quorvane::system::debug::Icon;
using quorvane::system::ui::QvSystemButton;

// Goes directly to the button, with no stage or pointer position involved, so a test can send
// sequences such as a release without a press.
void sendToButton(QvSystemButton& button, const std::string& type) {
    MouseEvent event(type);
    button.dispatchEvent(event);
}

TEST(QvSystemButton, StartsFullWithTheIconAsItsOnlyChild) {
    auto button = std::make_shared<QvSystemButton>(Icon::close, nullptr, true);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    EXPECT_FALSE(button->toggled);
    ASSERT_EQ(button->get_numChildren(), 1);
    EXPECT_EQ(button->getChildAt(0), button->get_icon());
    EXPECT_EQ(button->get_icon()->get_bitmapData(), Icon::close);
    // Without an icon there is no child at all, so code must not assume that child 0 exists.
    auto bare = std::make_shared<QvSystemButton>(nullptr, nullptr);
    EXPECT_EQ(bare->get_numChildren(), 0);
}

TEST(QvSystemButton, OpacityWalkInToggleMode) {
    int clicks = 0;
    auto button =
        std::make_shared<QvSystemButton>(Icon::cross, QvSystemButton::Handler([&] { ++clicks; }), true);
    // Hovering takes 0.2 off and leaving adds it back: 1.0 to 0.8, then a click sets 0.3, leaving
    // gives 0.5 and hovering 0.3 again. The second click restores 1.0, and the last step would
    // reach 1.2 without the limit.
    struct Step {
        const char* type;
        double alpha;
        bool toggled;
    } steps[] = {
        {"mouseOver", 0.8, false},
        {"mouseDown", 0.8, false},
        {"mouseUp", 0.3, true},
        // Leaving adds back 0.2 to the dimmed look, not to the full one.
        {"mouseOut", 0.5, true},
        {"mouseOver", 0.3, true},
        {"mouseDown", 0.3, true},
        {"mouseUp", 1.0, false},
        // Kept within 0..1 by the button itself.
        {"mouseOut", 1.0, false},
    };
    int row = 0;
    // Rows build on each other, as one button goes through them all; changing one row alters the
    // start of the next.
    for (const auto& s : steps) {
        SCOPED_TRACE(row++);
        sendToButton(*button, s.type);
        // A tolerance is needed because repeated steps of 0.2 are not exact in doubles.
        EXPECT_NEAR(button->get_alpha(), s.alpha, 1e-12);
        EXPECT_EQ(button->toggled, s.toggled);
    }
    EXPECT_EQ(clicks, 2);
}

TEST(QvSystemButton, PlainModeFlipsToggledAndKeepsTheOwnersOpacity) {
    // Leaving out the third argument selects plain mode: clicks still flip toggled, but the
    // opacity stays at whatever the owner set.
    auto button = std::make_shared<QvSystemButton>(Icon::close, nullptr);
    button->set_alpha(0.8);
    button->set_toggled(true);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
    sendToButton(*button, "mouseDown");
    sendToButton(*button, "mouseUp");
    EXPECT_FALSE(button->toggled);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
}

TEST(QvSystemButton, AReleaseClicksOnlyAfterAPressOnTheButton) {
    int clicks = 0;
    auto button = std::make_shared<QvSystemButton>(Icon::close, QvSystemButton::Handler([&] { ++clicks; }));
    // A press elsewhere reaches no button: its release over the button is no click.
    sendToButton(*button, "mouseUp");
    EXPECT_EQ(clicks, 0);
    // A press here with its release outside keeps the press for the next release here.
    sendToButton(*button, "mouseDown");
    EXPECT_TRUE(button->get_mouseDown());
    sendToButton(*button, "mouseUp");
    EXPECT_EQ(clicks, 1);
    // The click uses up the press, so a further release would count for nothing.
    EXPECT_FALSE(button->get_mouseDown());
}

TEST(QvSystemButton, DisabledButtonKeepsPressesButNeitherHoversNorClicks) {
    int clicks = 0;
    auto button =
        std::make_shared<QvSystemButton>(Icon::close, QvSystemButton::Handler([&] { ++clicks; }), true);
    button->enabled = false;
    sendToButton(*button, "mouseOver");
    sendToButton(*button, "mouseDown");
    sendToButton(*button, "mouseUp");
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    EXPECT_EQ(clicks, 0);
    // The release was ignored while disabled and so did not use up the press. That is why one
    // release is enough to click once the button is enabled again.
    EXPECT_TRUE(button->get_mouseDown());
    button->enabled = true;
    sendToButton(*button, "mouseUp");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->toggled);
}

TEST(QvSystemButton, HandlerSeesTheStateAfterTheClickAndMayDestroyTheButton) {
    // Declared before it is filled, because the handler captures this variable by reference and
    // uses it later. It also keeps the button alive while the handler runs.
    std::shared_ptr<QvSystemButton> button;
    std::vector<bool> seen;
    button = std::make_shared<QvSystemButton>(Icon::close, QvSystemButton::Handler([&] {
                                                  seen = {button->toggled, button->get_mouseDown()};
                                                  button->destroy();
                                              }));
    sendToButton(*button, "mouseDown");
    sendToButton(*button, "mouseUp");
    // The new toggled state and the cleared press are both in place before the handler runs, so
    // nothing in it sees a half-finished click.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // destroy() clears the handler from inside its own call, so the button has to cope with losing
    // it midway.
    EXPECT_EQ(button->upHandler, nullptr);
}

TEST(QvSystemButton, SecondIconReplacesTheFirst) {
    auto button = std::make_shared<QvSystemButton>(Icon::close, nullptr);
    // Keeping the old icon alive means the new one can't get the same address, which makes the
    // comparison below reliable.
    auto first = button->get_icon();
    button->changeIcon(Icon::watch);
    ASSERT_EQ(button->get_numChildren(), 1);
    EXPECT_NE(button->getChildAt(0), first);
    EXPECT_EQ(button->get_icon()->get_bitmapData(), Icon::watch);
}

TEST(QvSystemButton, AfterDestroyNothingReacts) {
    int clicks = 0;
    auto button =
        std::make_shared<QvSystemButton>(Icon::close, QvSystemButton::Handler([&] { ++clicks; }), true);
    button->destroy();
    // Sends the full set of mouse events in the order of a normal click, including a press and its
    // release that would otherwise count as one.
    for (const char* type : {"mouseOver", "mouseDown", "mouseUp", "mouseOut"}) sendToButton(*button, type);
    EXPECT_EQ(clicks, 0);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    EXPECT_FALSE(button->toggled);
    EXPECT_FALSE(button->get_mouseDown());
    EXPECT_EQ(button->get_icon(), nullptr);
    // The icon's display object stays among the children.
    EXPECT_EQ(button->get_numChildren(), 1);
}

}  // namespace
