#pragma once

#include "quorvane/system/QvSplash.h"

namespace quorvane {

/// The engine splash that the game object shows at its first reset unless the splash is skipped.
/// Its outro marks the game as just started, so the switch to the first state fires the game-start
/// signals.
class QvIntroSplash : public system::QvSplash {
public:
    /// The splash; once it has played, the game switches to nextState, its first state.
    explicit QvIntroSplash(NextState nextState) : system::QvSplash(std::move(nextState)) {}

    void startOutro(const Completion& onOutroComplete) override;
};

}  // namespace quorvane
