#pragma once

#include <memory>
#include <type_traits>

#include "runtime/Callback.h"

namespace quorvane {
class QvState;
}

namespace quorvane::util::typeLimit {

/// A maker of a state: no arguments, a new state (or null when what it made is no state). Apart from
/// NextState, so that a file that only switches state does without the switch's variant.
using StateMaker = runtime::Callback<std::shared_ptr<QvState>()>;

/// A callable with no arguments that answers a pointer to some kind of state, e.g.
/// `[] { return std::make_shared<PlayState>(); }`; StateMaker itself is taken by its own constructor.
template <class F>
inline constexpr bool isStateMakerLike =
    !std::is_same_v<std::decay_t<F>, StateMaker> && !std::is_pointer_v<std::decay_t<F>> &&
    std::is_invocable_r_v<std::shared_ptr<QvState>, F&>;

}  // namespace quorvane::util::typeLimit
