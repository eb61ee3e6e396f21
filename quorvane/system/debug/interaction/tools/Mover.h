#pragma once

#include "quorvane/math/QvPoint.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// Drags the selection by the pointer's movement: while it is the active tool, or under any tool
/// while the move modifier (Control, Command on a Mac keyboard) is held. A move begun with the
/// modifier lasts until the release; the press that starts it moves nothing.
class Mover : public Tool {
public:
    ~Mover() override;
    Tool* init(Interaction* brain) override;
    void update() override;

    void stopDragging() { _dragging = false; }
    void startDragging();
    void doDragging();

    bool get_dragging() const { return _dragging; }

private:
    bool _dragging = false;
    /// The pointer as of the last update that reached the end of the mover's step.
    math::QvPoint* _lastCursorPosition = nullptr;
};

}  // namespace quorvane::system::debug::interaction::tools
