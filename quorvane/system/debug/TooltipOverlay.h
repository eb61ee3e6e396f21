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
    static constexpr std::uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    /// Distance of the box from the pointer.
    static constexpr int MARGIN_X = 10;
    static constexpr double MARGIN_Y = 10.0;

    /// A null owner gives a tooltip that only code shows. Width and height fix the text area; 0 or
    /// less makes that side follow the text. The tooltip starts hidden.
    TooltipOverlay(const std::shared_ptr<kit::display::Sprite>& owner, const std::string& text,
                   double width = 0, double height = 0);
    ~TooltipOverlay() override;

    void setText(const std::string& text);
    /// Fixes the text area at the absolute values, truncated.
    void resize(double width, double height);
    void reposition(double x, double y);
    /// Showing also brings it to the front and inside the stage.
    void setVisible(bool value);
    void toggleVisible();
    void putOnTop();
    void update() {}
    void updateSize();
    void ensureOnScreen();
    void handleMouseEvents(kit::events::Event& event);
    /// Drops its parts and stops listening to the owner; it stays in its parent.
    void destroy();

    kit::display::Sprite* get_owner() const { return owner.lock().get(); }
    int get_boxWidth() const { return _width; }
    int get_boxHeight() const { return _height; }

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
