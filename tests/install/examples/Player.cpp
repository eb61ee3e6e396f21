#include "Player.h"

#include <utility>

#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "platform/ui/Window.h"

namespace played {

namespace {

// Counts the steps as a plugin and probes the game there; hands the step's acts to the window at
// the step's end (postUpdate), between two updates as the system's events come, so that no part
// of the game reads them before the input managers have taken them in.
class Hand : public quorvane::QvBasic {
public:
    Hand(Script script, std::function<void(int)> probe) : script(std::move(script)), probe(std::move(probe)) {
        quorvane::QvG::signals->postUpdate->add(deliver);
    }
    ~Hand() override {
        if (quorvane::QvG::signals) quorvane::QvG::signals->postUpdate->remove(deliver);
    }

    void update(double) override {
        ++step;
        if (probe) probe(step);
    }

private:
    void act() {
        kit::display::Window* window = quorvane::QvG::get_stage()->get_window();
        for (auto [at, end] = script.equal_range(step); at != end; ++at) {
            SystemEvent event;
            event.type = at->second.type;
            event.windowId = window->__id();
            event.key = at->second.key;
            event.x = at->second.x;
            event.y = at->second.y;
            event.button = SystemEvent::LEFT_BUTTON;
            event.leftButtonHeld = held;
            if (event.type == SystemEvent::Type::MouseDown) held = true;
            if (event.type == SystemEvent::Type::MouseUp) held = false;
            // A press reaches the window as the system's do: through the platform window's key-down
            // event, which comes before the application's raw events.
            if (event.type == SystemEvent::Type::KeyDown)
                window->get_platformWindow().onKeyDown.dispatch(event.key, platform::ui::KeyModifier());
            else
                window->__handleEvent(event);
        }
    }

    runtime::Callback<void()> deliver{[this] { act(); }};
    Script script;
    std::function<void(int)> probe;
    int step = 0;
    bool held = false;
};

// The acts of a drag, the first at `step`, each `apart` steps after the one before (in one step, in
// their order, when 0).
void dragActs(Script& script, int step, int apart, int fromX, int fromY, int toX, int toY, int steps) {
    script.emplace(step, mouseMove(fromX, fromY));
    script.emplace(step + apart, mouseDown(fromX, fromY));
    for (int i = 1; i <= steps; ++i)
        script.emplace(step + apart * (1 + i),
                       mouseMove(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps));
    script.emplace(step + apart * (2 + steps), mouseUp(toX, toY));
}

}  // namespace

Act keyDown(int key) { return {SystemEvent::Type::KeyDown, key}; }
Act keyUp(int key) { return {SystemEvent::Type::KeyUp, key}; }
Act mouseDown(int x, int y) { return {SystemEvent::Type::MouseDown, 0, x, y}; }
Act mouseMove(int x, int y) { return {SystemEvent::Type::MouseMove, 0, x, y}; }
Act mouseUp(int x, int y) { return {SystemEvent::Type::MouseUp, 0, x, y}; }

void hold(Script& script, int key, int from, int until) {
    script.emplace(from, keyDown(key));
    script.emplace(until, keyUp(key));
}

void drag(Script& script, int step, int fromX, int fromY, int toX, int toY, int steps) {
    dragActs(script, step, 1, fromX, fromY, toX, toY, steps);
}

void burst(Script& script, int step, int fromX, int fromY, int toX, int toY, int steps) {
    dragActs(script, step, 0, fromX, fromY, toX, toY, steps);
}

int play(int argc, char** argv, const quorvane::QvRunSettings& settings,
         std::function<std::shared_ptr<quorvane::QvState>()> first, Script script, std::function<void(int)> probe) {
    auto hand = std::make_shared<Hand>(std::move(script), std::move(probe));
    // The maker runs again for a reset of the state (resetState): the hand goes in once.
    auto added = std::make_shared<bool>(false);
    return quorvane::runGame(argc, argv, settings, quorvane::util::typeLimit::InitialState([=] {
                                 if (!*added) quorvane::QvG::plugins->addPlugin(hand);
                                 *added = true;
                                 return first();
                             }));
}

}  // namespace played
