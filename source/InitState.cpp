/*
 * Sets up the engine for a 240 by 160 game that opens on SplashState, then wraps each update step
 * with the input layer's two hooks.
 */
#include "InitState.h"

#include "InputManager.h"
#include "SplashState.h"
#include "kit/display/Stage.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSignal0.h"
#include "runtime/Dynamic.h"

InitState::InitState()
    : QvGame(240, 160, InitialState::fromType(&SplashState::staticClass()), 60, 60, true, false) {
    using quorvane::QvG;
    const runtime::Dynamic& data = QvG::save->data;
    // Full volume is only the default: a stored, non-null volume is left alone.
    if (!data.hasFields() || !data.hasField("volume") || data.field("volume").isNull())
        QvG::sound->set_volume(1);
    QvG::mouse->set_useSystemCursor(true);
}

void InitState::create(kit::events::Event& event) {
    QvGame::create(event);
    if (auto stage = get_stage()) stage->set_quality(kit::display::StageQuality::LOW);
    quorvane::QvSprite::defaultAntialiasing = false;
    quorvane::QvG::signals->preUpdate->add(&InputManager::poll);
    // Latched after the update, so the states still compare the stick with the previous step's
    // position.
    quorvane::QvG::signals->postUpdate->add(&InputManager::latchStick);
}
