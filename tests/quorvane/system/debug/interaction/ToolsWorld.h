#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/system/debug/QvDebugger.h"
#include "quorvane/system/debug/Tooltip.h"
#include "quorvane/system/debug/TooltipOverlay.h"
#include "quorvane/system/debug/interaction/Interaction.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "tests/quorvane/input/MouseWorld.h"

namespace quorvane::testbed {

// One step of a sequence of pointer events: a move to (x, y), a press, a release, or the end of a
// gap between two updates.
struct PointerStep {
    enum Kind { Move, Down, Up, Gap } kind;
    double x = 0, y = 0;
};

// A shown debugger root on a bare stage holding the "Tools" window, a plain current state, and
// input sent as the display kit would: pointer moves, presses and keys on the stage. World
// coordinates equal stage coordinates (camera at the origin, scale 1).
struct ToolsWorld : MouseWorld {
    ToolsWorld()
        : savedVisible(QvG::debugger->visible),
          savedDrawDebug(QvG::debugger->drawDebug),
          savedBlit(QvG::renderBlit),
          savedTile(QvG::renderTile) {
        stage->addChild(root);
        system::debug::Tooltip::init(root);
        QvG::debugger->set_visible(true);
        state = std::make_shared<QvState>();
        QvG::state = state;
        window = system::debug::interaction::Interaction::make(root.get());
        root->addChild(window);
    }
    ~ToolsWorld() {
        window->destroy();
        for (auto& made : basics) made->destroy();
        state->destroy();
        system::debug::Tooltip::_tooltips.clear();
        system::debug::Tooltip::_container = nullptr;
        QvG::debugger->set_visible(savedVisible);
        QvG::debugger->set_drawDebug(savedDrawDebug);
        QvG::renderBlit = savedBlit;
        QvG::renderTile = savedTile;
        stage->removeChild(root);
    }

    // A sprite of a plain graphic, in the given group (the state by default).
    std::shared_ptr<QvSprite> sprite(double x, double y, int w = 10, int h = 10,
                                     group::QvTypedGroup<QvBasic>* in = nullptr) {
        auto s = keep(QvSprite::make(x, y));
        s->makeGraphic(w, h, 0xFFFF0000);
        (in ? in : state.get())->add(s);
        return s;
    }
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> basic) {
        basics.push_back(basic);
        return basic;
    }

    void pointAt(double x, double y) {
        moveTo(x, y);
        kit::events::MouseEvent event(kit::events::MouseEvent::MOUSE_MOVE, true, false, x, y);
        stage->dispatchEvent(event);
    }
    void mouse(const std::string& type, kit::events::EventDispatcher* on = nullptr) {
        kit::events::MouseEvent event(type, true, false, stage->__mouseX, stage->__mouseY);
        (on ? *on : static_cast<kit::events::EventDispatcher&>(*stage)).dispatchEvent(event);
    }
    void press() { mouse(kit::events::MouseEvent::MOUSE_DOWN); }
    void release() { mouse(kit::events::MouseEvent::MOUSE_UP); }
    void key(int code, bool down) {
        kit::events::KeyboardEvent event(
            down ? kit::events::KeyboardEvent::KEY_DOWN : kit::events::KeyboardEvent::KEY_UP, true, false, 0,
            code);
        stage->dispatchEvent(event);
    }
    void frame() { window->update(); }
    // Press at the first point, one frame, move, one frame, release, one frame.
    void drag(double x1, double y1, double x2, double y2) {
        pointAt(x1, y1);
        press();
        frame();
        pointAt(x2, y2);
        frame();
        release();
        frame();
    }

    using Step = PointerStep;
    static Step to(double x, double y) { return {Step::Move, x, y}; }
    static constexpr Step down{Step::Down}, up{Step::Up}, gap{Step::Gap};
    // Sends the steps with an update after each (slowly) or only at the gaps, then two updates: a
    // release that came with its press shows an update later.
    void play(const std::vector<Step>& steps, bool slowly) {
        for (const Step& step : steps) {
            if (step.kind == Step::Move) pointAt(step.x, step.y);
            if (step.kind == Step::Down) press();
            if (step.kind == Step::Up) release();
            if (slowly ? step.kind != Step::Gap : step.kind == Step::Gap) frame();
        }
        frame();
        frame();
    }

    template <class T>
    std::shared_ptr<T> tool() {
        return window->getTool<T>();
    }
    std::vector<QvObject*> selected() const {
        std::vector<QvObject*> out;
        for (const auto& m : window->selectedItems->members) out.push_back(m.get());
        return out;
    }

    bool savedVisible;
    bool savedDrawDebug;
    bool savedBlit;
    bool savedTile;
    std::shared_ptr<system::debug::QvDebugger> root = std::make_shared<system::debug::QvDebugger>();
    std::shared_ptr<QvState> state;
    std::shared_ptr<system::debug::interaction::Interaction> window;
    std::vector<std::shared_ptr<QvBasic>> basics;
};

// Records what the window showed it in each of its updates.
struct ProbeTool : system::debug::interaction::tools::Tool {
    void update() override {
        justPressed.push_back(_brain->pointerJustPressed);
        justReleased.push_back(_brain->pointerJustReleased);
        pressed.push_back(_brain->pointerPressed);
        keyJust.push_back(_brain->keyJustPressed(65));
    }
    std::vector<bool> justPressed, justReleased, pressed, keyJust;
};

}  // namespace quorvane::testbed
