#pragma once

#include <memory>

#include "kit/events/KeyboardEvent.h"
#include "quorvane/QvG.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "tests/quorvane/input/InputStage.h"

namespace game::testbed {

// The engine keyboard on a bare stage as QvG::keys, while alive; keys go down and up as the
// platform's events and take effect at the next step().
class KeyInput {
public:
    KeyInput() { quorvane::QvG::keys = std::make_shared<quorvane::input::keyboard::QvKeyboard>(); }
    ~KeyInput() {
        quorvane::QvG::keys->destroy();
        quorvane::QvG::keys.reset();
    }
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;

    void key(int code, bool down) {
        using kit::events::KeyboardEvent;
        using quorvane::input::keyboard::QvKey;
        // Letters come with their character, as the platform sends them.
        KeyboardEvent event(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                            code >= QvKey::A && code <= QvKey::Z ? code + 32 : 0, code);
        world.stage->dispatchEvent(event);
    }
    void down(int code) { key(code, true); }
    void up(int code) { key(code, false); }
    void step() { quorvane::QvG::keys->update(); }

    quorvane::testbed::InputStage world;
};

}  // namespace game::testbed
