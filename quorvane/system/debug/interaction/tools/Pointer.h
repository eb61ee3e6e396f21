#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane {
class QvObject;
}
namespace quorvane::math {
class QvRect;
}

namespace quorvane::system::debug::interaction::tools {

namespace _Pointer {
namespace State {
struct IDLE {};
struct PRESS {
    double x, y;
};
struct DRAG {
    double x, y;
};
}  // namespace State
using StateValue = std::variant<State::IDLE, State::PRESS, State::DRAG>;

namespace Selection {
/// The topmost object at a clicked point, or null.
struct TOP {
    std::shared_ptr<QvObject> object;
};
/// Every object inside a dragged rectangle.
struct ALL {
    std::vector<std::shared_ptr<QvObject>> objects;
};
}  // namespace Selection
using SelectionValue = std::variant<Selection::TOP, Selection::ALL>;
}  // namespace _Pointer

/// The selection tool: a click picks the topmost object under the pointer, a drag every object in
/// the rubber band; Shift toggles membership, Alt only removes. A press becomes a drag once an
/// update sees the pointer off the press point, even if it comes back before the release.
class Pointer : public Tool {
public:
    Tool* init(Interaction* brain) override;
    /// While active: a press starts a click, which becomes a drag once the pointer leaves the press point;
    /// the release picks the top object (click) or all in the rubber band (drag). The press and the
    /// release are taken where they happened: a press and the moves after it between two updates make
    /// a drag, as with an update between them, and a band ends where it was released.
    void update() override;
    /// The rubber band, in blit rendering; drawn whether or not the tool is active.
    void draw() override;

    /// Applies a pick: without Shift or Alt it replaces the selection; with Shift each object picked is
    /// toggled in or out; with Alt it is only taken out.
    void updateSelected(const _Pointer::SelectionValue& selection);
    /// Drops a press or drag without touching the selection (the mover takes over the press).
    void cancelSelection() { state = _Pointer::State::IDLE{}; }
    /// The axis-aligned rectangle spanned by two corners in any order.
    static void setAbsRect(math::QvRect* rect, double x1, double y1, double x2, double y2);

    /// Idle, or the press or drag under way with its starting point in world pixels.
    _Pointer::StateValue state = _Pointer::State::IDLE{};

private:
    /// Ends the press or drag under way by a release at (x, y).
    void release(double x, double y);
};

}  // namespace quorvane::system::debug::interaction::tools
