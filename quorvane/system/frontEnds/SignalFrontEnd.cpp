/*
 * Creates all the life-cycle signals up front, so listeners can be attached before the first
 * dispatch and no pointer starts out null. Nothing is fired here. Only two signals carry
 * arguments: preStateCreate passes the new state and gameResized passes two integers.
 */
#include "quorvane/system/frontEnds/SignalFrontEnd.h"

namespace quorvane::system::frontEnds {

SignalFrontEnd::SignalFrontEnd()
    : preStateSwitch(std::make_shared<util::QvSignal0>()),
      postStateSwitch(std::make_shared<util::QvSignal0>()),
      preStateCreate(std::make_shared<util::QvSignal1<std::shared_ptr<QvState>>>()),
      gameResized(std::make_shared<util::QvSignal2<int, int>>()),
      preGameReset(std::make_shared<util::QvSignal0>()),
      postGameReset(std::make_shared<util::QvSignal0>()),
      preGameStart(std::make_shared<util::QvSignal0>()),
      postGameStart(std::make_shared<util::QvSignal0>()),
      preUpdate(std::make_shared<util::QvSignal0>()),
      postUpdate(std::make_shared<util::QvSignal0>()),
      preDraw(std::make_shared<util::QvSignal0>()),
      postDraw(std::make_shared<util::QvSignal0>()),
      focusGained(std::make_shared<util::QvSignal0>()),
      focusLost(std::make_shared<util::QvSignal0>()) {}

}  // namespace quorvane::system::frontEnds
