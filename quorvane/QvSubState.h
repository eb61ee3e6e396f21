#pragma once

#include <memory>

#include "quorvane/QvState.h"

namespace quorvane {

namespace system {
class QvBGSprite;
}

/// A state shown on top of its parent state, over a background colour, with callbacks run each
/// time it opens and closes. `create` runs the first time it opens only.
///
/// It does not pause the game: the parent is no longer updated (unless its persistentUpdate is set)
/// and the input is reset as it opens, but every active plugin is updated in every step, so the
/// global tweens and timers run on and the parent's registered mouse objects still take presses
/// under it. A pause switches the managers' `active` off and covers the parent's registrations; the
/// task page \ref pausing shows how.
///
/// Its background and its members draw into its cameras: without cameras of its own, the default
/// draw targets only, so a camera added without being one (a minimap) keeps showing the game
/// undimmed. `set_cameras` with every camera covers them all (\ref pausing).
class QvSubState : public QvState {
    QV_OBJECT
public:
    /// Run when the sub-state opens or closes.
    using Callback = runtime::Callback<void()>;

    /// A sub-state over a background colour (ARGB; 0: none, the parent shows through), drawn over the
    /// view of each of its cameras; it is shown once a state opens it (QvState::openSubState).
    explicit QvSubState(int bgColor = 0);
    ~QvSubState() override;

    void draw() override;
    void destroy() override;
    int get_bgColor() override { return _bgColor; }
    int set_bgColor(int color) override;
    /// Asks the parent to close this sub-state: the parent closes it in its update of this step when
    /// asked before it (from a mouse callback, for one), else in the next (closeCallback runs then,
    /// and the sub-state is destroyed unless the parent's destroySubStates is off). Nothing while it
    /// is not open.
    void close();

    /// Run each time the sub-state opens.
    Callback openCallback;
    /// Run each time the sub-state closes.
    Callback closeCallback;
    std::shared_ptr<system::QvBGSprite> _bgSprite;
    QvState* _parentState = nullptr;
    int _bgColor = 0;
    bool _created = false;
};

}  // namespace quorvane
