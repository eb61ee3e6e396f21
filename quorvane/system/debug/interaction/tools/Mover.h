#pragma once

#include "quorvane/math/QvPoint.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane::system::debug::interaction::tools {

/// Drags the selection by the pointer's movement: while it is the active tool, or under any tool
/// while the move modifier (Control, Command on a Mac keyboard) is held. A move begun with the
/// modifier lasts until the release; the press that starts it moves nothing. The press and the
/// release are taken where they happened: a press, moves and a release between two updates move
/// the selection as with an update after each.
class Mover : public Tool {
public:
    ~Mover() override;
    Tool* init(Interaction* brain) override;
    /// While active or with the modifier held (or a move under way): a held button starts or continues the
    /// move, a release ends it where it happened; then notes the pointer.
    void update() override;

    /// Ends the move under way; the selection stays where it is.
    void stopDragging() { _dragging = false; }
    /// Begins a move (nothing when one is under way); begun under another tool, it cancels the Pointer's
    /// press so that it selects nothing.
    void startDragging();
    /// Moves every selected object by the pointer's movement since the last update, in world pixels.
    void doDragging();

    /// Whether a move is under way.
    bool get_dragging() const { return _dragging; }

private:
    /// Moves the selection by the way from the last position to `to`, which becomes the last position.
    void dragTo(const math::QvPoint& to);
    /// Moves every selected object by (dx, dy).
    void shift(double dx, double dy);

    bool _dragging = false;
    /// The pointer as of the last update that reached the end of the mover's step.
    math::QvPoint* _lastCursorPosition = nullptr;
};

}  // namespace quorvane::system::debug::interaction::tools
