#pragma once

#include <memory>

#include "quorvane/QvState.h"

namespace quorvane {

namespace system {
class QvBGSprite;
}

/// A state shown on top of its parent state, over a background colour, with callbacks run each
/// time it opens and closes. `create` runs the first time it opens only.
class QvSubState : public QvState {
    QV_OBJECT
public:
    /// Run when the sub-state opens or closes.
    using Callback = runtime::Callback<void()>;

    /// A sub-state over a background colour (ARGB; 0: none, the parent shows through).
    explicit QvSubState(int bgColor = 0);
    ~QvSubState() override;

    void draw() override;
    void destroy() override;
    int get_bgColor() override { return _bgColor; }
    int set_bgColor(int color) override;
    /// Closes this sub-state in its parent at the next update step.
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
