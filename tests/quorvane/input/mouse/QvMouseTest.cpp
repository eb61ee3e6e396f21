#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/Sprite.h"
#include "kit/ui/Mouse.h"
#include "quorvane/input/mouse/GraphicCursor.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/replay/MouseRecord.h"
#include "tests/quorvane/input/MouseWorld.h"
#include "tests/quorvane/input/TapSequences.h"

namespace {

using kit::events::MouseEvent;
using quorvane::QvG;
using quorvane::input::INPUT_JUST_PRESSED;
using quorvane::input::INPUT_JUST_RELEASED;
using quorvane::input::INPUT_PRESSED;
using quorvane::input::INPUT_RELEASED;
using quorvane::input::mouse::GraphicCursor;
using quorvane::input::mouse::QvMouseButton;
using quorvane::system::replay::MouseRecord;

struct QvMouseTest : ::testing::Test {
    quorvane::testbed::MouseWorld world;
    quorvane::input::mouse::QvMouse& mouse = *world.mouse;
    void step() {
        world.clearSwipes();
        mouse.update();
    }
};

TEST_F(QvMouseTest, AClickOverSeveralStepsMakesOneSwipe) {
    world.moveTo(10, 20);
    QvG::game->ticks = 1000;
    world.send(MouseEvent::MOUSE_DOWN);
    step();
    EXPECT_TRUE(mouse.get_justPressed());
    EXPECT_EQ(mouse.get_justPressedTimeInTicks(), 1000);
    EXPECT_TRUE(mouse.get_justMoved());
    world.moveTo(13, 24);
    step();
    EXPECT_EQ(mouse._leftButton->current, INPUT_PRESSED);
    EXPECT_EQ(mouse.get_deltaX(), 3);
    EXPECT_EQ(mouse.get_deltaScreenX(), mouse.get_deltaViewX());
    QvG::game->ticks = 1250;
    world.send(MouseEvent::MOUSE_UP);
    step();
    ASSERT_EQ(QvG::swipes.size(), 1u);
    EXPECT_EQ(QvG::swipes[0]->ID, -1);
    EXPECT_DOUBLE_EQ(QvG::swipes[0]->get_distance(), 5);
    EXPECT_DOUBLE_EQ(QvG::swipes[0]->get_duration(), 0.25);
    EXPECT_TRUE(mouse.get_justReleased());
    step();
    EXPECT_TRUE(QvG::swipes.empty());
    EXPECT_EQ(mouse._leftButton->current, INPUT_RELEASED);
}

// One button of the world's mouse, by its stage events; the mouse's own properties must agree
// with the button's cell.
struct Button {
    QvMouseTest& t;
    const std::string& downType;
    const std::string& upType;
    QvMouseButton& cell;
    void down() { t.world.send(downType); }
    void up() { t.world.send(upType); }
    void reset() { t.mouse.reset(); }
    void update() { t.step(); }
    char reading() const {
        if (&cell == t.mouse._leftButton.get() &&
            (t.mouse.get_justPressed() != cell.get_justPressed() ||
             t.mouse.get_justReleased() != cell.get_justReleased() || t.mouse.get_pressed() != cell.get_pressed()))
            return '?';
        if (&cell == t.mouse._rightButton.get() && (t.mouse.get_justPressedRight() != cell.get_justPressed() ||
                                                    t.mouse.get_justReleasedRight() != cell.get_justReleased()))
            return '?';
        return quorvane::testbed::readingOf(cell);
    }
};

TEST_F(QvMouseTest, NoClickIsLostBetweenTwoUpdates) {
    Button buttons[] = {{*this, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, *mouse._leftButton},
                        {*this, MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP, *mouse._rightButton},
                        {*this, MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_UP, *mouse._middleButton}};
    for (Button& button : buttons) {
        // The mouse's reset puts its buttons straight back to released, a held release forgotten.
        quorvane::testbed::expectTapReadings(
            button,
            [&] {
                mouse.reset();
                step();
            },
            {{"duX|||", "rrr"}, {"du|X||", "Prr"}, {"duXd|u||", "PRr"}}, button.downType);
    }
}

// A click between two updates swipes from where it went down, at the time of the update that showed
// the press, to where it came up, though the pointer has moved on by the update that shows the release.
TEST_F(QvMouseTest, AClickInOneGapMakesItsOwnSwipe) {
    world.moveTo(7, 7);
    QvG::game->ticks = 500;
    world.send(MouseEvent::RIGHT_MOUSE_DOWN);
    world.send(MouseEvent::RIGHT_MOUSE_UP);
    step();
    EXPECT_TRUE(mouse.get_justPressedRight());
    EXPECT_EQ(mouse.get_justPressedTimeInTicksRight(), 500);
    EXPECT_TRUE(QvG::swipes.empty());
    world.moveTo(10, 11);
    QvG::game->ticks = 516;
    step();
    EXPECT_TRUE(mouse.get_justReleasedRight());
    ASSERT_EQ(QvG::swipes.size(), 1u);
    EXPECT_EQ(QvG::swipes[0]->ID, -3);
    EXPECT_EQ(QvG::swipes[0]->startPosition->x, 7);
    EXPECT_EQ(QvG::swipes[0]->_startTimeInTicks, 500);
    EXPECT_EQ(QvG::swipes[0]->endPosition->x, 7);
    EXPECT_EQ(QvG::swipes[0]->endPosition->y, 7);
    EXPECT_EQ(mouse.x, 10);
}

// The wheel's events between updates, and `wheel` after each update. Events: '+' a notch away from
// the user, '-' one towards, 'M' and 'm' a delta of INT_MAX and INT_MIN, '|' an update.
TEST_F(QvMouseTest, TheWheelAddsUpTheNotchesOfAStep) {
    struct Case {
        const char* events;
        std::vector<int> wheel;
    };
    const Case cases[] = {
        {"+||", {1, 0}},
        {"+++|+++++|++||", {3, 5, 2, 0}},  // a fast turn's bursts: every notch counts
        {"---|", {-3}},
        {"+++-|", {2}},  // both ways in one step: they cancel
        {"+-|", {0}},
        {"M+|", {INT_MAX}},  // held at the limits, never wrapped
        {"m--|", {INT_MIN}},
        {"-M|", {INT_MAX - 1}},
        {"Mm|", {-1}},
    };
    for (const Case& c : cases) {
        step();
        std::vector<int> read;
        for (const char* e = c.events; *e; ++e) {
            if (*e == '|') {
                step();
                read.push_back(mouse.wheel);
            } else {
                const int delta = *e == '+' ? 1 : *e == '-' ? -1 : *e == 'M' ? INT_MAX : INT_MIN;
                world.send(MouseEvent::MOUSE_WHEEL, delta);
            }
        }
        EXPECT_EQ(read, c.wheel) << c.events;
    }
}

TEST_F(QvMouseTest, WheelEnabledLeaveAndReset) {
    world.send(MouseEvent::MOUSE_DOWN);
    step();
    mouse.enabled = false;
    world.send(MouseEvent::MOUSE_UP);
    world.send(MouseEvent::MIDDLE_MOUSE_DOWN);
    world.send(MouseEvent::MOUSE_WHEEL, 2);
    step();
    EXPECT_TRUE(mouse.get_pressed());
    EXPECT_FALSE(mouse.get_pressedMiddle());
    EXPECT_EQ(mouse.wheel, 0);
    mouse.enabled = true;

    world.send(MouseEvent::RIGHT_MOUSE_DOWN);
    step();
    world.sendPlain(kit::events::Event::MOUSE_LEAVE);
    EXPECT_EQ(mouse._rightButton->current, INPUT_JUST_RELEASED);
    EXPECT_TRUE(mouse.get_pressed());  // the left button is not released on leaving

    world.send(MouseEvent::MOUSE_WHEEL, 4);
    step();
    mouse.onFocusLost();
    EXPECT_TRUE(mouse.get_pressed());
    mouse.reset();
    EXPECT_EQ(mouse._leftButton->current, INPUT_RELEASED);
    EXPECT_EQ(mouse._leftButton->last, INPUT_RELEASED);
    EXPECT_EQ(mouse.wheel, 4);
    EXPECT_EQ(QvMouseButton::getByID(0), nullptr);
    EXPECT_EQ(QvMouseButton::getByID(-2), mouse._middleButton.get());
}

TEST_F(QvMouseTest, RecordAndPlayback) {
    world.moveTo(5, 6);
    step();
    auto first = mouse.record();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 5);
    EXPECT_EQ(first->y, 6);
    EXPECT_EQ(mouse.record(), nullptr);
    world.send(MouseEvent::MIDDLE_MOUSE_DOWN);
    step();
    EXPECT_EQ(mouse.record(), nullptr);  // the middle button is not recorded

    int ups = 0;
    world.stage->addEventListener(MouseEvent::MOUSE_UP, [&](kit::events::Event&) { ++ups; });
    mouse.playback(MouseRecord(30, 40, INPUT_PRESSED, 0));
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(mouse.gameX, 30);
    mouse.playback(MouseRecord(31, 41, INPUT_RELEASED, 2));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouse._leftButton->current, INPUT_RELEASED);
    EXPECT_EQ(mouse.wheel, 2);
    EXPECT_EQ(mouse.gameY, 41);
}

// A played-back record holds no place of its press or release: the update that shows them places
// them where the mouse is then, as ever, and not at the game position the release's "mouseUp" carries.
TEST_F(QvMouseTest, APlayedBackPressAndReleaseAreWhereTheMouseIs) {
    QvG::scaleMode->scale->set(2, 2);
    world.moveTo(40, 60);
    mouse.playback(MouseRecord(30, 40, INPUT_JUST_PRESSED, 0));
    step();
    EXPECT_EQ(mouse._leftButton->justPressedPosition->x, 20);
    EXPECT_EQ(mouse._leftButton->justPressedPosition->y, 30);
    mouse.playback(MouseRecord(31, 41, INPUT_JUST_RELEASED, 0));
    step();
    ASSERT_EQ(QvG::swipes.size(), 1u);
    EXPECT_DOUBLE_EQ(QvG::swipes[0]->endPosition->x, 20);
    EXPECT_DOUBLE_EQ(QvG::swipes[0]->endPosition->y, 30);
}

TEST_F(QvMouseTest, CursorShownStates) {
    auto& container = *mouse.cursorContainer;
    EXPECT_FALSE(container.mouseChildren);
    EXPECT_FALSE(kit::ui::Mouse::visible());
    mouse.onGameStart();
    ASSERT_NE(mouse.cursor, nullptr);
    EXPECT_TRUE(container.get_visible());

    // visible false, then useSystemCursor true: the system cursor shows anyway.
    mouse.set_visible(false);
    mouse.set_useSystemCursor(true);
    EXPECT_TRUE(kit::ui::Mouse::visible());
    EXPECT_FALSE(container.get_visible());
    // The other order hides it.
    mouse.set_visible(false);
    EXPECT_FALSE(kit::ui::Mouse::visible());

    mouse.set_useSystemCursor(false);
    mouse.set_visible(true);
    EXPECT_TRUE(container.get_visible());
    mouse.onFocusLost();
    EXPECT_FALSE(container.get_visible());
    EXPECT_TRUE(kit::ui::Mouse::visible());
    mouse.onFocus();
    EXPECT_TRUE(container.get_visible());
    EXPECT_FALSE(kit::ui::Mouse::visible());

    // unload while shown puts the default back; while hidden it removes the image.
    auto before = mouse.cursor;
    mouse.unload();
    ASSERT_NE(mouse.cursor, nullptr);
    EXPECT_NE(mouse.cursor, before);
    EXPECT_EQ(container.get_numChildren(), 1);
    mouse.set_visible(false);
    mouse.unload();
    EXPECT_EQ(mouse.cursor, nullptr);
    EXPECT_EQ(container.get_numChildren(), 0);
    mouse.load();
    EXPECT_FALSE(container.get_visible());  // load shows nothing by itself

    mouse.load({}, 2, -24, -32);
    EXPECT_DOUBLE_EQ(mouse.cursor->get_width(), 48);
    EXPECT_DOUBLE_EQ(mouse.cursor->get_height(), 64);
    EXPECT_DOUBLE_EQ(mouse.cursor->get_x(), -24);

    // A hidden mouse's container stays put; shown again, it follows at the next update.
    world.moveTo(50, 60);
    mouse.update();
    EXPECT_DOUBLE_EQ(container.get_x(), 0);
    mouse.set_visible(true);
    mouse.update();
    EXPECT_DOUBLE_EQ(container.get_x(), 50);
}

TEST(GraphicCursor, TheEmbeddedArrow) {
    GraphicCursor arrow;
    EXPECT_EQ(arrow.get_width(), 24);
    EXPECT_EQ(arrow.get_height(), 32);
    EXPECT_EQ(arrow.getPixel32(0, 0), 0xFF131C1Bu);  // the tip, in the outline colour
    EXPECT_EQ(arrow.getPixel32(23, 0) >> 24, 0u);    // outside the arrow
}

}  // namespace
