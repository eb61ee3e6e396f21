// The board played by a script of mouse presses, handed to the window as the system's events: each
// press and release is a few steps apart, as a hand makes them. What the board says is compared by
// the install check.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Board.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "platform/app/SystemEvent.h"

namespace {

using platform::app::SystemEvent;

struct Step {
    SystemEvent::Type type;
    int x, y;
};

// Steps of the script: presses on gem 0, on the PAUSE button, on gem 0 under the pause, on RESUME
// (which lies over gem 1), on gem 1, and on the PAUSE button again, under which the state is then
// switched (a "quit to the title").
const std::map<int, Step>& script() {
    static const std::map<int, Step> steps = {
        {10, {SystemEvent::Type::MouseDown, 32, 58}},  {12, {SystemEvent::Type::MouseUp, 32, 58}},
        {20, {SystemEvent::Type::MouseDown, 148, 9}},  {22, {SystemEvent::Type::MouseUp, 148, 9}},
        {40, {SystemEvent::Type::MouseDown, 32, 58}},  {42, {SystemEvent::Type::MouseUp, 32, 58}},
        {60, {SystemEvent::Type::MouseDown, 72, 58}},  {62, {SystemEvent::Type::MouseUp, 72, 58}},
        {80, {SystemEvent::Type::MouseDown, 72, 58}},  {82, {SystemEvent::Type::MouseUp, 72, 58}},
        {100, {SystemEvent::Type::MouseDown, 148, 9}}, {102, {SystemEvent::Type::MouseUp, 148, 9}},
    };
    return steps;
}

// Counted across the states the script switches between.
int steps = 0;

class Player : public quorvane::QvBasic {
public:
    explicit Player(board::BoardState* board) : board(board) {}
    void update(double) override {
        ++steps;
        if (auto found = script().find(steps); found != script().end()) {
            kit::display::Window* window = quorvane::QvG::get_stage()->get_window();
            SystemEvent event;
            event.type = found->second.type;
            event.windowId = window->__id();
            event.x = found->second.x;
            event.y = found->second.y;
            event.button = SystemEvent::LEFT_BUTTON;
            window->__handleEvent(event);
        }
        if (steps == 35) {
            board->say(board->subState ? "paused" : "not paused");
            heldAt = quorvane::QvG::sound->music->get_time();
        }
        if (steps == 58) {
            board->say(board->subState ? "still paused" : "not paused");
            std::printf("the music %s\n", quorvane::QvG::sound->music->get_time() == heldAt
                                              ? "kept its place under the pause"
                                              : "moved under the pause");
        }
        if (steps == 70) board->say(board->subState ? "still paused" : "resumed");
        if (steps == 110) board->say(board->subState ? "paused again" : "not paused");
        if (steps == 111) quorvane::QvG::resetState();
        if (steps == 140) board->say("after the switch");
    }

private:
    board::BoardState* board;
    // Where the music was paused.
    double heldAt = 0;
};

class ScriptedBoard : public board::BoardState {
public:
    void create() override {
        BoardState::create();
        player = std::make_shared<Player>(this);
        quorvane::QvG::plugins->addPlugin(player);
    }
    void destroy() override {
        quorvane::QvG::plugins->remove(player);
        BoardState::destroy();
    }
    std::shared_ptr<Player> player;
};

}  // namespace

int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "board";
    settings.title = "Board";
    settings.width = board::GAME_WIDTH;
    settings.height = board::GAME_HEIGHT;
    settings.scale = 1;
    return quorvane::runGame<ScriptedBoard>(argc, argv, settings);
}
