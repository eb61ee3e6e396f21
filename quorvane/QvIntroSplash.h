#pragma once

#include "quorvane/QvState.h"
#include "quorvane/util/typeLimit/NextState.h"

namespace quorvane {

// Least declaration of the engine splash for the game object's reset; the splash's own work
// replaces it. This one ends at its first update: it marks the game as just started and asks for
// the switch to the next state, as the real splash's outro does.
class QvIntroSplash : public QvState {
public:
    explicit QvIntroSplash(util::typeLimit::NextState nextState) : _nextState(std::move(nextState)) {}
    void update(double elapsed) override;

    util::typeLimit::NextState _nextState;

private:
    bool _done = false;
};

}  // namespace quorvane
