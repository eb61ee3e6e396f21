#pragma once

#include <memory>

#include "kit/events/MouseEvent.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "tests/quorvane/input/InputStage.h"

namespace quorvane::testing {

// A game object on a bare stage, a scale mode, one main camera and the mouse over the game
// object's input container; the globals are put back afterwards. Tests move the pointer through the stage's
// __mouseX/Y and step with step().
struct MouseWorld : InputStage {
    MouseWorld(double scale = 1)
        : savedGame(QvG::game),
          savedScaleMode(QvG::scaleMode),
          savedCamera(QvG::camera),
          savedDefaults(QvCamera::_defaultCameras) {
        QvG::game = std::make_shared<QvGame>();
        stage->addChild(QvG::game);
        QvG::scaleMode = std::make_shared<system::scaleModes::BaseScaleMode>();
        QvG::scaleMode->scale->set(scale, scale);
        camera = std::make_shared<QvCamera>(0, 0, 240, 160, 1);
        QvG::camera = camera;
        QvCamera::_defaultCameras = std::make_shared<QvCameraList>(QvCameraList{camera});
        mouse = std::make_shared<input::mouse::QvMouse>(QvG::game->_inputContainer);
        QvG::mouse = mouse;
    }
    ~MouseWorld() {
        clearSwipes();
        mouse->destroy();
        QvG::mouse = nullptr;
        QvCamera::_defaultCameras = savedDefaults;
        QvG::camera = savedCamera;
        camera->destroy();
        QvG::scaleMode = savedScaleMode;
        stage->removeChild(QvG::game);
        QvG::game = savedGame;
    }
    void clearSwipes() {
        for (auto i = QvG::swipes.size(); i-- > 0;) QvG::swipes[i]->destroy();
        QvG::swipes.clear();
    }
    void moveTo(double x, double y) {
        stage->__mouseX = x;
        stage->__mouseY = y;
    }
    void send(const std::string& type, int delta = 0) {
        kit::events::MouseEvent event(type, true, false, 0, 0, nullptr, false, false, false, false, delta);
        stage->dispatchEvent(event);
    }
    void sendPlain(const std::string& type) {
        kit::events::Event event(type, false, false);
        stage->dispatchEvent(event);
    }

    std::shared_ptr<QvGame> savedGame;
    std::shared_ptr<system::scaleModes::BaseScaleMode> savedScaleMode;
    std::shared_ptr<QvCamera> savedCamera;
    std::shared_ptr<QvCameraList> savedDefaults;
    std::shared_ptr<QvCamera> camera;
    std::shared_ptr<input::mouse::QvMouse> mouse;
};

}  // namespace quorvane::testing
