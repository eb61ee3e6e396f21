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
class QvState : public group::QvTypedContainer<QvBasic> {
    QV_OBJECT
public:
    using SubStateSignal = util::QvSignal1<std::shared_ptr<QvSubState>>;
    using Maker = runtime::Callback<std::shared_ptr<QvState>()>;
    using Completion = runtime::Callback<void()>;

    QvState();

    virtual void create() {}
    /// Runs the completion at once; a state with an exit animation runs it when that ends.
    virtual void startOutro(const Completion& onOutroComplete);
    virtual void onResize(int /*width*/, int /*height*/) {}
    virtual int get_bgColor();
    virtual int set_bgColor(int color);

    void tryUpdate(double elapsed);
    void draw() override;
    void destroy() override;

    void openSubState(std::shared_ptr<QvSubState> subState);
    void closeSubState() { _requestSubStateReset = true; }
    void resetSubState();
    void onFocus() {}
    void onFocusLost() {}
    std::shared_ptr<SubStateSignal> get_subStateOpened();
    std::shared_ptr<SubStateSignal> get_subStateClosed();

    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    /// Makes this kind of state again; set by the game object when it makes the state.
    Maker _constructor;
    std::shared_ptr<QvSubState> subState;
    std::shared_ptr<QvSubState> _requestedSubState;
    bool _requestSubStateReset = false;
    std::shared_ptr<SubStateSignal> _subStateOpened;
    std::shared_ptr<SubStateSignal> _subStateClosed;
};

}  // namespace quorvane
