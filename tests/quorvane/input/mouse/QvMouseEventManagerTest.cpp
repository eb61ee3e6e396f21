#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "kit/errors/Error.h"
#include "quorvane/QvObject.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "tests/quorvane/input/MouseWorld.h"

namespace {

using kit::events::MouseEvent;
using quorvane::QvG;
using quorvane::QvObject;
using quorvane::input::mouse::MOUSE_LEFT;
using quorvane::input::mouse::MOUSE_MIDDLE;
using quorvane::input::mouse::MOUSE_RIGHT;
using quorvane::input::mouse::QvMouseEvent;
using quorvane::input::mouse::QvMouseEventManager;

struct QvMouseEventManagerTest : ::testing::Test {
    QvMouseEventManagerTest() { QvMouseEvent::globalManager = manager; }
    ~QvMouseEventManagerTest() override {
        manager->destroy();
        QvMouseEvent::globalManager = nullptr;
        for (auto& object : objects) object->destroy();
    }
    std::shared_ptr<QvObject> box(double x, double y, const std::string& name) {
        auto object = QvObject::make(x, y, 20, 20);
        objects.push_back(object);
        names[object.get()] = name;
        return object;
    }
    QvMouseEvent::Callback note(const std::string& what) {
        return [this, what](const QvMouseEvent::Object& object) {
            seen.push_back(what + " " + names[object.get()]);
        };
    }
    // Registers with every callback noting its event.
    void watch(const std::shared_ptr<QvObject>& object, bool mouseChildren = false,
               QvMouseEvent::Buttons buttons = nullptr) {
        QvMouseEvent::add(object, note("down"), note("up"), note("over"), note("out"), mouseChildren, true,
                          false, buttons);
        QvMouseEvent::setMouseClickCallback(object, note("click"));
        QvMouseEvent::setMouseDoubleClickCallback(object, note("double"));
    }
    std::string step() {
        seen.clear();
        world.mouse->update();
        manager->update(0);
        world.clearSwipes();
        std::string text;
        for (const auto& s : seen) text += (text.empty() ? "" : ", ") + s;
        return text;
    }

    quorvane::testbed::MouseWorld world;
    std::shared_ptr<QvMouseEventManager> manager = std::make_shared<QvMouseEventManager>();
    std::vector<std::shared_ptr<QvObject>> objects;
    std::map<const QvObject*, std::string> names;
    std::vector<std::string> seen;
};

TEST_F(QvMouseEventManagerTest, TheLaterRegistrationHidesTheEarlierWhereTheyOverlap) {
    auto a = box(0, 0, "a");
    auto b = box(10, 10, "b");
    watch(a);
    watch(b);
    world.moveTo(15, 15);
    EXPECT_EQ(step(), "over b");
    EXPECT_EQ(step(), "");  // over only once
    world.send(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(step(), "down b");
    world.send(MouseEvent::MOUSE_UP);
    EXPECT_EQ(step(), "up b, click b");
    world.moveTo(5, 5);
    EXPECT_EQ(step(), "out b, over a");
    // Pressed over a, released elsewhere: down but no click.
    world.send(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(step(), "down a");
    world.moveTo(100, 100);
    world.send(MouseEvent::MOUSE_UP);
    EXPECT_EQ(step(), "out a");
    a->visible = false;
    world.moveTo(5, 5);
    EXPECT_EQ(step(), "");
}

TEST_F(QvMouseEventManagerTest, MouseChildrenAndMouseEnabled) {
    auto a = box(0, 0, "a");
    auto b = box(5, 5, "b");
    auto c = box(8, 8, "c");
    watch(a, true);
    watch(b, true);
    world.moveTo(10, 10);
    EXPECT_EQ(step(), "over b, over a");  // the later registration first
    watch(c);
    QvMouseEvent::setObjectMouseEnabled(c, false);
    EXPECT_EQ(step(), "");  // c hides nothing while disabled
    QvMouseEvent::setObjectMouseEnabled(c, true);
    EXPECT_EQ(step(), "out b, out a, over c");
    EXPECT_TRUE(QvMouseEvent::isObjectMouseChildren(a));
    EXPECT_FALSE(QvMouseEvent::isObjectMouseChildren(c));
}

TEST_F(QvMouseEventManagerTest, DoubleClicksWithinTheDelay) {
    auto a = box(0, 0, "a");
    watch(a);
    world.moveTo(5, 5);
    step();
    auto click = [&](int releaseTicks) {
        world.send(MouseEvent::MOUSE_DOWN);
        step();
        world.send(MouseEvent::MOUSE_UP);
        QvG::game->ticks = releaseTicks;
        return step();
    };
    struct Case {
        int ticks;
        const char* seen;
    };
    const Case cases[] = {
        {1000, "up a, click a"},
        {1500, "up a, click a, double a"},  // exactly 500 ms counts
        {1600, "up a, click a"},            // a third click starts over
        {2101, "up a, click a"},            // 501 ms: too late
        {INT_MAX - 100, "up a, click a"},
        {INT_MIN + 99, "up a, click a, double a"},  // 200 ms later, across the wrap of the ticks
    };
    for (const Case& c : cases) EXPECT_EQ(click(c.ticks), c.seen) << c.ticks;
}

// Steps with nothing registered report nothing, yet a release still starts the double-click delay,
// and what is registered afterwards is reported as usual.
TEST_F(QvMouseEventManagerTest, StepsWithNothingRegistered) {
    world.moveTo(5, 5);
    world.send(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(step(), "");
    world.send(MouseEvent::MOUSE_UP);
    QvG::game->ticks = 700;
    EXPECT_EQ(step(), "");
    EXPECT_EQ(manager->mouseClickedTime, 700);
    QvG::game->ticks = 800;
    EXPECT_EQ(step(), "");
    EXPECT_EQ(manager->mouseClickedTime, 700);
    auto a = box(0, 0, "a");
    watch(a);
    EXPECT_EQ(step(), "over a");
    world.send(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(step(), "down a");
    world.send(MouseEvent::MOUSE_UP);
    EXPECT_EQ(step(), "up a, click a");
    QvMouseEvent::remove(a);  // what was over it is told of nothing more
    world.moveTo(50, 50);
    EXPECT_EQ(step(), "");
    EXPECT_TRUE(manager->_overList->empty());
}

TEST_F(QvMouseEventManagerTest, ButtonListsAndUnknownIds) {
    auto a = box(0, 0, "a");
    watch(a, false, std::make_shared<std::vector<int>>(std::vector<int>{MOUSE_RIGHT, 7}));
    world.moveTo(5, 5);
    step();
    world.send(MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(step(), "");
    world.send(MouseEvent::MOUSE_UP);
    EXPECT_EQ(step(), "click a");  // clicks follow the left button only
    world.send(MouseEvent::RIGHT_MOUSE_DOWN);
    EXPECT_EQ(step(), "down a");
    world.send(MouseEvent::RIGHT_MOUSE_UP);
    EXPECT_EQ(step(), "up a");
    auto both = std::make_shared<std::vector<int>>(std::vector<int>{MOUSE_LEFT, MOUSE_RIGHT});
    QvMouseEvent::setObjectMouseButtons(a, both);
    world.send(MouseEvent::MOUSE_DOWN);
    world.send(MouseEvent::RIGHT_MOUSE_DOWN);
    EXPECT_EQ(step(), "down a, down a");
}

// Presses, moves and releases in one gap between updates, as a fast hand makes them: each press and
// release is tested where it happened, every over and out where the pointer is at the update. The
// pointer's points are in window pixels, at scale 2, through a camera scrolled by (100, 50): the card
// a lies at view (0, 0), the pile b at view (40, 0), both 20 pixels square; E is over neither, nor is
// C, below A. Events: a point moves the pointer there, 'd' and 'u' press and release the left button
// where the pointer is (as the window sends them), 'r' and 's' the right one, 'm' and 'n' the middle
// one, 'L' the pointer leaving the window, '|' is an update. Both registrations watch all three
// buttons.
TEST_F(QvMouseEventManagerTest, PressesAndReleasesAreTestedWhereTheyHappened) {
    QvG::scaleMode->scale->set(2, 2);
    world.camera->scroll->set(100, 50);
    auto a = box(100, 50, "a");
    auto b = box(140, 50, "b");
    for (const auto& object : {a, b})
        watch(object, false,
              std::make_shared<std::vector<int>>(std::vector<int>{MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE}));
    struct Point {
        char name;
        double x, y;  // window pixels
        int viewX, viewY;
    };
    const Point points[] = {
        {'A', 21, 23, 10, 11}, {'B', 101, 23, 50, 11}, {'C', 21, 61, 10, 30}, {'E', 201, 201, 100, 100}};
    const Point& rest = points[3];
    const std::map<char, std::string> buttons = {
        {'d', MouseEvent::MOUSE_DOWN},        {'u', MouseEvent::MOUSE_UP},
        {'r', MouseEvent::RIGHT_MOUSE_DOWN},  {'s', MouseEvent::RIGHT_MOUSE_UP},
        {'m', MouseEvent::MIDDLE_MOUSE_DOWN}, {'n', MouseEvent::MIDDLE_MOUSE_UP}};
    struct Gap {
        const char* events;
        const char* seen;     // the callbacks of each update ("-" for none), the updates apart by " | "
        const char* pressed;  // the left button's justPressedPosition at the end
        const char* swipes;   // ID: start > end, of every swipe made
    };
    const Gap gaps[] = {
        // A slow drag, a step for each part: as it always read.
        {"Ad|Bu|", "over a, down a | out a, over b, up b", "10,11", "-1: 10,11 > 50,11"},
        // The fast drag: pressed on the card, released on the pile, no click of either.
        {"AdBu||", "over b, down a | up b", "10,11", "-1: 10,11 > 50,11"},
        // ...and the pointer off both at the updates: the press and the release hit all the same.
        {"AdBuE||", "down a | up b", "10,11", "-1: 10,11 > 50,11"},
        // The release held back to the next update keeps its own place while the pointer moves on.
        {"AdBu|E|", "over b, down a | out b, up b", "10,11", "-1: 10,11 > 50,11"},
        // A click on the card, then the pointer moved over the pile in the same gap.
        {"AduB||", "over b, down a | up a, click a", "10,11", "-1: 10,11 > 10,11"},
        // Pressed on nothing, released on the card: up but no click.
        {"EdAu||", "over a | up a", "100,100", "-1: 100,100 > 10,11"},
        // Two taps in one gap read as one: pressed where the last press went, released at the last up.
        {"AdEuBdBu||", "over b, down b | up b, click b", "50,11", "-1: 50,11 > 50,11"},
        // The right button alike, with no click.
        {"ArBs||", "over b, down a | up b", "0,0", "-3: 10,11 > 50,11"},
        // Both buttons pressed in one gap, each where it went down, in the order of the hits.
        {"AdBr||", "over b, down b, down a | -", "10,11", ""},
        // Three taps in one gap: the last is the one seen, whatever came before it.
        {"AdAuBdBuAdAu||", "over a, down a | up a, click a", "10,11", "-1: 10,11 > 10,11"},
        {"AdAuAdAuBdBu||", "over b, down b | up b, click b", "50,11", "-1: 50,11 > 50,11"},
        // A double-click in a slow frame, after an update that showed a release.
        {"AdAu||AdAuBdBu||", "over a, down a | up a, click a | out a, over b, down b | up b, click b",
         "50,11", "-1: 10,11 > 10,11, -1: 50,11 > 50,11"},
        // A right or middle drag let go outside the window: its up, then the leave, which takes nothing.
        {"Ar|BsL|", "over a, down a | out a, over b, up b", "0,0", "-3: 10,11 > 50,11"},
        {"Am|BnL|", "over a, down a | out a, over b, up b", "0,0", "-2: 10,11 > 50,11"},
        // A leave with the button down releases it where the pointer is at the update.
        {"Ar|LB|", "over a, down a | out a, over b, up b", "0,0", "-3: 10,11 > 50,11"},
        // C has A's x and not its y: pressed or released there is over nothing.
        {"CdAu||", "over a | up a", "10,30", "-1: 10,30 > 10,11"},
        {"AdCu||", "down a | -", "10,11", "-1: 10,11 > 10,30"},
    };
    auto text = [](const quorvane::math::QvPoint* p) { return std::to_string(int(p->x)) + "," + std::to_string(int(p->y)); };
    auto& mouse = *world.mouse;
    for (const Gap& gap : gaps) {
        // At rest over nothing, the buttons up, the last double-click long past.
        mouse.reset();
        world.moveTo(rest.x, rest.y);
        step();
        QvG::game->ticks += 1000;
        mouse._leftButton->justPressedPosition->set(0, 0);
        std::string seen, swipes;
        const Point* last = &rest;
        for (const char* e = gap.events; *e; ++e) {
            if (*e == '|') {
                this->seen.clear();
                mouse.update();
                manager->update(0);
                for (const auto& swipe : QvG::swipes)
                    swipes += (swipes.empty() ? "" : ", ") + std::to_string(swipe->ID) + ": " +
                              text(swipe->startPosition) + " > " + text(swipe->endPosition);
                world.clearSwipes();
                std::string update;
                for (const auto& one : this->seen) update += (update.empty() ? "" : ", ") + one;
                seen += (seen.empty() ? "" : " | ") + (update.empty() ? "-" : update);
            } else if (auto button = buttons.find(*e); button != buttons.end()) {
                world.send(button->second);
            } else if (*e == 'L') {
                world.sendPlain(kit::events::Event::MOUSE_LEAVE);
            } else {
                for (const Point& point : points)
                    if (point.name == *e) last = &point, world.moveTo(point.x, point.y);
            }
        }
        EXPECT_EQ(seen, gap.seen) << gap.events;
        EXPECT_EQ(text(mouse._leftButton->justPressedPosition), gap.pressed) << gap.events;
        EXPECT_EQ(swipes, gap.swipes) << gap.events;
        // The pointer itself is where it is now.
        EXPECT_EQ(mouse.viewX, last->viewX) << gap.events;
        EXPECT_EQ(mouse.viewY, last->viewY) << gap.events;
        EXPECT_EQ(mouse.x, last->viewX + 100) << gap.events;
        EXPECT_EQ(mouse.y, last->viewY + 50) << gap.events;
    }
}

TEST_F(QvMouseEventManagerTest, RemovalSwitchAndErrors) {
    auto a = box(0, 0, "a");
    watch(a);
    watch(a);
    QvMouseEvent::remove(a);
    EXPECT_EQ(manager->get(a.get()), nullptr);
    world.moveTo(5, 5);
    EXPECT_EQ(step(), "");
    watch(a);
    QvG::signals->preStateSwitch->dispatch();
    EXPECT_TRUE(manager->_list->empty());
    EXPECT_EQ(step(), "");
    EXPECT_FALSE(QvMouseEvent::isObjectMouseEnabled(a));
    try {
        QvMouseEvent::isObjectMouseChildren(a);
        FAIL() << "no error";
    } catch (const kit::errors::Error& error) {
        EXPECT_STREQ(error.what(), "QvMouseEventManager , isObjectMouseChildren() : object not found");
    }
    EXPECT_THROW(QvMouseEvent::add(nullptr), kit::errors::Error);
    QvMouseEvent::globalManager = nullptr;
    EXPECT_THROW(QvMouseEvent::removeAll(), kit::errors::Error);
}

}  // namespace
