#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"

namespace tests {

// What a real game object leaves in the engine's globals, let go so that the next test starts as
// the program does: no inputs, no cameras, no scale. The shared controller service goes before the
// application that made it.
inline void releaseGameGlobals() {
    using quorvane::QvCamera;
    using quorvane::QvG;
    QvG::inputs->destroy();
    QvG::inputs->list.clear();
    QvG::keys = nullptr;
    QvG::mouse = nullptr;
    QvG::gamepads = nullptr;
    quorvane::input::gamepad::QvGamepadManager::_gameInput.reset();
    for (auto& camera : std::vector<std::shared_ptr<QvCamera>>(QvG::cameras->list))
        if (camera && camera->exists) camera->destroy();
    QvG::cameras->list.clear();
    QvG::cameras->defaults->clear();
    QvCamera::_defaultCameras = QvG::cameras->defaults;
    QvG::camera = nullptr;
    for (auto* p : {QvG::scaleMode->deviceSize, QvG::scaleMode->gameSize, QvG::scaleMode->scale,
                    QvG::scaleMode->offset})
        p->set(0, 0);
}

}  // namespace tests
