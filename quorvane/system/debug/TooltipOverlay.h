#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"

namespace kit::display {
class Bitmap;
}
namespace kit::events {
class Event;
}
namespace kit::text {
class TextField;
}

namespace quorvane::system::debug {

/// One tooltip: a small dark box with a text, shown next to the pointer from its owner's
/// "mouseOver" to its "mouseOut", with no delay, and kept inside the stage. Its listeners on the
/// owner are bound to the raw tooltip: `destroy` (or the destructor) takes them off.
class TooltipOverlay : public kit::display::Sprite {
public:
    /// The box's ARGB colour: an opaque dark grey.
    static constexpr std::uint32_t BG_COLOR = 0xFF3A3A3A;
    /// The text's opacity.
    static constexpr double TEXT_ALPHA = 0.8;
    /// Distance of the box from the pointer.
    static constexpr int MARGIN_X = 10;
    /// How far below the pointer the box starts, in stage pixels (MARGIN_X is how far to its right).
    static constexpr double MARGIN_Y = 10.0;

    /// A null owner gives a tooltip that only code shows. Width and height fix the text area; 0 or
    /// less makes that side follow the text. The tooltip starts hidden.
    TooltipOverlay(const std::shared_ptr<kit::display::Sprite>& owner, const std::string& text,
                   double width = 0, double height = 0);
    ~TooltipOverlay() override;

    /// Changes the text, resizes the box and keeps it inside the stage; nothing after destroy.
    void setText(const std::string& text);
    /// Fixes the text area at the absolute values, truncated.
    void resize(double width, double height);
    /// Moves the box to (x, y), then inside the stage.
    void reposition(double x, double y);
    /// Showing also brings it to the front and inside the stage.
    void setVisible(bool value);
    /// setVisible with the opposite of the current visibility.
    void toggleVisible();
    /// Re-adds the tooltip to its parent, in front of its siblings; nothing without a parent.
    void putOnTop();
    /// The per-frame hook; a tooltip has nothing to do.
    void update() {}
    /// Sizes the box to the fixed text area or the text, plus 8 pixels each way; nothing after destroy.
    void updateSize();
    /// Moves the box inside the stage; one larger than the stage keeps its right and bottom edges on it.
    void ensureOnScreen();
    /// The owner's "mouseOver" shows the box right of and below the pointer (unless already shown); its
    /// "mouseOut" hides it.
    void handleMouseEvents(kit::events::Event& event);
    /// Drops its parts and stops listening to the owner; it stays in its parent.
    void destroy();

    /// The owner while it lives and until destroy, else null.
    kit::display::Sprite* get_owner() const { return owner.lock().get(); }
    /// The box's width in pixels, padding included.
    int get_boxWidth() const { return _width; }
    /// The box's height in pixels, padding included; the shadow line is under it.
    int get_boxHeight() const { return _height; }

    /// The text; null after destroy.
    std::shared_ptr<kit::text::TextField> textField;
    /// The sprite whose pointer events show and hide the tooltip.
    std::weak_ptr<kit::display::Sprite> owner;
    /// Null after destroy.
    std::optional<kit::geom::Point> maxSize;

private:
    void stopListening();

    int _width = 0;
    int _height = 0;
    std::shared_ptr<kit::display::Bitmap> _background;
    std::shared_ptr<kit::display::Bitmap> _shadow;
};

}  // namespace quorvane::system::debug
