#pragma once

#include <memory>

#include "kit/display/Sprite.h"
#include "kit/geom/Rectangle.h"

namespace kit::events {
class Event;
}

namespace quorvane::system::debug {

class ScrollBar;

/// A column of content shown through a view rectangle that slides down it: the wheel over the view
/// moves it, and an optional bar follows and drags it. Content height is the height of the sprite's
/// drawing and children in its own space, whatever the view. The wheel listener on the stage is
/// bound to the raw sprite: it leaves with "removedFromStage" or the destructor.
class ScrollSprite : public kit::display::Sprite {
public:
    ScrollSprite();
    ~ScrollSprite() override;

    /// The largest scroll position: content height minus view height.
    double get_maxScrollY() const;
    /// The view's height in the sprite's own pixels.
    double get_viewHeight() const { return scroll.height; }
    /// The view's top in the content, 0 to get_maxScrollY.
    double get_scrollY() const { return scroll.y; }
    /// Answers the position after clamping.
    double set_scrollY(double value);
    /// Sets the view's size, then clamps the position.
    void setScrollSize(double width, double height);
    /// The caller adds the bar where it should appear and sizes it with `resize`.
    std::shared_ptr<ScrollBar> createScrollBar();
    /// Adds as the sprite would, then clamps the view (only when called on the ScrollSprite).
    std::shared_ptr<kit::display::DisplayObject> addChild(std::shared_ptr<kit::display::DisplayObject> child);
    /// Whether the child overlaps the view vertically (strictly); a non-child throws.
    bool isChildVisible(const kit::display::DisplayObject& child) const;
    /// Clamps the position to the content and applies the view; moves the bar to match.
    void updateScroll();
    /// A wheel turn with the pointer inside the view scrolls by the wheel's delta (up for a positive one).
    void onMouseScroll(kit::events::Event& event);

    /// The height of the sprite's drawing and children in its own space, measured without the view; 0 when
    /// empty.
    double contentHeight() const;

    /// x is always 0, y the scroll position, width and height the view's size.
    kit::geom::Rectangle scroll;
    /// The bar made by createScrollBar, or null.
    std::shared_ptr<ScrollBar> scrollBar;

private:
    void onAddedToStage(kit::events::Event& event);
    void onRemovedFromStage(kit::events::Event& event);
    void dropWheel();

    std::weak_ptr<kit::display::DisplayObject> _wheelStage;
};

}  // namespace quorvane::system::debug
