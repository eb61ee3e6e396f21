/*
 * Sets the game's just-started flag before the base outro can run its completion callback.
 */
#include "quorvane/QvIntroSplash.h"

#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"

namespace quorvane {

void QvIntroSplash::startOutro(const Completion& onOutroComplete) {
    if (QvG::game) QvG::game->_gameJustStarted = true;
    system::QvSplash::startOutro(onOutroComplete);
}

}  // namespace quorvane
