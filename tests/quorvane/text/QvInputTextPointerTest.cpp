#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvGame.h"
#include "tests/quorvane/input/MouseWorld.h"
#include "tests/quorvane/text/TextFieldFixture.h"

namespace quorvane::text::testbed {
namespace {

using kit::events::MouseEvent;

// A field at (10, 10) under the engine mouse; one frame is the mouse's update, then the field's.
class QvInputTextPointer : public TextTest {
protected:
    std::shared_ptr<QvInputText> field(const std::string& value, double width = 100) {
        auto f = makeInput(value, width);
        f->setPosition(10, 10);
        f->regenGraphic();
        return f;
    }
    void frame(QvInputText& f, double elapsed = 1.0 / 60) {
        world.clearSwipes();
        world.mouse->update();
        f.update(elapsed);
    }
    // Stage x of the point a fraction of the way into character i of the field's first line.
    static double charX(double i) { return 10 + QvInputText::GUTTER + kAdvance * i; }
    void press(QvInputText& f, double x, double y = 20) {
        world.moveTo(x, y);
        world.send(MouseEvent::MOUSE_DOWN);
        frame(f);
    }
    void release(QvInputText& f) {
        world.send(MouseEvent::MOUSE_UP);
        frame(f);
    }
    void click(QvInputText& f, double x, int ticks) {
        QvG::game->ticks = ticks;
        press(f, x);
        release(f);
    }
    static std::string sel(const QvInputText& f) {
        return std::to_string(f._selectionIndex) + ".." + std::to_string(f.get_caretIndex());
    }

    quorvane::testbed::MouseWorld world;
};

TEST_F(QvInputTextPointer, APressPlacesTheCaretByTheCharactersMiddle) {
    auto f = field("abc");
    press(*f, charX(1.4));
    EXPECT_TRUE(f->hasFocus);
    EXPECT_EQ(sel(*f), "1..1");
    release(*f);
    QvG::game->ticks = 2000;
    press(*f, charX(1.6));
    EXPECT_EQ(sel(*f), "2..2");
}

TEST_F(QvInputTextPointer, DraggingSelectsFromThePressPoint) {
    auto f = field("abcdef");
    press(*f, charX(0.2));
    world.moveTo(charX(2.8), 20);
    frame(*f);
    release(*f);
    EXPECT_EQ(sel(*f), "0..3");
    QvG::game->ticks = 5000;
    press(*f, charX(4.2));
    release(*f);
    EXPECT_EQ(sel(*f), "4..4");
}

// A press, the moves after it and its release, all between two updates, end as they do with an
// update after each: the press is placed where it happened, the release likewise, the moves
// between them followed. Each row runs both ways on a field of its own, 200 pixels wide.
TEST_F(QvInputTextPointer, EventsInOneGapEndAsWithAnUpdateAfterEach) {
    struct Step {
        enum Kind { Move, Down, Up, Gap } kind;
        double x = 0, y = 20;
    };
    const Step down{Step::Down}, up{Step::Up}, gap{Step::Gap};
    auto to = [](double i, double y = 20) { return Step{Step::Move, charX(i), y}; };
    const Step off{Step::Move, 300, 150};
    struct Row {
        const char* what;
        bool focused;
        std::vector<Step> steps;
        std::string selection;
        bool focus;
    } rows[] = {
        {"press, move", false, {to(1.2), down, to(5.8), gap, up}, "1..6", true},
        {"press, move, release", false, {to(1.2), down, to(5.8), up}, "1..6", true},
        {"move, release, move on", false, {to(1.2), down, gap, to(5.8), up, to(8.8)}, "1..6", true},
        {"press, move, release, move on", false, {to(1.2), down, to(5.8), up, to(8.8)}, "1..6", true},
        {"press a focused field, move off", true, {to(1.2), down, off, gap, up}, "1..10", true},
        {"press elsewhere, move onto the focused field", true, {off, down, to(1.2), gap, up}, "0..0", false},
        {"press below, move onto the field", false, {to(1.2, 60), down, to(5.8), gap, up}, "0..0", false},
    };
    for (const Row& row : rows) {
        for (const bool slowly : {true, false}) {
            auto f = field("abcdefghij", 200);
            if (row.focused) f->startFocus();
            frame(*f);
            for (const Step& step : row.steps) {
                if (step.kind == Step::Move) world.moveTo(step.x, step.y);
                if (step.kind == Step::Down) world.send(MouseEvent::MOUSE_DOWN);
                if (step.kind == Step::Up) world.send(MouseEvent::MOUSE_UP);
                if (slowly ? step.kind != Step::Gap : step.kind == Step::Gap) frame(*f);
            }
            // A release that came with its press shows an update later.
            frame(*f);
            frame(*f);
            EXPECT_EQ(sel(*f), row.selection) << row.what << (slowly ? ", slowly" : ", in one gap");
            EXPECT_EQ(f->hasFocus, row.focus) << row.what << (slowly ? ", slowly" : ", in one gap");
            world.moveTo(0, 0);
            frame(*f);
        }
    }
}

// A field seen in two cameras: the main one over the whole window, and one over its lower half
// scrolled 24 pixels (two characters) on, where the field's first line is at window y 100. A press
// is measured through the camera it hit, whichever the pointer was over the field in before, and
// the overlap test answers each pointer's own camera in either order, latching none.
TEST_F(QvInputTextPointer, APressIsMeasuredThroughTheCameraItHit) {
    auto lower = std::make_shared<QvCamera>(0, 80, 240, 80, 1);
    lower->scroll->set(24, 0);
    auto f = field("abcdefghij", 200);
    f->set_cameras(std::make_shared<QvCameraList>(QvCameraList{world.camera, lower}));
    input::QvPointer inMain, inLower;
    inMain.setRawPositionUnsafe(charX(1.2), 20);
    inLower.setRawPositionUnsafe(charX(1.2), 100);
    EXPECT_EQ(f->checkPointerOverlap(inMain), world.camera);
    EXPECT_EQ(f->checkPointerOverlap(inLower), lower);
    EXPECT_EQ(f->checkPointerOverlap(inMain), world.camera);
    EXPECT_EQ(f->checkPointerOverlap(*world.mouse), nullptr);

    // Over the field in the lower camera, then pressed in the main one: the caret goes where the
    // main camera shows the press.
    world.moveTo(charX(1.2), 100);
    frame(*f);
    press(*f, charX(1.2));
    EXPECT_EQ(sel(*f), "1..1");
    release(*f);
    QvG::game->ticks = 2000;
    // And pressed in the lower camera: two characters on from the same window x.
    world.moveTo(charX(1.2), 20);
    frame(*f);
    press(*f, charX(1.2), 100);
    EXPECT_EQ(sel(*f), "3..3");
    release(*f);
    lower->destroy();
}

TEST_F(QvInputTextPointer, DoubleAndTripleClicks) {
    auto f = field("a b c");
    click(*f, charX(2.2), 1000);
    EXPECT_EQ(sel(*f), "2..2");
    click(*f, charX(2.2), 1300);
    EXPECT_EQ(sel(*f), "2..3");
    click(*f, charX(2.2), 1400);
    EXPECT_EQ(sel(*f), "2..2");
    // Too slow for a pair.
    click(*f, charX(4.2), 3000);
    click(*f, charX(4.2), 3600);
    EXPECT_EQ(sel(*f), "4..4");

    auto word = field("abcd");
    word->setPosition(10, 60);
    world.moveTo(0, 0);
    QvG::game->ticks = 10000;
    world.moveTo(charX(1.2), 70);
    world.send(MouseEvent::MOUSE_DOWN);
    frame(*word);
    world.send(MouseEvent::MOUSE_UP);
    frame(*word);
    QvG::game->ticks = 10100;
    world.send(MouseEvent::MOUSE_DOWN);
    frame(*word);
    world.send(MouseEvent::MOUSE_UP);
    frame(*word);
    EXPECT_EQ(sel(*word), "0..4");
}

TEST_F(QvInputTextPointer, APressElsewhereEndsTheFocusButNotInTheFrameItWasGained) {
    auto f = field("abc");
    f->startFocus();
    press(*f, 200, 150);
    EXPECT_TRUE(f->hasFocus);
    release(*f);
    press(*f, 200, 150);
    EXPECT_FALSE(f->hasFocus);
}

TEST_F(QvInputTextPointer, DraggingAboveScrollsUpPacedByTime) {
    auto f = field("1\n2\n3\n4\n5\n6\n7\n8");
    f->set_multiline(true);
    f->set_fieldHeight(60);
    f->set_text("");
    f->set_text("1\n2\n3\n4\n5\n6\n7\n8");
    f->set_scrollV(6);
    f->regenGraphic();
    std::vector<std::string> scrolls;
    f->onScrollChange->add(
        [&](int h, int v) { scrolls.push_back(std::to_string(h) + "," + std::to_string(v)); });
    press(*f, charX(0.2), 20);
    const int caret = f->get_caretIndex();
    // 100 pixels above the field: 3 lines a step, one step per 0.1 seconds.
    world.moveTo(charX(0.2), 10 - 100);
    frame(*f, 0.05);
    frame(*f, 0.06);
    EXPECT_EQ(f->get_scrollV(), 3);
    frame(*f, 0.05);
    EXPECT_EQ(f->get_scrollV(), 3);
    frame(*f, 0.06);
    EXPECT_EQ(f->get_scrollV(), 1);
    EXPECT_EQ(scrolls, (std::vector<std::string>{"0,3", "0,1"}));
    // Holding still scrolls on but does not move the caret; the earlier move did.
    EXPECT_NE(f->get_caretIndex(), caret);
    release(*f);
}

TEST_F(QvInputTextPointer, TheWheelScrollsLines) {
    auto f = field("1\n2\n3\n4");
    f->set_multiline(true);
    f->set_fieldHeight(60);
    f->set_text("");
    f->set_text("1\n2\n3\n4");
    f->regenGraphic();
    std::vector<int> scrolls;
    f->onScrollChange->add([&](int, int v) { scrolls.push_back(v); });
    world.moveTo(charX(0.5), 20);
    world.send(MouseEvent::MOUSE_WHEEL, -2);
    frame(*f);
    EXPECT_EQ(f->get_scrollV(), 3);
    EXPECT_FALSE(f->hasFocus);
    world.send(MouseEvent::MOUSE_WHEEL, -1);
    frame(*f);
    EXPECT_EQ(f->get_scrollV(), 3);
    f->mouseWheelEnabled = false;
    world.send(MouseEvent::MOUSE_WHEEL, 1);
    frame(*f);
    EXPECT_EQ(f->get_scrollV(), 3);
    EXPECT_EQ(scrolls, std::vector<int>{3});
}

TEST_F(QvInputTextPointer, UnselectableAndHiddenFields) {
    auto f = field("abc");
    f->selectable = false;
    press(*f, charX(1.6));
    EXPECT_FALSE(f->hasFocus);
    release(*f);

    auto hidden = field("abc");
    hidden->set_visible(false);
    QvG::game->ticks = 3000;
    press(*hidden, charX(1.6));
    EXPECT_FALSE(hidden->hasFocus);
    release(*hidden);
    hidden->startFocus();
    QvG::game->ticks = 4000;
    press(*hidden, 200, 150);
    frame(*hidden);
    EXPECT_TRUE(hidden->hasFocus);
}

}  // namespace
}  // namespace quorvane::text::testbed
