#pragma once

#include <optional>

#include "kit/geom/Point.h"
#include "quorvane/input/QvHeldReleases.h"
#include "quorvane/input/QvInput.h"
#include "quorvane/input/QvPointer.h"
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
/// A press and a release are placed where they happened, not where the pointer is at the update
/// that shows them: a drag whose press, moves and release all come between two updates starts at its
/// press and ends at its release, while the mouse's own position is the latest. With the press and
/// the moves in separate updates the two are the same.
///
/// No click is lost: a button that goes down and up again between two updates reads justPressed at
/// the first update (which takes the press position and time) and justReleased at the next (which
/// makes the swipe); its release waits until then, with its own position. Several clicks between
/// two updates read as one, pressed and released where the last of them was, in whatever order
/// they came after an update; a second down before the update that shows the first changes nothing.
class QvMouseButton : public QvInput, public util::IQvDestroyable {
public:
    /// A released button of that id (MOUSE_LEFT, MOUSE_MIDDLE or MOUSE_RIGHT) with a pooled press
    /// position at (0, 0).
    explicit QvMouseButton(int ID);
    ~QvMouseButton() override;

    /// The stage's news of this button going down or up; presses or releases the cell while QvG::mouse
    /// is enabled, an up before any update has seen the press waiting as above. The down or up that
    /// an update is to show keeps its mouse event's stage position for that update. The mouse adds
    /// them as listeners.
    ///@{
    void onDown(kit::events::Event& event);
    void onUp(kit::events::Event& event);
    ///@}
    void update() override;
    /// Gives the press position back to the pool; the mouse calls it from its own destroy.
    void destroy() override;
    /// Forgets where the press and the release not yet shown happened: the next update places them
    /// at the mouse's latest position. For a status written without an event of the platform's (the
    /// mouse's replay).
    void _forgetEventPositions();

    /// A button of QvG::mouse by id; null for any other id or without a mouse.
    static QvMouseButton* getByID(int buttonID);

    /// The view position (main camera) of the press that the last just-pressed update showed; the
    /// start of its swipe. Null after destroy.
    math::QvPoint* justPressedPosition;
    /// The game's ticks (milliseconds) at that update; -1 before the first press.
    int justPressedTimeInTicks = -1;
    /// Where that press happened, and where the release that the last just-released update showed
    /// happened, in every space of a pointer, turned from the stage's event position at that update
    /// as the mouse turns its own position; a release's is also the end of its swipe. The mouse-event
    /// manager hit-tests downs at pressedAt, ups and clicks at releasedAt. A press or release that
    /// came with no position (a replayed one, a release on the pointer leaving the window) is placed
    /// at the mouse's position at that update.
    ///@{
    QvPointer pressedAt;
    QvPointer releasedAt;
    ///@}

private:
    // The button's release while no update has seen its press. The mouse's reset may leave it: once
    // the cell is released, letting it through changes nothing.
    QvHeldReleases _heldRelease;
    // Stage positions (window pixels) of the press and the release no update has shown yet.
    std::optional<kit::geom::Point> _pressOnStage;
    std::optional<kit::geom::Point> _releaseOnStage;
};

}  // namespace quorvane::input::mouse
