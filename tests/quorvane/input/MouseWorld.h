#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/events/MouseEvent.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvState.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/input/QvSwipe.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "tests/quorvane/input/InputStage.h"

namespace quorvane::testbed {

// A game object on a bare stage, a scale mode, one main camera and the mouse over the game
// object's input container; the globals are put back afterwards. Tests move the pointer through the stage's
// __mouseX/Y, send the stage's mouse events where it is and step with step().
struct MouseWorld : InputStage {
    MouseWorld(double scale = 1)
        : savedGame(QvG::game),
          savedScaleMode(QvG::scaleMode),
          savedCamera(QvG::camera),
          savedDefaults(QvCamera::_defaultCameras),
          savedCameraList(QvG::cameras->list),
          savedDefaultList(*QvG::cameras->defaults),
          savedState(QvG::state),
          savedInputs(QvG::inputs->list),
          savedKeys(QvG::keys) {
        // Without the splash: the first state is a plain one that caches no graphics.
        QvG::game = std::make_shared<QvGame>(0, 0, std::nullopt, 60, 60, true);
        // The world's own mouse stands in for the one the game object made, whose cursor would share
        // the input container.
        if (QvG::mouse) QvG::mouse->destroy();
        QvG::inputs->list = savedInputs;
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
        QvG::keys = savedKeys;
        QvG::inputs->list = savedInputs;
        QvCamera::_defaultCameras = savedDefaults;
        QvG::camera = savedCamera;
        camera->destroy();
        QvG::scaleMode = savedScaleMode;
        // The main camera the game object's first state switch made.
        for (auto& made : QvG::cameras->list)
            if (made && made->exists && std::find(savedCameraList.begin(), savedCameraList.end(), made) ==
                                            savedCameraList.end())
                made->destroy();
        QvG::cameras->list = savedCameraList;
        *QvG::cameras->defaults = savedDefaultList;
        stage->removeChild(QvG::game);
        QvG::game = savedGame;
        QvG::state = savedState;
    }
    void clearSwipes() {
        for (auto i = QvG::swipes.size(); i-- > 0;) QvG::swipes[i]->destroy();
        QvG::swipes.clear();
    }
    void moveTo(double x, double y) {
        stage->__mouseX = x;
        stage->__mouseY = y;
    }
    // A mouse event where the pointer is, as the window sends its buttons and wheel steps.
    void send(const std::string& type, int delta = 0) {
        kit::events::MouseEvent event(type, true, false, stage->__mouseX, stage->__mouseY, nullptr, false, false,
                                      false, false, delta);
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
    QvCameraList savedCameraList;
    QvCameraList savedDefaultList;
    std::shared_ptr<QvState> savedState;
    std::vector<std::shared_ptr<input::IQvInputManager>> savedInputs;
    std::shared_ptr<input::keyboard::QvKeyboard> savedKeys;
    std::shared_ptr<QvCamera> camera;
    std::shared_ptr<input::mouse::QvMouse> mouse;
};

}  // namespace quorvane::testbed
