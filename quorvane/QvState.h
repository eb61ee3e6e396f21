#pragma once

#include <memory>

#include "quorvane/group/QvTypedContainer.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/Callback.h"

namespace quorvane {

class QvSubState;

/// One screen: a container of members that the game object makes current, updates and draws, one
/// at a time. It may show one sub-state on top; opening and closing are requests applied at the
/// next update. Subclasses build their content in `create`.
///
/// A state under an open sub-state is not updated, but the global plugins are: the tweens and
/// timers of the global managers run on, and its registered mouse objects take presses, until a
/// pause holds them (\ref pausing).
class QvState : public group::QvTypedContainer<QvBasic> {
    QV_OBJECT
public:
    /// Announces a sub-state opened or closed.
    using SubStateSignal = util::QvSignal1<std::shared_ptr<QvSubState>>;
    /// Makes a state.
    using Maker = runtime::Callback<std::shared_ptr<QvState>()>;
    /// Run when an outro ends.
    using Completion = runtime::Callback<void()>;

    QvState();

    /// Builds the state's content; called once the state is current and the game is ready.
    virtual void create() {}
    /// Runs the completion at once; a state with an exit animation runs it when that ends.
    virtual void startOutro(const Completion& onOutroComplete);
    /// Called when the window's size changes, in window pixels.
    virtual void onResize(int /*width*/, int /*height*/) {}
    /// The colour the main camera clears to behind the state, ARGB.
    virtual int get_bgColor();
    /// Sets the background colour of every camera there is, ARGB (0xFF000000 is opaque black); a
    /// camera made later starts with it too. The game's background: set it in `create`, as each
    /// state starts on opaque black. For one camera alone (a minimap's panel) write that camera's
    /// `bgColor` field instead, after this call.
    virtual int set_bgColor(int color);

    /// Updates the state unless a sub-state is open (persistentUpdate updates it anyway), applies the
    /// sub-state requests, then updates the sub-state.
    void tryUpdate(double elapsed);
    /// Draws the members (under an open sub-state only with persistentDraw), then the sub-state.
    void draw() override;
    void destroy() override;

    /// Shows a sub-state on top, from the next update step; it replaces one already open.
    void openSubState(std::shared_ptr<QvSubState> subState);
    /// Closes the sub-state at the next update step.
    void closeSubState() { _requestSubStateReset = true; }
    /// Applies the sub-state requests: closes the old one, opens and creates the new one.
    void resetSubState();
    /// Called when the window gains the focus.
    void onFocus() {}
    /// Called when the window loses the focus.
    void onFocusLost() {}
    /// Dispatched when a sub-state opens.
    std::shared_ptr<SubStateSignal> get_subStateOpened();
    /// Dispatched when a sub-state closes.
    std::shared_ptr<SubStateSignal> get_subStateClosed();

    /// Whether the state keeps updating under an open sub-state.
    bool persistentUpdate = false;
    /// Whether the state keeps being drawn under an open sub-state.
    bool persistentDraw = true;
    /// Whether a closed sub-state is destroyed.
    bool destroySubStates = true;
    /// Makes this kind of state again; set by the game object when it makes the state.
    Maker _constructor;
    /// The sub-state shown on top, if any.
    std::shared_ptr<QvSubState> subState;
    std::shared_ptr<QvSubState> _requestedSubState;
    bool _requestSubStateReset = false;
    std::shared_ptr<SubStateSignal> _subStateOpened;
    std::shared_ptr<SubStateSignal> _subStateClosed;
};

}  // namespace quorvane
