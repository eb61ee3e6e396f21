#pragma once

#include <memory>

#include "kit/display/Sprite.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Callback.h"

namespace kit::display {
class Bitmap;
class BitmapData;
}  // namespace kit::display
namespace kit::events {
class Event;
}

namespace quorvane::system::ui {

/// The overlay's icon button. It shows its state only through its own opacity and calls its handler
/// once per click (a press on it, then a release over it). In toggle mode every click flips it
/// between full (1.0) and dimmed (0.3); hovering takes 0.2 off while the pointer is over it.
class QvSystemButton : public kit::display::Sprite, public util::IQvDestroyable {
public:
    /// What a click calls.
    using Handler = runtime::Callback<void()>;

    /// A button showing the icon (none when null) that calls upHandler on each click.
    QvSystemButton(std::shared_ptr<kit::display::BitmapData> icon, Handler upHandler,
                   bool toggleMode = false);

    /// Replaces the shown icon; the earlier one leaves the children first.
    void changeIcon(std::shared_ptr<kit::display::BitmapData> icon);
    /// In toggle mode also sets the look.
    bool set_toggled(bool value);
    /// Stops listening and drops the icon link and the handler; the icon child stays.
    void destroy() override;

    /// Records the press, even while disabled.
    void onMouseDown(kit::events::Event& event);
    /// A release after a press is a click: flips toggled, then calls the handler; nothing while disabled.
    void onMouseUp(kit::events::Event& event);
    /// Takes 0.2 off the opacity (not below 0) while enabled.
    void onMouseOver(kit::events::Event& event);
    /// Gives the 0.2 of opacity back (not above 1) while enabled.
    void onMouseOut(kit::events::Event& event);

    /// Called once per click, after toggled has flipped; may be empty, and may destroy the button.
    Handler upHandler;
    /// While false, hovering and clicking change nothing (presses are still recorded).
    bool enabled = true;
    /// Whether a click also shows the toggled state: dimmed (0.3) when toggled, full (1.0) when not.
    bool toggleMode = false;
    /// Flipped by every click, in either mode; written through set_toggled.
    bool toggled = false;

    /// The bitmap that shows the icon; null without one and after destroy.
    const std::shared_ptr<kit::display::Bitmap>& get_icon() const { return _icon; }
    /// Whether a press has been seen and not yet used by a click.
    bool get_mouseDown() const { return _mouseDown; }

private:
    /// The kit keeps alpha as given; hovering must stay within 0..1.
    void shiftAlpha(double delta);

    std::shared_ptr<kit::display::Bitmap> _icon;
    /// A press has been seen and not yet used by a click.
    bool _mouseDown = false;
};

}  // namespace quorvane::system::ui
