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
    using Callback = runtime::Callback<void()>;

    explicit QvSubState(int bgColor = 0);
    ~QvSubState() override;

    void draw() override;
    void destroy() override;
    int get_bgColor() override { return _bgColor; }
    int set_bgColor(int color) override;
    void close();

    Callback openCallback;
    Callback closeCallback;
    std::shared_ptr<system::QvBGSprite> _bgSprite;
    QvState* _parentState = nullptr;
    int _bgColor = 0;
    bool _created = false;
};

}  // namespace quorvane
