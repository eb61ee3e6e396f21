// A card game's drag as a game maker writes it, in a real game in an offscreen window: a card and a
// pile registered with the mouse events, and a drag handed to the application as the system's
// events, its press, moves and release all between two frames as a fast hand makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Window.h"
#include "platform/app/SystemEvent.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/util/QvColor.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "tests/quorvane/support/RealGame.h"

namespace card_drag {

using platform::app::SystemEvent;
using quorvane::QvG;
using quorvane::input::mouse::QvMouseEvent;

// A 240 × 160 game in a 480 × 320 window: a game pixel is 2 × 2 window pixels.
constexpr int kScale = 2;

// The card at (20, 20) and the pile at (120, 20), each 24 × 32; what the mouse events and the
// swipes of each update tell the table.
class Table : public quorvane::QvState {
public:
    void create() override {
        for (const auto& [name, x] : {std::pair<std::string, double>{"card", 20}, {"pile", 120}}) {
            auto sprite = quorvane::QvSprite::make(x, 20);
            sprite->makeGraphic(24, 32, quorvane::util::QvColor(int(0xFFFFFFFFu)));
            add(sprite);
            QvMouseEvent::add(sprite, note("down " + name), note("up " + name), nullptr, nullptr, false, true, false);
            QvMouseEvent::setMouseClickCallback(sprite, note("click " + name));
        }
    }
    void update(double elapsed) override {
        QvState::update(elapsed);
        for (const auto& swipe : QvG::swipes)
            seen.push_back("swipe " + std::to_string(int(swipe->startPosition->x)) + "," +
                           std::to_string(int(swipe->startPosition->y)) + " > " +
                           std::to_string(int(swipe->endPosition->x)) + "," + std::to_string(int(swipe->endPosition->y)));
    }

    std::vector<std::string> seen;

private:
    QvMouseEvent::Callback note(const std::string& what) {
        return [this, what](const QvMouseEvent::Object&) { seen.push_back(what); };
    }
};

class CardDrag : public ::testing::Test, protected tests::RealGame {
protected:
    void SetUp() override {
        openWindow(240 * kScale, 160 * kScale, "Cards");
        quorvane::util::typeLimit::StateMaker maker([this]() -> std::shared_ptr<quorvane::QvState> {
            table = std::make_shared<Table>();
            return table;
        });
        auto made = std::make_shared<quorvane::QvGame>(240, 160, quorvane::util::typeLimit::InitialState(maker), 60,
                                                       60, true);
        made->getTimer = runtime::Callback<int()>([this] { return frames * 1000 / 60; });
        show(made);
        window->__drawsFrames = false;
        frame();
        frame();
    }
    void TearDown() override { stop(table); }

    void frame() {
        ++frames;
        app->step();
    }
    // A mouse event of the system's at a point of the window, as the application hands it on.
    void hand(SystemEvent::Type type, int x, int y) {
        SystemEvent event;
        event.type = type;
        event.windowId = window->__id();
        event.x = x;
        event.y = y;
        event.button = SystemEvent::LEFT_BUTTON;
        event.leftButtonHeld = type == SystemEvent::Type::MouseMove && held;
        if (type != SystemEvent::Type::MouseMove) held = type == SystemEvent::Type::MouseDown;
        app->onEvent.dispatch(event);
    }

    std::shared_ptr<Table> table;
    int frames = 0;
    bool held = false;
};

// Pressed on the card at window (60, 70), game (30, 35), moved across and let go on the pile at
// window (260, 70), game (130, 35): the card takes the down and the pile the up, and neither is
// clicked, however many frames the drag spans.
TEST_F(CardDrag, ADragIsPressedOnTheCardAndReleasedOnThePile) {
    using T = SystemEvent::Type;
    struct Case {
        const char* name;
        int framesBetween;  // after the press and after each move
    };
    const Case cases[] = {{"all between two frames", 0}, {"a frame after each part", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->seen.clear();
        hand(T::MouseMove, 60, 70);
        hand(T::MouseDown, 60, 70);
        for (int x : {150, 250}) {
            for (int i = 0; i < c.framesBetween; ++i) frame();
            hand(T::MouseMove, x, 70);
        }
        for (int i = 0; i < c.framesBetween; ++i) frame();
        hand(T::MouseUp, 260, 70);
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(table->seen, (std::vector<std::string>{"down card", "up pile", "swipe 30,35 > 130,35"}));
        EXPECT_EQ(QvG::mouse->x, 130);  // the pointer where the release left it
    }
}

}  // namespace card_drag
