#pragma once

#include "quorvane/input/QvHeldReleases.h"
#include "quorvane/input/QvInput.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/IQvDestroyable.h"

namespace kit::events {
class Event;
}

namespace quorvane::input::mouse {

/// Mouse button ids.
using QvMouseButtonCode = int;
inline constexpr QvMouseButtonCode MOUSE_LEFT = -1;
inline constexpr QvMouseButtonCode MOUSE_MIDDLE = -2;
inline constexpr QvMouseButtonCode MOUSE_RIGHT = -3;

/// A mouse button's cell. It remembers where (view position, main camera) and when it was last seen
/// just pressed, and on the update that sees its release appends a swipe to QvG::swipes. Its
/// listeners consult QvG::mouse's enabled flag, not the mouse that owns it.
///
/// No click is lost: a button that goes down and up again between two updates reads justPressed at
/// the first update (which takes the press position and time) and justReleased at the next (which
/// makes the swipe); its release waits until then. Several clicks between two updates read as one,
/// and a second down before the update that shows the first changes nothing.
class QvMouseButton : public QvInput, public util::IQvDestroyable {
public:
    /// A released button of that id (MOUSE_LEFT, MOUSE_MIDDLE or MOUSE_RIGHT) with a pooled press
    /// position at (0, 0).
    explicit QvMouseButton(int ID);
    ~QvMouseButton() override;

    /// The stage's news of this button going down or up; presses or releases the cell while QvG::mouse
    /// is enabled, an up before any update has seen the press waiting as above. The mouse adds them
    /// as listeners.
    ///@{
    void onDown(kit::events::Event& event);
    void onUp(kit::events::Event& event);
    ///@}
    void update() override;
    /// Gives the press position back to the pool; the mouse calls it from its own destroy.
    void destroy() override;

    /// A button of QvG::mouse by id; null for any other id or without a mouse.
    static QvMouseButton* getByID(int buttonID);

    /// The mouse's view position (main camera) at the update that saw the button just pressed; the
    /// start of its swipe. Null after destroy.
    math::QvPoint* justPressedPosition;
    /// The game's ticks (milliseconds) at that update; -1 before the first press.
    int justPressedTimeInTicks = -1;

private:
    // The button's release while no update has seen its press. The mouse's reset may leave it: once
    // the cell is released, letting it through changes nothing.
    QvHeldReleases _heldRelease;
};

}  // namespace quorvane::input::mouse
