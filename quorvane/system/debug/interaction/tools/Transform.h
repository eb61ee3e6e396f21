#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "quorvane/math/QvPoint.h"
#include "quorvane/system/debug/interaction/tools/Tool.h"
#include "runtime/Callback.h"

namespace kit::display {
class Graphics;
}
namespace quorvane {
class QvCamera;
class QvSprite;
}  // namespace quorvane
namespace quorvane::system::debug {
class TooltipOverlay;
}

namespace quorvane::system::debug::interaction::tools {

namespace _Transform {
// What a handle does, with the target's value at the press.
namespace TransformAction {
struct SET_ANGLE {
    double angle;
};
struct SET_SCALE_X {
    double x;
};
struct SET_SCALE_Y {
    double y;
};
struct SET_SCALE_XY {
    double x, y;
};
}  // namespace TransformAction
using TransformActionValue = std::variant<TransformAction::SET_ANGLE, TransformAction::SET_SCALE_X,
                                          TransformAction::SET_SCALE_Y, TransformAction::SET_SCALE_XY>;

namespace State {
struct IDLE {};
struct SELECTED {
    std::shared_ptr<QvSprite> target;
};
/// The press position is where the handle was grabbed.
struct TRANSFORM {
    std::shared_ptr<QvSprite> target;
    TransformActionValue action;
    double x, y;
};
}  // namespace State
using StateValue = std::variant<State::IDLE, State::SELECTED, State::TRANSFORM>;
/// "IDLE", "SELECTED(...)", "TRANSFORM(...)": the state's text in error messages.
std::string stateText(const StateValue& state);

/// One handle at a corner of the target's scaled, rotated frame, in world coordinates.
class Marker {
public:
    static constexpr int MOUSE_RADIUS = 10;
    static constexpr int BUFFER = 2;
    static constexpr int CIRCLE_RADIUS = 5;
    static constexpr int RECT_MARGIN = 2;
    static constexpr int RECT_SIZE = 5;

    Marker(std::string type, bool left, bool up) : type(std::move(type)), left(left), up(up) {}

    /// At the corner, stood off by BUFFER pixels unless the frame is empty.
    void reposition(const QvSprite& sprite);
    static void draw(double x, double y, bool circle, kit::display::Graphics& graphics);

    double x = 0;
    double y = 0;
    /// The handle's cursor name and the key of its action.
    std::string type;
    bool left;
    bool up;
};

/// A debugger tooltip used as the transform readout: no owner, no word wrap, shown by code.
class TransformTooltip {
public:
    static std::shared_ptr<TooltipOverlay> _new();
    static void show(const std::shared_ptr<TooltipOverlay>& tooltip, double x, double y);
    static void hide(const std::shared_ptr<TooltipOverlay>& tooltip);
};
}  // namespace _Transform

/// Rotates and scales one selected sprite by its corner handles: top-left rotates, top-right scales
/// horizontally, bottom-right both ways, bottom-left vertically. A readout at the pivot shows the
/// new values while a handle is dragged. The press and the release are taken where they happened: a
/// press, moves and a release between two updates transform as with an update after each.
class Transform : public Tool {
public:
    Transform();
    ~Transform() override;

    Tool* init(Interaction* brain) override;
    /// While active: with a sprite chosen, watches the handles under the pointer; during a drag, applies it
    /// and updates the readout until the release, the last step at the release's place.
    void update() override;
    /// While active with a sprite chosen (blit mode): the frame between the handles, the handles and the
    /// pivot.
    void draw() override;
    /// With a selection: chooses its first sprite on screen, places the handles at its corners and turns
    /// the selection's own outlines off meanwhile. Nothing with an empty selection.
    void activate() override;
    /// Forgets the chosen sprite and turns the selection's outlines back on.
    void deactivate() override;
    /// Also leaves the state-switch signal, whose binding would otherwise reach a freed tool.
    void destroy() override;

    /// Starts the drag of a handle ("transformRotate", "transformScaleX", "transformScaleXY",
    /// "transformScaleY") from the target's current value, and shows the readout at the pivot. Throws unless
    /// a sprite is chosen and no drag is under way.
    void startAction(const std::string& markerType);
    /// Shows the cursor of the handle within MOUSE_RADIUS of the pointer (the last such handle), or the
    /// tool's own; a press on a handle, tested where it happened, starts its drag from there.
    void checkMarkers();
    /// Draws the frame through the four handles and the handles themselves (the rotating one round); the
    /// camera is not used.
    void drawSelection(kit::display::Graphics& graphics, QvCamera* camera);

    /// Idle, a sprite chosen, or a handle's drag under way; a state switch makes it idle.
    _Transform::StateValue state = _Transform::State::IDLE{};
    /// The readout of the new angle or scale and size, shown during a drag.
    std::shared_ptr<TooltipOverlay> tooltip;
    /// The four handles, made by init: rotate (top left), scale across (top right), both ways (bottom right),
    /// up and down (bottom left).
    std::vector<_Transform::Marker> markers;

private:
    void onPreStateSwitch();
    /// Applies the drag with the pointer at `at`, updates the readout and places the handles.
    void step(_Transform::State::TRANSFORM& transform, const math::QvPoint& at);
    /// The last handle within MOUSE_RADIUS of `at`, or null.
    const _Transform::Marker* markerAt(const math::QvPoint& at) const;
    /// startAction with the drag starting at (x, y).
    void startAction(const std::string& markerType, double x, double y);

    bool _listening = false;
};

}  // namespace quorvane::system::debug::interaction::tools
