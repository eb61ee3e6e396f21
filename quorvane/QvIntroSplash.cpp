#include "quorvane/QvIntroSplash.h"

#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"

namespace quorvane {

void QvIntroSplash::update(double elapsed) {
    QvState::update(elapsed);
    if (_done || !QvG::game) return;
    _done = true;
    QvG::game->_gameJustStarted = true;
    QvG::switchState(_nextState);
}

}  // namespace quorvane
